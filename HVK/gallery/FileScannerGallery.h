#pragma once
// The gallery page "//gallery/file-scanner" of the test build: action tiles in their looks and
// states, to-do rows and cells, the screen shown when the QR wizard is not offered (logged in and
// not), and a demonstration session for the file scanner, whose contract load needs one.
#include "ui/View.h"

namespace hvk::gallery {

struct FileScannerGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
