// The demo's asset trends by chart period: each period is the tail of the five daily years that
// it covers, from its own start date, and every one ends on the demo day at the holding's value.
#include "AccountsTestCoding.h"
#include "VestrelAccounts/Api/VeslOfflineMocksAccounts.h"
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelAccounts/Models/CustodyPerformance.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace hvk {
namespace {

using accounts_testing::at;
using Duration = AssetTrendsRequest::Duration;

// One chart period and what its answer must satisfy. Both size limits are inclusive. The first
// entry may fall after earliestStart, since only an earlier one fails.
struct PeriodCase {
    Duration duration;
    const char* earliestStart; // no entry before it
    std::size_t minimum, maximum;
};

// The max row has equal limits, so it fixes the full series at exactly 1300 entries, or 260 for
// each of five years. The other rows allow a spread of five or fewer entries.
const PeriodCase periods[] = {
    {Duration::oneMonth, "2026-11-17T00:00:00Z", 20, 23},
    {Duration::threeMonths, "2026-09-17T00:00:00Z", 62, 67},
    {Duration::yearToDate, "2026-01-01T00:00:00Z", 248, 253},
    {Duration::oneYear, "2025-12-17T00:00:00Z", 258, 263},
    {Duration::max, "2021-12-17T00:00:00Z", 1300, 1300},
};

// Takes the request as a function so that accounts and positions share the same checks. The max
// answer is fetched first as the reference. The ASSERT macros return from this function only,
// which is why it returns void, and a failing period also ends the loop for those after it.
void expectPeriodsCutFrom(const std::function<AnyPublisher<AssetTrendsResponse, Error>(Duration)>& ask,
                          const Decimal& endValue) {
    const auto whole = resttest::await(ask(Duration::max));
    ASSERT_FALSE(whole.error) << whole.error->description();
    ASSERT_EQ(whole.values.size(), 1u);
    const auto& all = whole.values[0].timeSeries;
    for (const auto& c : periods) {
        const auto outcome = resttest::await(ask(c.duration));
        ASSERT_FALSE(outcome.error) << outcome.error->description();
        ASSERT_EQ(outcome.values.size(), 1u);
        const auto& answer = outcome.values[0];
        const auto& series = answer.timeSeries;
        ASSERT_GE(series.size(), c.minimum) << static_cast<int>(c.duration);
        ASSERT_LE(series.size(), c.maximum) << static_cast<int>(c.duration);
        EXPECT_EQ(answer.startDate, series.front().date) << "the period starts with its first day";
        EXPECT_FALSE(series.front().date < at(c.earliestStart));
        EXPECT_EQ(series.back().balance, endValue) << "every period ends at today's value";
        // With 1300 entries in all and 22 in the period, the comparison starts at index 1278 and
        // runs to the end, so dates and balances must agree entry by entry.
        EXPECT_TRUE(
            std::equal(series.begin(), series.end(), all.end() - static_cast<std::ptrdiff_t>(series.size())))
            << "the tail of the five years";
        // Looks at the entry just before the tail, index 1277 in that example, which must lie
        // before the period. The max answer has no such entry, so the size test skips it. Year to
        // date passes whatever that date is.
        if (series.size() < all.size())
            EXPECT_TRUE(all[all.size() - series.size() - 1].date < at(c.earliestStart) ||
                        c.duration == Duration::yearToDate)
                << "nothing of the period is left out";
    }
}

TEST(OfflineAssetTrends, EachPeriodOfTheCustodyAccountIsTheTailItCoversEndingAtItsValuation) {
    const VeslOfflineMocksAccounts client(
        std::make_shared<resttest::TestServerConfig>("https://offline.example"));
    const auto performance =
        resttest::await(client.getCustodyAccountPerformance({"VST-0835-000100471501", {}, {}}));
    // Guards the index into values below.
    ASSERT_EQ(performance.values.size(), 1u);
    // The expected end value comes from the performance answer, so this also ties two separate
    // requests to the same figure.
    expectPeriodsCutFrom(
        [&](Duration d) { return client.getCustodyAccountAssetTrends("VST-0835-000100471501", d); },
        performance.values[0].newPerformance.valuation.value);
}

TEST(OfflineAssetTrends, EachPeriodOfAPositionIsTheTailItCoversEndingAtItsValue) {
    const VeslOfflineMocksAccounts client(
        std::make_shared<resttest::TestServerConfig>("https://offline.example"));
    const auto performance = resttest::await(
        client.getPositionPerformance({"VST-0835-000100471501", "POS-100471501-01", Duration::max, {}}));
    ASSERT_EQ(performance.values.size(), 1u);
    expectPeriodsCutFrom(
        [&](Duration d) {
            // Only the duration varies, while the account and position stay those of the
            // performance request above.
            return client.getPositionAssetTrends({"VST-0835-000100471501", "POS-100471501-01", d});
        },
        performance.values[0].valuation.value);
}

} // namespace
} // namespace hvk
