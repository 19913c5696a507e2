#pragma once
// The gallery page "//gallery/file-scanner" of the test build: action tiles in their looks and
// states, to-do rows and cells, and the screen shown when the QR wizard is not offered.
#include "foundation/URL.h"
#include "ui/View.h"

#include <any>
#include <optional>

namespace hvk::gallery {

struct FileScannerGalleryPage {
    AnyView body(ViewContext& cx) const;
};

/// "//gallery/file-scanner/scan?file=<path>": the file scanner for a file of the device, as
/// when the file is opened with the app.
AnyView fileScannerScanPage(const URL& url);
/// Where the file scanner leads ("//payments/qrFile" with the scanned bill, "//qrwizard/invalidFile"),
/// answered by the test build, whose payment screens do not exist: the route and what it carried.
std::optional<AnyView> fileScannerRouteTarget(const URL& url, const std::any& data);

} // namespace hvk::gallery
