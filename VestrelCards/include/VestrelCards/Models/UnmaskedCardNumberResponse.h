#pragma once
// The card number as the back-end sends it for unmasking: enciphered, to be deciphered on the
// device.
#include "json/CodingKeys.h"

#include <string>

namespace hvk {

struct UnmaskedCardNumberResponse {
    std::string cardNumber;

    static constexpr auto codingKeys =
        json::keys(json::key("cardNumber", &UnmaskedCardNumberResponse::cardNumber));
};

} // namespace hvk
