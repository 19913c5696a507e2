#pragma once
// Activation through the CrontoSign web login: the migration web session hands back an activation
// code, which the confirmation screen then submits as a CrontoSign code.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelOneApp/Migration/MigrationWebAuthSession.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <string>

namespace hvk {

class AppCore;

class CrontoSignActivationViewModel final : public ObservableObject,
                                            public std::enable_shared_from_this<CrontoSignActivationViewModel> {
public:
    struct ViewState {
        enum class Case { success, generalError, unsupportedAuthenticationMethod, initial };
        Case value = Case::initial;
        /// The web session's activation code, for `success` only.
        std::string code;

        static ViewState success(std::string code) { return {Case::success, std::move(code)}; }
        friend bool operator==(const ViewState& a, const ViewState& b) {
            return a.value == b.value && (a.value != Case::success || a.code == b.code);
        }
    };

    struct Dependencies {
        std::shared_ptr<MigrationWebAuthSessionProtocol> migrationWebAuthSession;
        std::shared_ptr<OneAppAuthenticationProtocol> authClient;
        /// The app state whose logout state leaving sets; none: `AppCore::shared()`.
        std::function<AppCore&()> appCore;
    };

    /// With the container's `MigrationWebAuthSessionProtocol` and `OneAppAuthenticationProtocol`.
    static std::shared_ptr<CrontoSignActivationViewModel> make();
    static std::shared_ptr<CrontoSignActivationViewModel> make(Dependencies dependencies);
    explicit CrontoSignActivationViewModel(Dependencies dependencies);

    std::shared_ptr<MigrationWebAuthSessionProtocol> migrationWebAuthSession;
    std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    Published<ViewState> viewState{this, ViewState{}};
    Published<bool> quitActivation{this, false};

    void startWebAuthentication();
    /// Leaves the activation: clears it, forces the logout state, drops a pending contract change
    /// and goes back to the welcome screen, in this order.
    void quitAfterError();

private:
    std::function<AppCore&()> appCore_;
    CancellableSet cancellables_;
};

class CrontoSignActivationSuccessViewModel final
    : public ObservableObject,
      public std::enable_shared_from_this<CrontoSignActivationSuccessViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<OneAppAuthenticationProtocol> authClient;
        SchedulerPtr mainQueue;
    };

    /// With the container's `OneAppAuthenticationProtocol` and main-queue scheduler.
    static std::shared_ptr<CrontoSignActivationSuccessViewModel> make(std::string code);
    static std::shared_ptr<CrontoSignActivationSuccessViewModel> make(std::string code, Dependencies dependencies);
    CrontoSignActivationSuccessViewModel(std::string code, Dependencies dependencies);

    std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    SchedulerPtr mainQueue;
    Published<bool> isLoading{this, false};
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    Published<bool> activationSuccess{this, false};
    const std::string code;
    std::function<void()> retryAction;

    /// Submits the code as a CrontoSign activation code.
    void activate();

private:
    CancellableSet cancellables_;
};

} // namespace hvk
