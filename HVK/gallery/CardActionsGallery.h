#pragma once
// The gallery page "//gallery/card-actions" of the test build: a demo card with its four actions
// (block, unblock, PIN letter, replacement), each opened through the cards module's action route
// as a presented screen, and what the last success reported. "//gallery/card-actions/open" with the
// query item "action" presents one of those routes with the route data it is given.
#include "VestrelCore/App/Modular.h"
#include "ui/View.h"

#include <any>
#include <optional>

namespace hvk::gallery {

struct CardActionsGalleryPage {
    AnyView body(ViewContext& cx) const;
};

/// The page, or the presented action screen; none for other paths.
std::optional<ModularResponse> cardActionsGalleryResponse(const URL& url, const std::any& data);

} // namespace hvk::gallery
