#pragma once
// The card action routes of the cards module: "//cards/blocking", "//cards/unblocking",
// "//cards/pinOrder" and "//cards/replacement", each with the card action pair as route data.
#include "VestrelCore/App/Modular.h"

#include <any>
#include <optional>

namespace hvk {

/// The action screen of `url` for the card action pair in `data`; none for another route or
/// without the pair.
std::optional<ModularResponse> cardActionResponse(const URL& url, const std::any& data);

} // namespace hvk
