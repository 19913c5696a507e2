#pragma once
// The gallery's tab bar ("//gallery/tabs"): three test tabs described as search entries of the
// tab context, each with a root screen that can push a detail screen.
#include "VestrelCore/App/SearchModel.h"
#include "foundation/URL.h"
#include "ui/View.h"

#include <vector>

namespace hvk::gallery {

/// The tab-context entries; the gallery module answers the merged search with them.
std::vector<SearchModel::Result> tabsGalleryEntries();
/// The page: the shell's tab view over the gallery's routes.
AnyView tabsGalleryPage();
/// The root screen of one gallery tab ("//gallery/tabs/<name>"); none for any other route.
std::optional<AnyView> tabsGalleryScreen(const URL& url);

} // namespace hvk::gallery
