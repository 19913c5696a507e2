#pragma once
// The card action routes of the host "cards": "//cards/blocking", "//cards/unblocking",
// "//cards/pinOrder" and "//cards/replacement", chosen by the exact last path component. The
// route data must be a `CardActionPair`; the screen's success reaches its `onCardUpdate` with the
// action that produced the updated card.
#include "VestrelCore/App/Modular.h"
#include "foundation/URL.h"

#include <any>
#include <optional>

namespace hvk {

/// The action screen for `url`, or none: another route, or data that is no `CardActionPair`.
std::optional<ModularResponse> cardActionResponse(const URL& url, const std::any& data);

} // namespace hvk
