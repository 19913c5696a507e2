#pragma once
// Puts the login screen in place of content that needs a logged-in user; blank while a logout
// is still cleaning up.
#include "ui/View.h"

namespace hvk {

/// Needs an `AppCore` environment object above it.
struct LoginViewModifier {
    AnyView body(const AnyView& content, ViewContext& cx) const;
};

inline AnyView loginRequired(const AnyView& view) {
    return view.modifier(LoginViewModifier{});
}

} // namespace hvk
