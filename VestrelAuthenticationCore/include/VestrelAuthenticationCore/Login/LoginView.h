#pragma once
// The root of the login of an activated device. `LoginViewModel` picks one of four screens from
// the wrong-PIN count and what the biometrics fetcher says now; `LoginView` shows it and hands
// the login screens below it their ways out as one `NavigationHelper` in the container.
#include "foundation/Error.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

class WelcomeBackViewModel;
struct LAContextClient;

/// The ways out of the login screens; the creator of the `LoginView` decides what they do.
struct NavigationHelper {
    using BiometricsChangeCompletion = std::function<void(bool, const std::optional<Error>&)>;

    std::function<void()> onReonboarding;
    /// Reactivates after a change of the device's biometrics, proven by the app PIN.
    std::function<void(const std::string&, BiometricsChangeCompletion)> onBiometricsChange;
    bool shouldDeacticateAfterBiometricsChange = false;
    std::function<void()> onError;
};

enum class AppPinAvailability { available, softLocked };

class LoginViewModel : public ObservableObject {
public:
    class LoginState {
    public:
        struct welcomeBack {
            std::shared_ptr<WelcomeBackViewModel> viewModel;
        };
        struct loading {};
        struct hardLock {};
        struct biometricsChanged {};
        using Value = std::variant<welcomeBack, loading, hardLock, biometricsChanged>;

        template <class Case>
        requires std::is_constructible_v<Value, Case> LoginState(Case value) // NOLINT: a case is a state
            : value_(std::move(value)) {}

        const Value& value() const { return value_; }
        template <class Case> bool is() const { return std::holds_alternative<Case>(value_); }
        template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }
        /// `welcomeBack` counts as one case whatever view model it carries.
        bool sameCase(const LoginState& other) const { return value_.index() == other.value_.index(); }

    private:
        Value value_;
    };

    LoginViewModel() = default;

    Published<LoginState> loginState{this, LoginState::loading{}};

    /// Evaluates the state and publishes it only when its case differs from the current one, so
    /// a shown welcome-back screen keeps its view model and its pushed screens.
    void updateLoginState();
    /// From the resolved `NavigationHelper`, the wrong-PIN count and the biometrics fetcher; the
    /// fetcher's `error` calls the helper's `onError` and gives `loading`.
    static LoginState evaluateLoginState();
};

struct LoginView {
    /// Registers a `NavigationHelper` factory over the four items in the container before it
    /// returns; the last `LoginView` made wins.
    LoginView(std::shared_ptr<LoginViewModel> viewModel, std::function<void()> onReonboarding,
              std::function<void(const std::string&, NavigationHelper::BiometricsChangeCompletion)> onBiometricsChange,
              bool shouldDeacticateAfterBiometricsChange, std::function<void()> onError);

    std::shared_ptr<LoginViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
