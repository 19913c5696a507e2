#pragma once
// The SDK PIN entry's logic: a complete PIN goes to the SDK; an accepted one tells the unlock
// helper, a wrong one is counted in "appPinTryCount" and answered with the attempts alert, and any
// other failure (the hard lock among them) ends the attempt so the waiting callers are answered.
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class FuturaeAppPinEntryViewModel : public ObservableObject,
                                    public std::enable_shared_from_this<FuturaeAppPinEntryViewModel> {
public:
    struct Dependencies {
        UserDefaultsClient userDefaultsClient;
        std::shared_ptr<FuturaeProtocol> client;
        SchedulerPtr mainQueue;
    };

    /// With the container's `UserDefaultsClient` (else the live one), `FuturaeProtocol` and the
    /// "mainQueue" scheduler (else the app's).
    static std::shared_ptr<FuturaeAppPinEntryViewModel> make(FuturaeAppPinEntryActions actions);
    static std::shared_ptr<FuturaeAppPinEntryViewModel> make(FuturaeAppPinEntryActions actions,
                                                             Dependencies dependencies);

    /// Use `make`: the SDK's answer holds the model weakly.
    FuturaeAppPinEntryViewModel(FuturaeAppPinEntryActions actions, Dependencies dependencies);

    UserDefaultsClient userDefaultsClient;
    std::shared_ptr<FuturaeProtocol> client;
    /// The complete PIN, written by the dots.
    Published<std::optional<std::string>> pin{this, std::nullopt};
    Published<bool> shouldShowPinForgottenView{this, false};
    Published<bool> isBackButtonEnabled{this, true};
    Published<std::optional<AppPinEntryRetryError>> error{this, std::nullopt};
    std::function<void()> finishedEnteringPin;
    std::function<void()> biometricsButtonTapped;
    /// Ends the unlock attempt with the failure.
    std::function<void(Error)> unlockFailed;
    bool isBiometricsAvailable;

    /// Asks the SDK with `enteredPin`. While one check runs, further PINs are ignored.
    void submitPin(const std::string& enteredPin);
    void errorAlertDismissed();
    void showPinForgotten();
    void hidePinForgotten();

    bool isCheckingPin() const { return checking_; }

private:
    void wrongPinEntered();

    SchedulerPtr mainQueue_;
    bool checking_ = false;
    AnyCancellable check_;
};

} // namespace hvk
