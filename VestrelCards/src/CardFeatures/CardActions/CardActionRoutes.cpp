#include "CardFeatures/CardActions/CardActionRoutes.h"

namespace hvk {

// The action screens come with their own change; until then no action route is answered.
std::optional<ModularResponse> cardActionResponse(const URL&, const std::any&) {
    return std::nullopt;
}

} // namespace hvk
