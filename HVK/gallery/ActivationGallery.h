#pragma once
// The gallery page "//gallery/activation" of the test build: the activation success screen (with
// and without the reactivation text), the contract-added screen, the not-activated start screen,
// and the one-app error page of each failure over a screen that comes back when the error is
// cleared, with the retries counted.
#include "ui/View.h"

namespace hvk::gallery {

struct ActivationGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
