#include "CardFeatures/CardDetails/CardDetailsRoute.h"

namespace hvk {

// The details screen comes with its own change; until then the route is not answered.
std::optional<ModularResponse> cardDetailsResponse(const URL&, const std::any&) {
    return std::nullopt;
}

} // namespace hvk
