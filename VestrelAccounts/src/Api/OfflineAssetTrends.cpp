/*
 * Cuts a stored trend down to one chart period: periodStart works out the lower bound, and
 * offlineAssetTrends copies the entries from there on.
 */
#include "OfflineAssetTrends.h"

#include "foundation/Calendar.h"

#include <optional>

namespace hvk {

namespace {

// Returns nullopt when there is no lower bound, which makes the caller hand back the whole series.
std::optional<Date> periodStart(const AssetTrendsResponse& file, AssetTrendsRequest::Duration duration) {
    static const Calendar calendar = Calendar::utc();
    // Periods count from the stored end, not from today, so the result does not shift as time
    // passes.
    const Date end = file.endDate;
    switch (duration) {
    // An end of 15 March 2024 gives 1 January 2024, 00:00 UTC.
    case AssetTrendsRequest::Duration::yearToDate: {
        DateComponents first;
        first.year = calendar.component(CalendarComponent::year, end);
        first.month = 1;
        first.day = 1;
        first.hour = 0;
        first.minute = 0;
        first.second = 0;
        return calendar.date(first);
    }
    case AssetTrendsRequest::Duration::oneMonth:
        return calendar.date(CalendarComponent::month, -1, end);
    case AssetTrendsRequest::Duration::threeMonths:
        return calendar.date(CalendarComponent::month, -3, end);
    case AssetTrendsRequest::Duration::oneYear:
        return calendar.date(CalendarComponent::year, -1, end);
    case AssetTrendsRequest::Duration::max:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

AssetTrendsResponse offlineAssetTrends(const AssetTrendsResponse& file,
                                       AssetTrendsRequest::Duration duration) {
    const auto start = periodStart(file, duration);
    if (!start)
        return file;
    AssetTrendsResponse answer;
    answer.endDate = file.endDate;
    // An entry dated exactly at the start is kept.
    for (const auto& entry : file.timeSeries)
        if (!(entry.date < *start))
            answer.timeSeries.push_back(entry);
    answer.startDate = answer.timeSeries.empty() ? *start : answer.timeSeries.front().date;
    return answer;
}

} // namespace hvk
