#pragma once
// The gallery page "//gallery/account-slider" of the test build: the account slider of the demo
// contract over the app's accounts client (the offline demo bank), with its edit button that
// opens the slider editor, and the stored selection written out below it.
#include "ui/View.h"

namespace hvk::gallery {

struct AccountSliderGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
