#pragma once
// The gallery page "//gallery/signing" of the test build: the slide-to-confirm bar (what it
// confirmed, a fresh bar on request), the bare slide control with its percentage and a switch that
// disables it, the signing detail rows, the time-out and cancellation notices of each kind of
// session, the success notice and the general signing error; a demonstration session switch shows
// the notices' buttons with and without a logged-in user.
#include "ui/View.h"

namespace hvk::gallery {

struct SigningGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
