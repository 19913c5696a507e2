#pragma once
// Three small pieces that cover, dim or guard other views: the picture that hides the app while
// it is not active (`PrivacyOverlay`), the switch that turns a view off and dims it
// (`ViewDisabled`, `viewDisabled`), and the guard that shows a screen through the registered
// strong-authentication unlock service (`UnlockView`, `UnlockingProtocol`).
#include "ui/View.h"

namespace hvk {

struct PrivacyOverlay {
    AnyView body() const;
};

struct ViewDisabled {
    bool isViewDisabled = false;

    AnyView body(const AnyView& content) const;
};

/// Disabled and dimmed to 0.6 while `isDisabled`; an outer disabling stays in force either way.
AnyView viewDisabled(const AnyView& view, bool isDisabled);

/// Registered in the dependency container by the module that provides strong authentication.
class UnlockingProtocol {
public:
    virtual ~UnlockingProtocol() = default;
    /// What to show instead of `content`, the screen to guard.
    virtual AnyView unlockView(AnyView content) const = 0;
};

/// The content through the registered unlock service, looked up each time the view is built;
/// without one the content as it is.
struct UnlockView {
    AnyView content;

    AnyView body() const;
};

} // namespace hvk
