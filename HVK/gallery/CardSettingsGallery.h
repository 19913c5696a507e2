#pragma once
// The gallery page "//gallery/card-settings" of the test build: the cards of the app's cards
// client (the offline demo bank by default), each leading to its card settings screen, and a
// caption with the last card that a contactless change handed back. Open it after the login:
// loaders drop the loads they were given before it.
#include "ui/View.h"

namespace hvk::gallery {

struct CardSettingsGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
