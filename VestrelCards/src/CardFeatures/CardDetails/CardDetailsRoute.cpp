#include "CardFeatures/CardDetails/CardDetailsRoute.h"

namespace hvk {

// The screen itself follows; until then the route is not served.
std::optional<ModularResponse> cardDetailsResponse(const URL&, const std::any&) {
    return std::nullopt;
}

} // namespace hvk
