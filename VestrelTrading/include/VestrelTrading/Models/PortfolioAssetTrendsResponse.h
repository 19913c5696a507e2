#pragma once
// The performance time series of one portfolio from a start date. The points keep the order the
// back-end sends; nothing sorts or removes duplicates. The answer-level absolute performance is a
// double as the back-end's model has it; the point-level one is an exact decimal.
#include "VestrelCore/Models/SanityValue.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/CodingKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct PortfolioAssetTrendsResponse {
    struct Datum {
        std::string id;
        Date date;
        Decimal performance; // relative, the value the chart plots as a percentage
        std::optional<Decimal> performanceAbsolute;

        friend bool operator==(const Datum&, const Datum&) = default;

        static constexpr auto codingKeys =
            json::keys(json::key("id", &Datum::id), json::key("date", &Datum::date),
                       json::key("performance", &Datum::performance),
                       json::key("performanceAbsolute", &Datum::performanceAbsolute));
    };

    std::vector<Datum> timeSeries;
    std::optional<Date> startDate;
    std::optional<Date> endDate;
    SanityValue sanityValue = SanityValue::dataComplete;
    std::optional<double> performanceAbsolute;

    friend bool operator==(const PortfolioAssetTrendsResponse&,
                           const PortfolioAssetTrendsResponse&) = default;

    using R = PortfolioAssetTrendsResponse;
    static constexpr auto codingKeys =
        json::keys(json::key("timeSeries", &R::timeSeries), json::key("startDate", &R::startDate),
                   json::key("endDate", &R::endDate), json::key("sanityValue", &R::sanityValue),
                   json::key("performanceAbsolute", &R::performanceAbsolute));
};

} // namespace hvk
