#pragma once
// The gallery page "//gallery/global-menu" of the test build: the dashboard's global menu logged
// in and logged out over demonstration entries (and once over the app's own configuration and
// modules), the contact sheet, the opening hours, the contact button, the contract-number line
// and the contract cancellation, each opened in a sheet through a flag of the page, as the login
// screens present them, and each closed by its own button.
#include "foundation/URL.h"
#include "ui/View.h"

#include <optional>

namespace hvk::gallery {

struct GlobalMenuGalleryPage {
    AnyView body(ViewContext& cx) const;
};

/// The page for "/global-menu", and the demonstration routes under "/global-menu/" that its
/// menu's entries, header and footer lead to; none for any other path.
std::optional<AnyView> globalMenuGalleryScreen(const URL& url);

} // namespace hvk::gallery
