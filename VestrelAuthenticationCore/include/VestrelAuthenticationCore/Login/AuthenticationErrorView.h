#pragma once
// The screen that tells how a login ended when the user has to read it: one fixed layout per kind
// of error. The run that shows it supplies the upper button's action; the screen decides texts,
// images, which buttons exist and what the lower button does.
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelCore/Models/StartupRecords.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

class AuthenticationErrorViewType {
public:
    struct maintenance {
        MaintenanceMessage message;
    };
    struct technical {};
    struct userLocked {};
    struct passwordChange {};
    struct offline {};
    struct deviceChange {};
    struct deactivated {};
    using Value = std::variant<maintenance, technical, userLocked, passwordChange, offline, deviceChange, deactivated>;

    template <class Case>
    requires std::is_constructible_v<Value, Case> AuthenticationErrorViewType(Case value) // NOLINT: a case is a type
        : value_(std::move(value)) {}

    const Value& value() const { return value_; }
    template <class Case> bool is() const { return std::holds_alternative<Case>(value_); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    /// The same case; maintenance messages are not compared.
    friend bool operator==(const AuthenticationErrorViewType& a, const AuthenticationErrorViewType& b) {
        return a.value_.index() == b.value_.index();
    }

private:
    Value value_;
};

class AuthenticationErrorViewModel : public ObservableObject {
public:
    /// `action` runs on the upper button, which only `deactivated`, `deviceChange`,
    /// `passwordChange` and `technical` have. `offline` has no screen of its own (the run's network
    /// fallback shows it): debug builds stop on it, release builds show the temporary error.
    AuthenticationErrorViewModel(AuthenticationErrorViewType type, std::function<void()> action);

    const std::string imageName;
    std::optional<std::string> title;
    std::optional<AnyView> content;
    std::optional<ButtonConfiguration> upperButtonConfiguration;
    std::optional<ButtonConfiguration> lowerButtonConfiguration;
    Published<bool> showContactMenu{this, false};
    const AnyView deviceChangeCopy;

    /// The kind the screen was built for (`technical` in place of `offline`).
    const AuthenticationErrorViewType& type() const { return type_; }

private:
    AuthenticationErrorViewModel(AuthenticationErrorViewType type, std::function<void()> action, int);
    AuthenticationErrorViewType type_;
    std::shared_ptr<AuthenticationErrorViewModel*> alive_ = std::make_shared<AuthenticationErrorViewModel*>(this);
};

struct AuthenticationErrorView {
    std::shared_ptr<AuthenticationErrorViewModel> viewModel;
    AnyView body(ViewContext& cx) const;
};

/// While `isPresented` is true, presents as a sheet the screen the app gives for "//contact-sheet",
/// with the binding as the route's data; dismissing the sheet resets the flag.
struct CallHotlineOverlayViewModifier {
    Binding<bool> isPresented;
    AnyView body(const AnyView& content) const;
};

inline AnyView callHotlineOverlay(const AnyView& view, Binding<bool> isPresented) {
    return view.modifier(CallHotlineOverlayViewModifier{std::move(isPresented)});
}

} // namespace hvk
