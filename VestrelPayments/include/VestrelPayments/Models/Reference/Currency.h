#pragma once
// `Currency`: a currency offered for payments. Two currencies are the same currency when their
// ISO codes are equal; the other fields take no part. Not hashable.
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "json/Coding.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

struct Currency {
    std::string isoCode;
    std::string description;
    std::int64_t decimalPlaces = 0;
    std::int64_t priority = 0; // lower comes first where currencies are listed in order

    Currency() = default;
    Currency(std::string isoCode, std::string description, std::int64_t decimalPlaces, std::int64_t priority)
        : isoCode(std::move(isoCode))
        , description(std::move(description))
        , decimalPlaces(decimalPlaces)
        , priority(priority) {}
    /// `decimalPlaces` from the shared currency table now; later changes of the table do not follow.
    Currency(std::string isoCode, std::string description, std::int64_t priority);

    /// "CHF", built once at first use with the digits the table had then.
    static const Currency& swissFranc();
    /// "EUR", built once at first use with the digits the table had then.
    static const Currency& euro();

    const std::string& id() const { return isoCode; }

    friend bool operator==(const Currency& a, const Currency& b) { return a.isoCode == b.isoCode; }

    static constexpr auto codingKeys = json::keys(
        json::key("isoCode", &Currency::isoCode), json::key("description", &Currency::description),
        json::key("decimalPlaces", &Currency::decimalPlaces), json::key("priority", &Currency::priority));
};

/// The ISO codes of `currencies`, in their order.
std::vector<std::string> isoCodes(const std::vector<Currency>& currencies);

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::Currency> : hvk::payments_coding::FieldOrderCoding<hvk::Currency> {};
