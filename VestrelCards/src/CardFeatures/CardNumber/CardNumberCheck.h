#pragma once
// Whether a deciphered card number is the number of the card shown: its last digits must be those
// the card's masked number shows. A back-end that answers for another card must not put that
// card's number on this one's screen.
#include <string_view>

namespace hvk {

/// True when `plain` (spaces ignored) ends with the digits that end `masked`; a masked number that
/// ends in no digits has nothing to compare and lets any number through.
bool cardNumberFitsMaskedNumber(std::string_view plain, std::string_view masked) noexcept;

} // namespace hvk
