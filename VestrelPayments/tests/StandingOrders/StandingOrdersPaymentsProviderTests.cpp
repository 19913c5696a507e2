// The standing-orders list's grouping: active ones by month of execution, then the undated, then
// every paused one whatever its date; terminated ones by month, then the undated; other states in
// neither list; nothing before the first answer.
#include "VestrelPayments/StandingOrders/StandingOrdersPaymentsProvider.h"
#include "VestrelPayments/tests/Api/PaymentsTestDoubles.h"
#include "VestrelPayments/tests/PickerTestEnvironment.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Calendar.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::standingorderslisttest {
namespace {

// Feeds the provider a fixed back-end answer and compares the groups it publishes, reduced to
// payment ids. Results arrive through the TestScheduler, so each reload() is followed by run()
// before the lists are read. The helper here makes one summary from an id, a state code and an
// optional month; a dated order falls on the 15th of that month in 2027.
StandingOrderSummary order(const std::string& id, std::int64_t state, std::optional<int> month) {
    PaymentSummary payment;
    payment.paymentId = id;
    payment.orderId = "O-" + id;
    payment.paymentState = PaymentState{state, "state"};
    if (month)
        payment.executionDate = *Calendar::current().date(DateComponents{.year = 2027, .month = *month, .day = 15});
    return StandingOrderSummary(payment, {});
}

// Answers with whatever the field holds when the request is made, so a test can swap the orders
// between two reloads.
struct ListBackEnd : paymentstest::UnexpectedPayments {
    StandingOrdersSummaryResponse answer;
    AnyPublisher<StandingOrdersSummaryResponse, Error> getStandingOrders() const override {
        return Just(answer).setFailureType<Error>();
    }
};

// Keeps the order of groups and of items. An empty group becomes an empty inner list and is not
// dropped, which lets the tests tell an empty group from an absent one.
std::vector<std::vector<std::string>> ids(const StandingOrdersPaymentsProvider::Groups& groups) {
    std::vector<std::vector<std::string>> result;
    for (const auto& group : groups) {
        result.emplace_back();
        for (const auto& item : group)
            result.back().push_back(item.paymentId);
    }
    return result;
}

using Ids = std::vector<std::vector<std::string>>;

TEST(StandingOrdersList, GroupsActivePausedAndTerminatedOrders) {
    paymentstest::PickerTestEnvironment environment;
    auto backEnd = std::make_shared<ListBackEnd>();
    // The months arrive unsorted, so keeping the order of arrival would fail. Neighbouring state
    // codes can differ: 31 is expected among the active orders, while 32, 280 and 910 are expected
    // in neither list.
    backEnd->answer.standingOrders = {
        order("paused-dated", 901, 1), order("march", 40, 3),      order("undated", 25, std::nullopt),
        order("january", 31, 1),       order("ended", 900, 2),     order("ended-undated", 900, std::nullopt),
        order("reversed", 910, 1),     order("planned", 32, 1),    order("also-march", 20, 3),
        order("paused", 901, std::nullopt), order("waiting", 30, std::nullopt), order("other", 280, 4),
    };
    auto ui = std::make_shared<TestScheduler>();
    auto provider = StandingOrdersPaymentsProvider::make(backEnd, ui);
    // Before the first answer there are no groups at all, not even the empty ones that appear
    // after a load.
    EXPECT_TRUE(provider->activeStandingOrders().empty());
    EXPECT_TRUE(provider->terminatedStandingOrders().empty());

    provider->reload();
    ui->run();
    // Orders of one month share a group, here in the order of the answer: march comes before
    // also-march.
    EXPECT_EQ(ids(provider->activeStandingOrders()),
              (Ids{{"january"}, {"march", "also-march"}, {"undated", "waiting"}, {"paused-dated", "paused"}}));
    EXPECT_EQ(ids(provider->terminatedStandingOrders()), (Ids{{"ended"}, {"ended-undated"}}));

    // The dateless and the paused group are there even when empty.
    backEnd->answer.standingOrders = {order("only", 40, 6)};
    provider->reload();
    ui->run();
    EXPECT_EQ(ids(provider->activeStandingOrders()), (Ids{{"only"}, {}, {}}));
    // The terminated list has no paused group, so with nothing terminated one empty group for the
    // undated orders is left. Ids{{}} means that one empty group, not an empty list.
    EXPECT_EQ(ids(provider->terminatedStandingOrders()), (Ids{{}}));
}

} // namespace
} // namespace hvk::standingorderslisttest
