#pragma once
// The gallery page "//gallery/shortcuts" of the test build: the home screen's shortcut strip over
// entries of the gallery (several pages, a finance-manager entry with its configuration, an
// entry without icon), its edit tile that opens the shortcuts editor, and the stored selection
// written out below it. The gallery offers its entries to the shortcut search only once the page
// has been opened, so the app's own strip is left alone otherwise.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/SearchModel.h"
#include "ui/View.h"

#include <optional>
#include <vector>

namespace hvk::gallery {

struct ShortcutsGalleryPage {
    AnyView body(ViewContext& cx) const;
};

/// The gallery's shortcut entries; none before the page has been opened.
std::vector<SearchModel::Result> shortcutsGalleryEntries();
/// The screen a gallery tile opens ("//gallery/shortcuts/target/<name>"); none for other routes.
std::optional<ModularResponse> shortcutsGalleryResponse(const URL& url);

} // namespace hvk::gallery
