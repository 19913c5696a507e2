#pragma once
// The gallery page "//gallery/credits" of the test build: the owner's credit lines and single
// credits of the offline demo bank as answered, or with both sections failing to load. The
// gallery has no logged-in session, so the credit screens' own loads are dropped here: the
// offline demo shows those.
#include "ui/View.h"

namespace hvk::gallery {

struct CreditsGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
