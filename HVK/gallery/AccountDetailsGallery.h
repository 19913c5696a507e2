#pragma once
// The gallery page "//gallery/account-details" of the test build: the account details screen of
// the demo bank's accounts over the app's accounts client (the offline answers by default), for
// a payment, a custody and a retirement custody account and an id that no account has, with the
// basic or the advanced financial overview.
#include "ui/View.h"

namespace hvk::gallery {

struct AccountDetailsGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
