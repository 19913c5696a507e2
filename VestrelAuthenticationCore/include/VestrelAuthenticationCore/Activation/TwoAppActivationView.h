#pragma once
// The activation entry of the two-app builds, whose modules answer "//authentication/login" with
// the welcome screen around a `TwoAppActivationView`: the not-activated start screen, the
// second-factor disclaimer, the variant's web login, the activation at the back-end, biometrics
// and the app PIN, the success screen and the first login. Failures land on the screen that fits
// the error. Every back-end step goes through `TwoAppAuthenticationProtocol`.
#include "VestrelAuthenticationCore/BioSecureStorageClient.h"
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/WelcomeBack/ActivationAppPinViewModel.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/App/TechnicalStorageClient.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

/// The screen that hosts the web login: the declarative screens have no view controllers, so the
/// handle names the hosting screen by its identity.
struct TwoAppAuthenticationProtocol::ViewController {
    std::string hostIdentity;
};

/// What the flow takes from the dependency container, in one place so tests can give fakes.
struct TwoAppActivationServices {
    AppCoreClient appCore;
    std::shared_ptr<TwoAppAuthenticationProtocol> authClient;
    SchedulerPtr mainQueue;
    CryptoClient cryptoClient;
    TechnicalStorageClient technicalStorageClient;
    std::optional<BioSecureStorageClient> bioSecureStorageClient;
    UserDefaultsClient userDefaultsClient;
    /// The shared app core's session check and session end.
    std::function<void()> validateSession;
    std::function<void(const std::optional<Error>&)> setNotAuthenticated;
    /// Makes the PIN step's model (the app-PIN set-up of the login screens).
    std::function<std::shared_ptr<ActivationAppPinViewModel>(std::optional<std::string> accessToken,
                                                             std::function<void(std::optional<Error>)> onFinish)>
        makeAppPinViewModel;

    /// The container's services, the shared app core's operations.
    static TwoAppActivationServices resolved();
};

class TwoAppActivationViewModel final : public ObservableObject,
                                        public std::enable_shared_from_this<TwoAppActivationViewModel> {
public:
    class State {
    public:
        struct biometrics {
            std::shared_ptr<ActivationAppPinViewModel> model;
        };
        struct appPin {
            std::shared_ptr<ActivationAppPinViewModel> model;
        };
        struct error {
            Error value;
        };
        struct secondFactorAuthentication {
            std::function<void()> completion;
        };
        struct notActivated {};
        struct loading {};
        struct activated {};
        using Value = std::variant<biometrics, appPin, error, secondFactorAuthentication, notActivated, loading, activated>;

        // NOLINTBEGIN: a case is a state
        State(biometrics value) : value_(std::move(value)) {}
        State(appPin value) : value_(std::move(value)) {}
        State(error value) : value_(std::move(value)) {}
        State(secondFactorAuthentication value) : value_(std::move(value)) {}
        State(notActivated value) : value_(value) {}
        State(loading value) : value_(value) {}
        State(activated value) : value_(value) {}
        // NOLINTEND

        const Value& value() const { return value_; }
        template <class Case> bool is() const { return std::holds_alternative<Case>(value_); }
        template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    private:
        Value value_;
    };

    /// Made through `make`, so the authentication-state observation can hold it weakly.
    static std::shared_ptr<TwoAppActivationViewModel> make(TwoAppActivationServices services = TwoAppActivationServices::resolved());

    AppCoreClient appCore;
    std::shared_ptr<TwoAppAuthenticationProtocol> authClient;
    SchedulerPtr mainQueue;
    CryptoClient cryptoClient;
    TechnicalStorageClient technicalStorageClient;
    std::optional<BioSecureStorageClient> bioSecureStorageClient;
    UserDefaultsClient userDefaultsClient;
    CancellableSet authenticationSubscriptions;
    CancellableSet activationSubscription;
    CancellableSet postAppUpdateActivationSubscriptions;
    std::optional<AnyCancellable> authStateSubscription;
    std::shared_ptr<TwoAppAuthenticationProtocol::ViewController> presentingViewController;
    Published<bool> globalMenuOpened{this, false};
    Published<State> state{this, State::notActivated{}};
    Published<bool> showContactSheet{this, false};
    std::optional<std::string> accessToken;

    void startActivation();
    void activate(std::shared_ptr<TwoAppAuthenticationProtocol::ViewController> presenter);
    void completeActivation();
    void continueAfterAppUpdate(std::optional<NextAuthStep> nextStep);

    /// The completion of the app PIN step: the error screen, else the success screen.
    std::function<void(std::optional<Error>)> appPinCompletion();

private:
    explicit TwoAppActivationViewModel(TwoAppActivationServices services);
    void observeAuthState();

    std::function<void()> validateSession_;
    std::function<void(const std::optional<Error>&)> setNotAuthenticated_;
    std::function<std::shared_ptr<ActivationAppPinViewModel>(std::optional<std::string>,
                                                             std::function<void(std::optional<Error>)>)>
        makeAppPinViewModel_;
};

struct TwoAppActivationView {
    /// The model for the view's lifetime; none: made from the container on first display.
    std::shared_ptr<TwoAppActivationViewModel> model = nullptr;

    AnyView body(ViewContext& cx) const;
};

/// Needs a `TwoAppActivationViewModel` and a `NavigationModel` in the environment.
struct TwoAppNotActivatedView {
    AnyView body(ViewContext& cx) const;
};

/// An access token without push confirmation.
struct SecondFactorPushErrorView {
    std::shared_ptr<TwoAppActivationViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
