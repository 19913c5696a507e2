#pragma once
// The PIN step of a login: the entered PIN or a biometric factor goes to an authentication run;
// wrong PINs are counted (with the soft lock) and lead to the attempts alert, the soft-lock login
// or the hard lock.
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

class AuthenticationProtocol;
class BiometricsFetcherProtocol;
class PinForgottenViewModel;
class LoginViewModel;
class AuthenticationViewModel;

class AppPinEntryViewModel : public ObservableObject, public std::enable_shared_from_this<AppPinEntryViewModel> {
public:
    struct NextView {
        struct pinForgotten {
            std::shared_ptr<PinForgottenViewModel> viewModel;
        };
        struct softLock {
            std::shared_ptr<LoginViewModel> viewModel;
        };
        struct authentication {
            std::shared_ptr<AuthenticationViewModel> viewModel;
        };
        struct hardLock {};
        std::variant<pinForgotten, softLock, authentication, hardLock> value;
        template <class Case> bool is() const { return std::holds_alternative<Case>(value); }
        template <class Case> const Case* as() const { return std::get_if<Case>(&value); }
        /// The case's index: one pushed screen per case.
        std::size_t id() const { return value.index(); }
    };

    /// Resolves its services from the dependency container and installs the PIN and attempts
    /// pipelines, which end with the model. Make it with `make`: the delayed steps of the alerts
    /// keep the model alive through its shared owner.
    explicit AppPinEntryViewModel(bool biometricsChanged);
    ~AppPinEntryViewModel() override;
    static std::shared_ptr<AppPinEntryViewModel> make(bool biometricsChanged);

    SchedulerPtr mainQueue;
    std::shared_ptr<AuthenticationProtocol> authClient;
    UserDefaultsClient userDefaultsClient;
    std::shared_ptr<BiometricsFetcherProtocol> biometricsFetcher;
    Published<bool> disableBiometricsButton{this, false};
    Published<std::optional<std::string>> pin{this, std::nullopt};
    Published<std::optional<NextView>> nextView{this, std::nullopt};
    Published<bool> showWrongPinMessage{this, false};
    Published<std::optional<AppPinEntryRetryError>> error{this, std::nullopt};
    Published<bool> isMenuPresented{this, false};
    bool biometricsChanged;
    AnyCancellable biometricsApiCallSubscription;
    CancellableSet subscriptions;

    /// Installs the PIN pipeline and the attempts pipeline.
    void bind();
    void authenticateWithBiometrics();
    void showPinForgotten();
    void showContactMenu();
    void alertDismissed(AppPinEntryRetryError error);
    void handleWrongPin(std::optional<AppPinEntryRetryError> error);
    void handleBlocked();
    /// The pushed screen was left (none) or a screen is pushed; leaving works out the
    /// biometrics button again first.
    void setNextView(std::optional<NextView> next);

    bool isSoftLockFunctionalityAvailable() const;

private:
    bool biometricsUnavailable() const;
    NextView lockedNextView() const;
};

} // namespace hvk
