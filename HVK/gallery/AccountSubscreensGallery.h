#pragma once
// The gallery page "//gallery/account-subscreens" of the test build: the scheduled bookings
// (months, none, failed), the additional details of a payment and a custody account with the
// category picker (one category the back-end refuses), and two time deposits, over a fixed
// accounts client.
#include "ui/View.h"

namespace hvk::gallery {

struct AccountSubscreensGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
