#pragma once
// The gallery page "//gallery/activation" of the test build: the activation success screen (with
// and without the reactivation text), the contract-added screen, the not-activated start screen,
// and the one-app error page of each failure over a screen that comes back when the error is
// cleared, with the retries counted; the terms screen whose agreement fails, the activation error
// screen, the second-factor disclaimer and a two-app activation without push confirmation.
#include "ui/View.h"

namespace hvk::gallery {

struct ActivationGalleryPage {
    AnyView body(ViewContext& cx) const;
};

/// The terms document that the gallery's terms screen opens.
AnyView activationTermsDocument();

} // namespace hvk::gallery
