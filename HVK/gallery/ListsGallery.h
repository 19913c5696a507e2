#pragma once
// The gallery page of the list building blocks ("//gallery/lists"): destination and action
// cells, route links, details lines, filter pills, error cells, icons, section items, indexed
// rows, the information screen ("//gallery/lists/info") and the list editor
// ("//gallery/lists/editor"), with a switch that simulates a running screen reader.
#include "VestrelCore/App/Modular.h"
#include "foundation/URL.h"

#include <any>
#include <optional>

namespace hvk::gallery {

/// The page or one of its screens for a "//gallery/lists..." route; none for other paths.
std::optional<ModularResponse> listsGalleryResponse(const URL& url, const std::any& data);

} // namespace hvk::gallery
