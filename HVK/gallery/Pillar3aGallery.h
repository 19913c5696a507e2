#pragma once
// The gallery page "//gallery/pillar3a" of the test build: the financial overview's pillar 3a
// section over the offline demo bank, with this year's limits partly paid, reached, overpaid or
// failed to load, leading to the pillar 3a details and information.
#include "ui/View.h"

namespace hvk::gallery {

struct Pillar3aGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
