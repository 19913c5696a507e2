#include "foundation/DateComponentsFormatter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace hvk {

std::optional<std::string> DateComponentsFormatter::string(TimeInterval interval) const {
    if (!std::isfinite(interval) || std::fabs(interval) > 9e15)
        return std::nullopt;
    const auto whole = static_cast<std::int64_t>(std::trunc(interval));
    const std::int64_t magnitude = whole < 0 ? -whole : whole;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld", whole < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 60), static_cast<long long>(magnitude % 60));
    return std::string(buffer);
}

} // namespace hvk
