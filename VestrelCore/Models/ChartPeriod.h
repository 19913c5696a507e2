#pragma once
// `ChartPeriod`: the period a chart picker offers, labelled "YTD", "1M", "3M", "1Y", "5Y", with
// the first day of the period. `AssetTrendsRequest`: the back-end's own spellings of the period
// ("M1", unit first) and of the spacing of data points, sent as query values.
#include "foundation/Date.h"
#include "json/CodingKeys.h"

#include <array>
#include <string_view>
#include <utility>

namespace hvk {

enum class ChartPeriod { yearToDate, oneMonth, threeMonths, oneYear, maximum };

/// The picker's segments, in order.
inline constexpr std::array allChartPeriods{ChartPeriod::yearToDate, ChartPeriod::oneMonth,
                                            ChartPeriod::threeMonths, ChartPeriod::oneYear,
                                            ChartPeriod::maximum};

constexpr bool isMaximum(ChartPeriod period) {
    return period == ChartPeriod::maximum;
}

/// Midnight UTC of the day on which the period ending at `end` begins.
Date startDate(ChartPeriod period, Date endingAt);

struct AssetTrendsRequest {
    AssetTrendsRequest() = delete;

    enum class Duration { yearToDate, oneMonth, threeMonths, oneYear, max };
    enum class Periodicity { day, week, month, quarter, year };
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::ChartPeriod> {
    using enum hvk::ChartPeriod;
    static constexpr std::array cases{
        std::pair{yearToDate, std::string_view("YTD")}, std::pair{oneMonth, std::string_view("1M")},
        std::pair{threeMonths, std::string_view("3M")}, std::pair{oneYear, std::string_view("1Y")},
        std::pair{maximum, std::string_view("5Y")}};
};

template <> struct hvk::json::RawValues<hvk::AssetTrendsRequest::Duration> {
    using enum hvk::AssetTrendsRequest::Duration;
    static constexpr std::array cases{
        std::pair{yearToDate, std::string_view("YTD")}, std::pair{oneMonth, std::string_view("M1")},
        std::pair{threeMonths, std::string_view("M3")}, std::pair{oneYear, std::string_view("Y1")},
        std::pair{max, std::string_view("Y5")}};
};

template <> struct hvk::json::RawValues<hvk::AssetTrendsRequest::Periodicity> {
    using enum hvk::AssetTrendsRequest::Periodicity;
    static constexpr std::array cases{
        std::pair{day, std::string_view("DAY")}, std::pair{week, std::string_view("WEEK")},
        std::pair{month, std::string_view("MONTH")}, std::pair{quarter, std::string_view("QUARTER")},
        std::pair{year, std::string_view("YEAR")}};
};
