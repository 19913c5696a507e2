#pragma once
// The verification code of an offline QR code: the SDK computes it on the device after the user
// has proved presence with biometrics (when active) or the SDK PIN, and the screen shows it with
// the code's rows. A wrong PIN is told with the attempts the SDK has left and counted in
// "appPinTryCount" like any wrong SDK PIN; a hard lock leads to the hard-lock page; a QR code the
// SDK cannot use ends on the general signing error. Its state changes on the main queue.
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class OfflineSigningViewModel final : public ObservableObject,
                                      public std::enable_shared_from_this<OfflineSigningViewModel> {
public:
    enum class ViewState { loading, biometric, appPin, verificationCode, error };

    struct Dependencies {
        std::shared_ptr<FuturaeProtocol> futuraeClient;
        SchedulerPtr mainQueue;
        UserDefaultsClient userDefaultsClient;
    };

    /// With the container's `FuturaeProtocol`, "mainQueue" scheduler (else the app's) and
    /// `UserDefaultsClient` (else the live one). Chooses the unlock method at once.
    static std::shared_ptr<OfflineSigningViewModel> make(std::string qrCode);
    static std::shared_ptr<OfflineSigningViewModel> make(std::string qrCode, Dependencies dependencies);

    /// Use `make`: the computations hold the model weakly.
    OfflineSigningViewModel(std::string qrCode, Dependencies dependencies);

    std::shared_ptr<FuturaeProtocol> futuraeClient;
    SchedulerPtr mainQueue;
    Published<ViewState> viewState{this, ViewState::loading};
    /// Written by the PIN pad once six digits are typed; none empties the pad.
    Published<std::optional<std::string>> enteredPin{this, std::nullopt};
    Published<bool> showWrongPinError{this, false};
    /// The attempts the SDK has left after a wrong PIN; none while the alert tells of another
    /// failure to compute the code.
    std::optional<AppPinEntryRetryError> wrongPinAttempts;
    /// Set to `hardLock` when the SDK PIN is locked for good: the hard-lock page stands in.
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    std::string qrCode;
    std::optional<std::string> verificationCode;
    std::vector<std::pair<std::string, std::string>> signingInfo;

    /// The wrong-PIN alert's button: the pad is emptied for the next try.
    void wrongPinAlertDismissed();

private:
    void chooseUnlockMethod();
    void observeEnteredPin();
    void computeWithBiometrics();
    void computeWithPin(const std::string& pin);
    void show(const std::string& code);
    /// True when the failure was the hard lock, which has been routed.
    bool routeHardLock(const Error& failure);

    UserDefaultsClient userDefaultsClient_;
    CancellableSet subscriptions_;
};

} // namespace hvk
