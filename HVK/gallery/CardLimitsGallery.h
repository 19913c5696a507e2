#pragma once
// The gallery page "//gallery/card-limits" of the test build: the demo bank's cards (through the
// cards data route, offline answers); each opens its limit overview, from which its limits are
// changed.
#include "ui/View.h"

namespace hvk::gallery {

struct CardLimitsGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
