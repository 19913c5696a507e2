#pragma once
// The body of POST "currencies/convert": the amount to convert and the code of the currency to
// convert it into, both always written.
#include "VestrelCore/Models/Amount.h"
#include "json/Coding.h"

#include <string>

namespace hvk {

struct CurrenciesConvertRequestBody {
    Amount amountFrom;
    std::string conversionCurrency;

    friend bool operator==(const CurrenciesConvertRequestBody&, const CurrenciesConvertRequestBody&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("amountFrom", &CurrenciesConvertRequestBody::amountFrom),
                   json::key("conversionCurrency", &CurrenciesConvertRequestBody::conversionCurrency));
};

} // namespace hvk
