#pragma once
// `CurrenciesConvertResponse`: a currency conversion with its rate and the rate's date. Each
// amount is rounded to its own currency's digits when decoded.
#include "VestrelCore/Models/Amount.h"
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/Coding.h"

namespace hvk {

struct CurrenciesConvertResponse {
    Date exchangeRateDate;
    Decimal exchangeRate;
    Amount amountFrom;
    Amount amountTo;

    friend bool operator==(const CurrenciesConvertResponse&, const CurrenciesConvertResponse&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("exchangeRateDate", &CurrenciesConvertResponse::exchangeRateDate),
                   json::key("exchangeRate", &CurrenciesConvertResponse::exchangeRate),
                   json::key("amountFrom", &CurrenciesConvertResponse::amountFrom),
                   json::key("amountTo", &CurrenciesConvertResponse::amountTo));
};

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::CurrenciesConvertResponse>
    : hvk::payments_coding::FieldOrderCoding<hvk::CurrenciesConvertResponse> {};
