#pragma once
// The gallery page "//gallery/mail-controls" of the test build: the message field that grows with
// its text and carries its attachment buttons above the keyboard (photo library, camera, files,
// several at once), the files it gathered with their preview, list rows chosen several at a time in
// edit mode (one that cannot be chosen), and sections whose headers stay pinned while scrolling.
#include "ui/View.h"

namespace hvk::gallery {

struct MailControlsGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
