#pragma once
// The card details route of the cards module: "//cards/detail", with the tapped card as route
// data or the card's id as the query item "id".
#include "VestrelCore/App/Modular.h"

#include <any>
#include <optional>

namespace hvk {

/// The details screen of the card in `data` (a `CardInfo`) or of the query's "id"; none without
/// either.
std::optional<ModularResponse> cardDetailsResponse(const URL& url, const std::any& data);

} // namespace hvk
