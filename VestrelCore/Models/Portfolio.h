#pragma once
// The custody portfolio as the back-end describes it, the position counts of one security in one
// custody account, and the sustainability (ESG) rating of a portfolio or a security.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/Hasher.h"
#include "VestrelCore/Models/SanityValue.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/Coding.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace hvk {

/// A rating from 1 (best) to 7 (worst) with its text.
struct ESGRating {
    int value = 0;
    std::string description;

    friend bool operator==(const ESGRating&, const ESGRating&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("value", &ESGRating::value), json::key("description", &ESGRating::description));
};

struct Portfolio {
    std::string id;
    std::optional<std::string> ownerId;
    std::optional<std::string> number;
    std::optional<std::string> numberSort;
    std::optional<Amount> valuation;
    std::optional<Date> valuationDate;
    std::optional<Date> minimumValuationDate;
    std::optional<Decimal> performancePercent; // as sent, not scaled
    std::optional<std::string> description;
    std::optional<bool> consistent;
    std::optional<ESGRating> esgRating;
    SanityValue sanityValue = SanityValue::dataComplete;

    friend bool operator==(const Portfolio&, const Portfolio&) = default;

    static constexpr auto codingKeys = json::keys(
        json::key("id", &Portfolio::id), json::key("ownerId", &Portfolio::ownerId),
        json::key("number", &Portfolio::number), json::key("numberSort", &Portfolio::numberSort),
        json::key("valuation", &Portfolio::valuation), json::key("valuationDate", &Portfolio::valuationDate),
        json::key("minimumValuationDate", &Portfolio::minimumValuationDate),
        json::key("performancePercent", &Portfolio::performancePercent),
        json::key("description", &Portfolio::description), json::key("consistent", &Portfolio::consistent),
        json::key("esgRating", &Portfolio::esgRating), json::key("sanityValue", &Portfolio::sanityValue));
};

struct PositionsCount {
    Decimal stock;
    Decimal scheduledStock;

    static constexpr auto codingKeys =
        json::keys(json::key("stock", &PositionsCount::stock),
                   json::key("scheduledStock", &PositionsCount::scheduledStock));
};

} // namespace hvk

template <> struct std::hash<hvk::ESGRating> {
    std::size_t operator()(const hvk::ESGRating& rating) const noexcept {
        return hvk::Hasher().combine(rating.value).combine(rating.description).finalize();
    }
};

template <> struct std::hash<hvk::Portfolio> {
    /// All twelve properties in order, each optional one after its present-or-absent marker.
    std::size_t operator()(const hvk::Portfolio& portfolio) const noexcept;
};
