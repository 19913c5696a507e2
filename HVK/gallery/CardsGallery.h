#pragma once
// The gallery page "//gallery/cards" of the test build: the limit slider (stepped, between steps,
// fixed), limit rows (editable, dimmed, plain, temporary, negative), card images of every state
// and scheme logo, and the card action tiles by their server modes.
#include "ui/View.h"

namespace hvk::gallery {

struct CardsGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
