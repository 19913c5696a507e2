#pragma once
// What a returning user of an activated device meets first: one biometric attempt as soon as the
// screen shows, and the next screen by its outcome: the authentication run, the PIN entry, the
// forgotten-PIN screen, the hard lock, or the alert that biometrics are locked.
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <variant>

namespace hvk {

class AppPinEntryViewModel;
class AuthenticationViewModel;
class BiometricsFetcherProtocol;
class PinForgottenViewModel;
struct NavigationHelper;
enum class AppPinAvailability;

class WelcomeBackViewModel : public ObservableObject, public std::enable_shared_from_this<WelcomeBackViewModel> {
public:
    class NextView {
    public:
        struct authentication {
            std::shared_ptr<AuthenticationViewModel> viewModel;
        };
        struct appPin {
            std::shared_ptr<AppPinEntryViewModel> viewModel;
        };
        struct pinForgotten {
            std::shared_ptr<PinForgottenViewModel> viewModel;
        };
        struct hardLock {};
        using Value = std::variant<authentication, appPin, pinForgotten, hardLock>;

        template <class Case>
        requires std::is_constructible_v<Value, Case> NextView(Case value) // NOLINT: a case is a next view
            : value_(std::move(value)) {}

        const Value& value() const { return value_; }
        template <class Case> bool is() const { return std::holds_alternative<Case>(value_); }
        template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    private:
        Value value_;
    };

    /// Resolves the main-queue scheduler, the biometrics fetcher and the navigation helper now, so
    /// it keeps the ways out that the last login root registered. Use `make`.
    WelcomeBackViewModel(bool biometricsLocked, AppPinAvailability appPinAvailable);
    static std::shared_ptr<WelcomeBackViewModel> make(bool biometricsLocked, AppPinAvailability appPinAvailable);

    SchedulerPtr mainQueue;
    std::shared_ptr<BiometricsFetcherProtocol> biometricsFetcher;
    std::shared_ptr<NavigationHelper> navigationHelper;
    Published<bool> showBiometricsLockedAlert;
    Published<std::optional<NextView>> nextView{this, std::nullopt};
    Published<bool> biometricsLocked;
    AppPinAvailability appPinAvailable;
    std::optional<AnyCancellable> tryFetchBiometricsSubscription;

    /// One biometric attempt; a call while one runs is ignored.
    void tryFetchBiometrics();
    /// On without biometrics: the PIN entry, or the forgotten-PIN screen when the PIN is soft-locked.
    void continueWithPin();

private:
    void observeNextView();
};

} // namespace hvk
