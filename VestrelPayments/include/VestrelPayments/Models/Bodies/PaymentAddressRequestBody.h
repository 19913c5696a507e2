#pragma once
// The beneficiary address of a domestic payment as it is sent: the postal address without the
// validation flag; street and number only when present.
#include "json/Coding.h"

#include <optional>
#include <string>

namespace hvk {

struct PaymentAddressRequestBody {
    std::string name;
    std::optional<std::string> street;
    std::optional<std::string> streetNumber;
    std::string zipCode;
    std::string city;
    std::string country;

    using A = PaymentAddressRequestBody;
    static constexpr auto codingKeys =
        json::keys(json::key("name", &A::name), json::key("street", &A::street),
                   json::key("streetNumber", &A::streetNumber), json::key("zipCode", &A::zipCode),
                   json::key("city", &A::city), json::key("country", &A::country));
};

} // namespace hvk
