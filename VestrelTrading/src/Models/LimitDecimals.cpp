/*
 * Counts a limit's decimal places without trailing zeros.
 */
#include "VestrelTrading/Models/LimitDecimals.h"

#include <string>

namespace hvk {

int limitFractionDigits(const Decimal& limit) {
    const std::string text = limit.description();
    const auto point = text.find('.');
    if (point == std::string::npos)
        return 0;
    // "1.50" gives 2 - 1 = 1; in "2.00" the search stops at the point, giving 0.
    const auto last = text.find_last_not_of('0');
    return last == point ? 0 : static_cast<int>(last - point);
}

} // namespace hvk
