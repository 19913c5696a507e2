#pragma once
// The gallery page "//gallery/contracts" of the test build: the contract switcher over sample
// contracts, with or without other contracts; a caption tells which contract became current and
// why the next login runs. The synchronisation before a switch takes 0.8 seconds.
#include "ui/View.h"

namespace hvk::gallery {

struct ContractsGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
