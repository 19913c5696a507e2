#pragma once
// `Country`: a country's ISO code with its display name as the back-end gives it.
#include "json/Coding.h"

#include <string>

namespace hvk {

struct Country {
    std::string isoCode;
    std::string description;

    friend bool operator==(const Country&, const Country&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("isoCode", &Country::isoCode), json::key("description", &Country::description));
};

} // namespace hvk
