/*
 * Checks the first day of each chart period and the texts that stand for periods, durations and
 * periodicities. The start is found by stepping back from a given end on the UTC calendar and
 * dropping the time of day, whatever zone the device is set to. Picker labels and back-end
 * spellings belong to separate enums that write the same span differently, so the tests also make
 * sure that one enum does not accept the other's text.
 */
#include "VestrelCore/Models/ChartPeriod.h"

#include "foundation/ISO8601DateFormatter.h"
#include "foundation/TimeZone.h"

#include <gtest/gtest.h>

#include "ModelsTestSupport.h"

#include <string>

namespace hvk {
namespace {

using fixtures::at;

// Turns a date into text so that a failed comparison shows both instants in readable form.
std::string iso(Date date) {
    return ISO8601DateFormatter().string(date);
}

// A day missing from the target month falls back to that month's last day: one month before 31
// March is 28 February in 2023 and 29 February in 2024. The maximum period is five years, so 29
// February 2024 leads to 28 February 2019. Year to date has a special case at exactly midnight on
// 1 January, where it reaches back to the previous 1 January instead of giving a span of no
// length; one second later it starts on the same day.
TEST(ChartPeriod, StartDateIsMidnightUtcOfThePeriodsFirstDay) {
    struct Case {
        ChartPeriod period;
        const char* end;
        const char* start;
    };
    const Case cases[] = {
        {ChartPeriod::oneMonth, "2023-03-31T15:30:00Z", "2023-02-28T00:00:00Z"},
        {ChartPeriod::oneMonth, "2023-03-01T00:00:00Z", "2023-02-01T00:00:00Z"},
        {ChartPeriod::oneMonth, "2024-03-31T23:59:59Z", "2024-02-29T00:00:00Z"},
        {ChartPeriod::threeMonths, "2023-05-31T08:00:00Z", "2023-02-28T00:00:00Z"},
        {ChartPeriod::threeMonths, "2023-02-15T08:00:00Z", "2022-11-15T00:00:00Z"},
        {ChartPeriod::oneYear, "2024-02-29T12:00:00Z", "2023-02-28T00:00:00Z"},
        {ChartPeriod::maximum, "2024-02-29T12:00:00Z", "2019-02-28T00:00:00Z"},
        {ChartPeriod::maximum, "2023-07-04T01:00:00Z", "2018-07-04T00:00:00Z"},
        {ChartPeriod::yearToDate, "2023-08-15T10:00:00Z", "2023-01-01T00:00:00Z"},
        {ChartPeriod::yearToDate, "2023-01-01T00:00:00Z", "2022-01-01T00:00:00Z"},
        {ChartPeriod::yearToDate, "2023-01-01T00:00:01Z", "2023-01-01T00:00:00Z"},
        {ChartPeriod::yearToDate, "2023-12-31T23:59:59Z", "2023-01-01T00:00:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        EXPECT_EQ(iso(startDate(c.period, at(c.end))), c.start);
    }
}

TEST(ChartPeriod, CountsInUtcWhateverTheDeviceZone) {
    // Changes the zone for the whole process, so the last line of the test has to undo it or later
    // tests would inherit it.
    TimeZone::setCurrent(TimeZone::named("Pacific/Auckland"));
    // 11:00 in Auckland on 1 April is still 31 March in UTC.
    const Date end = at("2023-03-31T22:00:00Z");
    // Counting on the Auckland calendar would step back from 1 April and give 1 March.
    EXPECT_EQ(iso(startDate(ChartPeriod::oneMonth, end)), "2023-02-28T00:00:00Z");
    EXPECT_EQ(iso(startDate(ChartPeriod::yearToDate, end)), "2023-01-01T00:00:00Z");
    TimeZone::setCurrent(std::nullopt);
}

TEST(ChartPeriod, PickerLabelsAndBackEndSpellingsAreDistinct) {
    // Joining the labels into one string checks their spelling, their number and the order of the
    // list together.
    std::string labels;
    for (ChartPeriod period : allChartPeriods)
        labels += std::string(json::rawValue(period)) + " ";
    EXPECT_EQ(labels, "YTD 1M 3M 1Y 5Y ");
    for (ChartPeriod period : allChartPeriods)
        EXPECT_EQ(isMaximum(period), period == ChartPeriod::maximum);

    using Duration = AssetTrendsRequest::Duration;
    using Periodicity = AssetTrendsRequest::Periodicity;
    // The same five years are 5Y in the picker and Y5 for the back end. Each enum has to reject
    // the other's form, so that a label passed on by mistake yields nothing instead of a duration.
    EXPECT_EQ(json::enumFromRawValue<ChartPeriod>("5Y"), ChartPeriod::maximum);
    EXPECT_EQ(json::enumFromRawValue<ChartPeriod>("Y5"), std::nullopt);
    EXPECT_EQ(json::enumFromRawValue<Duration>("Y5"), Duration::max);
    EXPECT_EQ(json::enumFromRawValue<Duration>("5Y"), std::nullopt);
    EXPECT_EQ(json::enumFromRawValue<Duration>("YTD"), Duration::yearToDate);
    const std::pair<Duration, const char*> durations[] = {{Duration::yearToDate, "YTD"},
                                                          {Duration::oneMonth, "M1"},
                                                          {Duration::threeMonths, "M3"},
                                                          {Duration::oneYear, "Y1"},
                                                          {Duration::max, "Y5"}};
    for (const auto& [duration, raw] : durations)
        EXPECT_EQ(json::rawValue(duration), raw);
    const std::pair<Periodicity, const char*> periodicities[] = {{Periodicity::day, "DAY"},
                                                                 {Periodicity::week, "WEEK"},
                                                                 {Periodicity::month, "MONTH"},
                                                                 {Periodicity::quarter, "QUARTER"},
                                                                 {Periodicity::year, "YEAR"}};
    for (const auto& [periodicity, raw] : periodicities) {
        EXPECT_EQ(json::rawValue(periodicity), raw);
        EXPECT_EQ(json::enumFromRawValue<Periodicity>(raw), periodicity);
    }
    // Matching is exact and case-sensitive; a text that fits no case gives nullopt rather than a
    // default.
    for (const char* text : {"Quarter", "quarter", "1m", "ytd", ""}) {
        EXPECT_EQ(json::enumFromRawValue<Periodicity>(text), std::nullopt) << text;
        EXPECT_EQ(json::enumFromRawValue<ChartPeriod>(text), std::nullopt) << text;
        EXPECT_EQ(json::enumFromRawValue<Duration>(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace hvk
