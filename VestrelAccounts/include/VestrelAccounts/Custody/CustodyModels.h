#pragma once
// The custody answers (positions, account details, asset trends), the position filter of the
// custody calls and the parameters of the custody chart requests.
#include "VestrelAccounts/Custody/Position.h"
#include "VestrelAccounts/Models/CustodyPerformance.h"
#include "VestrelCore/Models/ChartPeriod.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

/// The position filter, sent as the query item "filter"; not a JSON type.
enum class Stock { all, included, excluded };

/// "ALL_STOCK", "WITH_STOCK", "ZERO_STOCK".
std::string_view rawValue(Stock stock);
/// Exactly one of the three raw values (case-sensitive), else none.
std::optional<Stock> stockFromRawValue(std::string_view text);

struct AccountPositionsResponse {
    std::vector<Position> accountPositions;

    friend bool operator==(const AccountPositionsResponse&, const AccountPositionsResponse&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("accountPositions", &AccountPositionsResponse::accountPositions));
};

struct CustodyAccountDetailsResponse {
    Decimal performance;
    PerformanceResponse newPerformance;
    std::vector<Position> positions; // in the answer's order

    friend bool operator==(const CustodyAccountDetailsResponse&,
                           const CustodyAccountDetailsResponse&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("performance", &CustodyAccountDetailsResponse::performance),
                   json::key("newPerformance", &CustodyAccountDetailsResponse::newPerformance),
                   json::key("positions", &CustodyAccountDetailsResponse::positions));
};

/// Every field required; the series stays in the answer's order.
struct AssetTrendsResponse {
    struct TimeSeries {
        std::string id;
        Decimal balance; // the asset value at `date`, without currency
        Date date;

        friend bool operator==(const TimeSeries&, const TimeSeries&) = default;

        static constexpr auto codingKeys =
            json::keys(json::key("id", &TimeSeries::id), json::key("balance", &TimeSeries::balance),
                       json::key("date", &TimeSeries::date));
    };

    Date startDate;
    Date endDate;
    std::vector<TimeSeries> timeSeries;

    friend bool operator==(const AssetTrendsResponse&, const AssetTrendsResponse&) = default;

    static constexpr auto codingKeys = json::keys(json::key("startDate", &AssetTrendsResponse::startDate),
                                                  json::key("endDate", &AssetTrendsResponse::endDate),
                                                  json::key("timeSeries", &AssetTrendsResponse::timeSeries));
};

struct CustodyAccountAssetTrendsRequestParameters {
    std::string accountId;
    AssetTrendsRequest::Duration duration{};

    friend bool operator==(const CustodyAccountAssetTrendsRequestParameters&,
                           const CustodyAccountAssetTrendsRequestParameters&) = default;
};

/// With a start date the call asks by start date and ignores the duration.
struct AccountPerformanceRequestParameters {
    std::string accountId;
    std::optional<AssetTrendsRequest::Duration> duration;
    std::optional<Date> startDate;

    friend bool operator==(const AccountPerformanceRequestParameters&,
                           const AccountPerformanceRequestParameters&) = default;
};

struct PositionAssetTrendsRequestParameters {
    std::string custodyAccountId;
    std::string positionId;
    AssetTrendsRequest::Duration duration{};

    friend bool operator==(const PositionAssetTrendsRequestParameters&,
                           const PositionAssetTrendsRequestParameters&) = default;
};

struct PositionPerformanceRequestParameters {
    std::string custodyAccountId;
    std::string positionId;
    AssetTrendsRequest::Duration duration{};
    std::optional<Date> startDate;

    friend bool operator==(const PositionPerformanceRequestParameters&,
                           const PositionPerformanceRequestParameters&) = default;
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::Stock> {
    using enum hvk::Stock;
    static constexpr std::array cases{std::pair{all, std::string_view("ALL_STOCK")},
                                      std::pair{included, std::string_view("WITH_STOCK")},
                                      std::pair{excluded, std::string_view("ZERO_STOCK")}};
};
