#pragma once
// The gallery page "//gallery/pin" of the test build: the PIN keypad with its dots (the entered
// PIN shown and cleared), the two-step set-up of a new app PIN against a check that refuses one
// PIN, the login's PIN entry with and without the soft lock, and the forgotten-PIN screen with
// and without usable biometrics; captions tell what each did.
#include "ui/View.h"

namespace hvk::gallery {

struct PinGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
