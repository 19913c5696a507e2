#pragma once
// The app PIN step of the one-app activation: the information screen, and the screen that hosts
// the PIN dialogue of the login screens and turns its outcome into the next step.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <variant>

namespace hvk {

class ActivationAppPinViewModel;

struct InfoActivateAppPinView {
    AnyView body(ViewContext& cx) const;
};

class OneAppActivationAppPinViewModel : public ObservableObject,
                                        public std::enable_shared_from_this<OneAppActivationAppPinViewModel> {
public:
    struct ViewState {
        struct setAppPin {
            std::shared_ptr<ActivationAppPinViewModel> model;
        };
        struct loading {};
        std::variant<setAppPin, loading> value;

        template <class Case> bool is() const { return std::holds_alternative<Case>(value); }
        template <class Case> const Case* as() const { return std::get_if<Case>(&value); }
        /// The carried view model is not compared.
        friend bool operator==(const ViewState& a, const ViewState& b) { return a.value.index() == b.value.index(); }
    };

    /// Resolves `OneAppAuthErrorProtocol` from the container.
    OneAppActivationAppPinViewModel();

    std::shared_ptr<OneAppAuthErrorProtocol> errorClient;
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    Published<ViewState> viewState{this, ViewState{ViewState::loading{}}};
    Published<bool> showAppPinSetSuccess{this, false};

    void loadAppPinViewModel();
    void finishAppPinStep(const std::optional<Error>& error);
};

struct OneAppActivationAppPinView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
