#pragma once
// The card details screen as the cards module hands it out for "//cards/detail?id=<id>": with a
// card as route data the screen shows that card at once, else it loads the card of the query's id.
#include "VestrelCore/App/Modular.h"

#include <any>
#include <optional>

namespace hvk {

/// The details screen for "//cards/detail"; none for any other route, and none without a card
/// and without an id.
std::optional<ModularResponse> cardDetailsResponse(const URL& url, const std::any& data);

} // namespace hvk
