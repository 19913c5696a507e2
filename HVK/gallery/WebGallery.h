#pragma once
// The gallery page "//gallery/web" of the test build: the web screen in its states (a page, a
// page loading, a failed load with the built-in error layer, a custom error view, a first load
// the allow list refuses), and, with "?url=<page>&allow=<origin>", a guarded web page of that
// address under that allow list, for the end-to-end tests and their loopback site.
#include "foundation/URL.h"
#include "ui/View.h"

#include <optional>

namespace hvk::gallery {

/// The page for the route's URL; none when its query asks for nothing this page shows.
std::optional<AnyView> webGalleryPage(const URL& url);

} // namespace hvk::gallery
