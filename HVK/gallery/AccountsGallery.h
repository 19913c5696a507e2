#pragma once
// The gallery page "//gallery/accounts" of the test build: the financial overview over the
// app's accounts client (the offline demo bank by default), loaded without a login, and its
// account rows, card sections and asset header rows in their variants.
#include "ui/View.h"

namespace hvk::gallery {

struct AccountsGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
