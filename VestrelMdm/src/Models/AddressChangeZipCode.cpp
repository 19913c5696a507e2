#include "VestrelMdm/Models/AddressChangeZipCode.h"

#include <limits>

namespace hvk {

std::optional<std::int64_t> AddressChangeZipCode::number() const {
    if (text.empty() || text.front() == '0')
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace hvk
