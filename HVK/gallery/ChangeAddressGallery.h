#pragma once
// The gallery page "//gallery/change-address" of the test build: it stands in for the personal
// details screen until that screen exists. It loads the customer's current and announced postal
// addresses and the digital addresses, shows them, and opens the change-address flow through
// the master-data routes: "Change address" for a new address and, for an announced address, its
// correction. When a flow closes, the addresses load again and show the change.
#include "ui/View.h"

namespace hvk::gallery {

struct ChangeAddressGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
