#pragma once
// One login attempt, from the chosen method to its end: the maintenance pre-check, the back-end
// step, the wait for the session, then the check mark, a follow-up step (terms, app update, new
// app PIN, hard lock), a pushed screen, an error screen, or a reason handed back to the screen
// that started it.
#include "VestrelAuthenticationCore/AuthenticationCodes.h"
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/Login/AuthenticationErrorView.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

class AuthenticationApi;

class AuthenticationMethod {
public:
    struct biometrics {
        BiometricAuthenticationFactor factor;
    };
    struct appPin {
        std::string pin;
    };
    using Value = std::variant<biometrics, appPin>;

    AuthenticationMethod(biometrics value) // NOLINT: a case is a method
        : value_(std::move(value)) {}
    AuthenticationMethod(appPin value) // NOLINT
        : value_(std::move(value)) {}

    const Value& value() const { return value_; }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

private:
    Value value_;
};

class AuthenticationViewModel : public ObservableObject, public std::enable_shared_from_this<AuthenticationViewModel> {
public:
    class ViewState {
    public:
        struct error {
            AuthenticationErrorViewType type;
        };
        struct terms {
            std::optional<std::string> termsUrl;
        };
        struct appUpdate {
            std::optional<AppUpdateZezizodResponseDataAttributes> hint;
        };
        struct loading {};
        struct success {};
        struct pinChange {};
        struct hardLock {};
        using Value = std::variant<error, terms, appUpdate, loading, success, pinChange, hardLock>;

        template <class Case>
        requires std::is_constructible_v<Value, Case> ViewState(Case value) // NOLINT: a case is a state
            : value_(std::move(value)) {}

        const Value& value() const { return value_; }
        template <class Case> bool is() const { return std::holds_alternative<Case>(value_); }
        template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }
        /// Terms by their address, update hints by flag and step, errors by their kind only.
        friend bool operator==(const ViewState& a, const ViewState& b);

    private:
        Value value_;
    };

    enum class NextView { otpEntry, phoneNumberSelection };

    class DismissReason {
    public:
        struct wrongPinEntered {
            std::optional<AppPinEntryRetryError> attempts;
        };
        struct rerun {};
        struct blocked {};
        using Value = std::variant<wrongPinEntered, rerun, blocked>;

        template <class Case>
        requires std::is_constructible_v<Value, Case> DismissReason(Case value) // NOLINT: a case is a reason
            : value_(std::move(value)) {}

        const Value& value() const { return value_; }
        template <class Case> bool is() const { return std::holds_alternative<Case>(value_); }
        template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }
        /// The same case; the attempts left are not compared.
        friend bool operator==(const DismissReason& a, const DismissReason& b) {
            return a.value_.index() == b.value_.index();
        }

    private:
        Value value_;
    };

    /// Resolves its services, sets the initial values and starts the success observer; no
    /// request is made before `start()`. `biometricsChanged` none: the caller cannot tell.
    static std::shared_ptr<AuthenticationViewModel> make(AuthenticationMethod method,
                                                         std::optional<bool> biometricsChanged);

    // --- Fields, in order ---
    /// "optionalAppUpdateCheckShownDate" of the standard user defaults.
    std::string optionalAppUpdateCheckDisplayDate() const;
    void setOptionalAppUpdateCheckDisplayDate(const std::string& day) const;
    const SchedulerPtr mainQueue;
    const AppCoreClient appCoreClient;
    const std::shared_ptr<AuthenticationApi> apiProvider;
    const UserDefaultsClient userDefaultsClient;
    const NavigationHelper navigationHelper;
    std::optional<AnyCancellable> apiProviderSubscription;
    std::optional<AnyCancellable> successDelaySubscription;
    std::optional<AnyCancellable> postOptionalUpdateAuthSubscription;
    const std::optional<bool> biometricsChanged;
    Published<ViewState> viewState{this, ViewState::loading{}};
    Published<std::optional<DismissReason>> dismissReason{this, std::nullopt};
    Published<std::optional<std::string>> pinToUse{this, std::nullopt};
    Published<std::optional<NextView>> nextView{this, std::nullopt};
    const AuthenticationMethod method;
    std::shared_ptr<AuthenticationErrorViewModel> errorViewModel;

    /// Begins the run: at most one authentication request, unless the last one ended for want of a
    /// connection (or another failure that the user may retry).
    void start();
    /// Continues after the user skipped an optional update.
    void postOptionalUpdateAuthenticate(std::optional<NextAuthStep> nextAuthStep);
    /// The terms screen's accept handler: one empty value, or the error after it was mapped.
    AnyPublisher<Void, Error> acceptTerms();
    /// The new-PIN screen's check: true when accepted, false when the PIN cannot be used.
    AnyPublisher<bool, Never> setNewPin(const std::string& pin);

    /// Sets `viewState` and keeps `errorViewModel` in step with it.
    void setViewState(ViewState state);
    void handleError(const AuthenticationError& error);

    AuthenticationViewModel(AuthenticationMethod method, std::optional<bool> biometricsChanged); // use make()

private:
    void authenticate();
    void startSuccessObserver();
    void handleBiometricsChangeResult(bool success, const std::optional<Error>& error);
    AnyPublisher<Void, AuthenticationError> waitForSession();
    /// Set when the last request failed for want of a connection: the next `start()` repeats it.
    std::function<void()> retry_;
};

struct AuthenticationView {
    std::shared_ptr<AuthenticationViewModel> viewModel;
    std::function<void(const AuthenticationViewModel::DismissReason&)> onDismiss;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
