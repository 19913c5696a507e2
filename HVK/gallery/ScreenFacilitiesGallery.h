#pragma once
// The gallery page "//gallery/screen-facilities" of the test build: what the reader is told
// (headers, buttons, selection, values, a container, a reading order of its own), icon buttons
// named after their icons, disabled buttons with and without a style, a part of the screen
// forced into the dark scheme, the safe area measured on a full-screen cover, the keyboard for
// numbers and punctuation, the size class, "Copy" in a context menu, spaced list rows, a
// duration in short units and notifications of every interruption level; captions tell what
// each did.
#include "ui/View.h"

namespace hvk::gallery {

struct ScreenFacilitiesGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
