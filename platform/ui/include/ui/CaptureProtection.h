#pragma once
// A container whose content the device leaves out of its own screenshots and screen recordings,
// as it does for password fields. The page marks the container's element and blanks it in every
// capture it makes; selection, dragging and the context menu are turned off over it. Where the
// device cannot protect content (the environment says so), the content is not drawn at all: it
// is never shown unprotected.
//
//     CaptureProtected([] { return Image::data("image/png", code); }).frame(200, 200)
//
// A browser cannot stop a screenshot the operating system takes of its window; the protection
// holds for the device's own capture facilities.
#include "ui/Environment.h"
#include "ui/View.h"

#include <functional>

namespace hvk {

/// Whether the device keeps protected content out of its captures (true on the device page).
struct CaptureProtectionAvailableKey {
    using Value = bool;
    static Value defaultValue() { return true; }
};

/// The element attribute that marks a protected container.
inline constexpr const char* captureProtectedAttribute = "captureProtected";

/// `content`, built once the container is drawn, inside a protected container; an empty
/// container when protection is unavailable.
AnyView CaptureProtected(std::function<AnyView()> content);

} // namespace hvk
