#pragma once
// The gallery page "//gallery/qr-scan" of the test build: the QR scan for signing over a simulated
// strong-authentication SDK in a temporary folder, enrolled (and so unlocked for a minute), with a
// pending e-banking login session whose "userId:token" code the page shows. Held in front of the
// device's camera, the code leads the scan to the web login; until the confirmation screens are
// wired, the pushed screen is a caption naming what the scan chose. Every visit starts afresh.
#include "ui/View.h"

namespace hvk::gallery {

struct QrScanGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
