#pragma once
// The gallery page "//gallery/file-scanner" of the test build: action tiles in their looks and
// states, to-do rows and cells, the screen shown when the QR wizard is not offered (logged in and
// not), and a demonstration session for the file scanner, whose contract load needs one.
//
// `FileScanRoutesModule` answers, in the test build only, the routes of a file opened with the
// app whose modules are not part of this build: the QR wizard's screen for the file (the file
// scanner) and its invalid-file screen (the payments module answers the bill's payment entry). It
// is asked after every module of the app, so a module that serves these routes takes them over.
#include "VestrelCore/App/Modular.h"
#include "ui/View.h"

#include <any>
#include <optional>

namespace hvk::gallery {

struct FileScannerGalleryPage {
    AnyView body(ViewContext& cx) const;
};

struct FileScanRoutesModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
};

} // namespace hvk::gallery
