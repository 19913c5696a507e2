#include "CardFeatures/CardNumber/CardNumberCheck.h"

#include <cstddef>

namespace hvk {

namespace {

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

} // namespace

bool cardNumberFitsMaskedNumber(std::string_view plain, std::string_view masked) noexcept {
    // Both walked from their ends, spaces skipped: every trailing digit of the masked number must
    // meet the same digit in the plain one.
    std::size_t p = plain.size();
    std::size_t m = masked.size();
    auto previous = [](std::string_view text, std::size_t& at) {
        while (at > 0 && text[at - 1] == ' ')
            --at;
        return at > 0;
    };
    while (previous(masked, m) && isDigit(masked[m - 1])) {
        if (!previous(plain, p) || plain[p - 1] != masked[m - 1])
            return false;
        --m;
        --p;
    }
    return true;
}

} // namespace hvk
