#pragma once
// The activation step of the app PIN: keep the PIN of an earlier activation or set a new one.
// The activation flow learns the outcome through `onFinish` only (no error: the step succeeded).
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

class AuthenticationProtocol;
class PinHandler;
enum class AppPinSelectionOption : unsigned char;

class ActivationAppPinViewModel : public ObservableObject,
                                  public std::enable_shared_from_this<ActivationAppPinViewModel> {
public:
    struct AppPinViewState {
        struct error {
            Error value;
        };
        struct loading {};
        struct existingAppPin {};
        struct setAppPin {};
        std::variant<error, loading, existingAppPin, setAppPin> value;

        template <class Case> bool is() const { return std::holds_alternative<Case>(value); }
        template <class Case> const Case* as() const { return std::get_if<Case>(&value); }
    };

    /// Resolves the authentication client from the dependency container.
    ActivationAppPinViewModel(std::optional<std::string> accessToken,
                              std::function<void(std::optional<Error>)> onFinish);

    std::shared_ptr<AuthenticationProtocol> authClient;
    Published<AppPinViewState> viewState{this, AppPinViewState{AppPinViewState::loading{}}};
    /// The PIN the set-up screen accepted.
    Published<std::optional<std::string>> pin{this, std::nullopt};
    std::function<void(std::optional<Error>)> onFinish;
    std::optional<std::string> accessToken;
    CancellableSet subscriptions;

    /// Asks whether a PIN of an earlier activation exists (each time the screen appears).
    void checkExistingPin();
    void sendSelectedOption(AppPinSelectionOption option);
    /// The set-up screen's PIN check, bound to `token`; true also means "the set-up is done".
    std::shared_ptr<const PinHandler> pinHandler(std::optional<std::string> token);
    /// The check behind `pinHandler` for one PIN.
    AnyPublisher<bool, Never> activatePin(const std::optional<std::string>& token, const std::string& newPin);
};

} // namespace hvk
