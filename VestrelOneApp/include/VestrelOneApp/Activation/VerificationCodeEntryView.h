#pragma once
// The SMS confirmation step: asks the one-app client for a code (unless the opening screen has
// caused the SMS), shows the masked number and the resend countdown, submits the six digits and
// pushes the next screen: the success screen of the first activation, or of an added contract
// (also for a contract switch). An incorrect code is an alert; every other failure the one-app
// error screen.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class VerificationCodeViewModel final : public ObservableObject,
                                        public std::enable_shared_from_this<VerificationCodeViewModel> {
public:
    /// With the container's `OneAppAuthenticationProtocol` and "mainQueue" scheduler.
    static std::shared_ptr<VerificationCodeViewModel> make();
    VerificationCodeViewModel(std::shared_ptr<OneAppAuthenticationProtocol> authClient, SchedulerPtr mainQueue);

    const std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    /// Delivers the submission result and runs the resend countdown.
    const SchedulerPtr mainQueue;
    /// Pushes the success screen that the contract mode chooses.
    Published<bool> nextView{this, false};
    Published<bool> showActivationSuccessView{this, false};
    Published<bool> codeIncorrectAlert{this, false};
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    Published<bool> isLoading{this, true};
    Published<std::string> phoneNumberMasked{this, std::string()};
    /// The remaining time as minutes and seconds.
    Published<std::optional<std::string>> resendCodeTimer{this, std::nullopt};
    Published<bool> showResendCodeText{this, false};
    Published<bool> disableResendCodeButton{this, true};
    /// Offered by the error screen; never cleared once set.
    std::function<void()> retryAction;
    AnyCancellable timer;
    CancellableSet cancellables;

    /// What the screen does each time it appears, given the number the opening screen passed.
    void appear(const std::optional<std::string>& phoneNumber);
    void requestCode();
    void submitCode(const std::string& code, std::function<void(bool)> completion);
    void startResendTimer(std::int64_t milliseconds);

    /// The countdown text of a remaining time, as "m:ss" (whole seconds, rounded up).
    static std::string countdownText(Scheduler::Duration remaining);
};

struct VerificationCodeEntryView {
    /// The masked number when the opening screen has already caused the SMS.
    std::optional<std::string> phoneNumber;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
