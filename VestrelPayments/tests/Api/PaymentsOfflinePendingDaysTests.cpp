// The demo bank's shipped planned payments on the device's day: on any day the list plans none
// before it, keeps the shipped order and spacing, and the details, the order to cancel and the
// search hits of those payments name the days the list gives them. The same for the payments
// waiting for approval, their details and the answer to their approval, and the standing order
// waiting for approval.
#include "OfflineTestScopes.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "foundation/Bundle.h"
#include "foundation/Calendar.h"
#include "foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

Date pendingDay(int year, int month, int day) {
    return *Calendar::utc().date(DateComponents{.year = year, .month = month, .day = day});
}

VeslOfflineMocksPayments pendingBank(Date today) {
    return VeslOfflineMocksPayments(std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"),
                                    VeslOfflineMocksPayments::paymentsBundle(), [today] { return today; });
}

/// The planned rows by payment id, each with its day.
template <class List> std::map<std::string, Date> plannedDays(const List& list) {
    std::map<std::string, Date> days;
    for (const auto& row : list.payments)
        if (row.executionDate)
            days.emplace(row.paymentId, *row.executionDate);
    return days;
}

/// The ids in the order of their days.
std::vector<std::string> byDay(const std::map<std::string, Date>& days) {
    std::vector<std::pair<Date, std::string>> rows;
    for (const auto& [id, day] : days)
        rows.emplace_back(day, id);
    std::ranges::sort(rows);
    std::vector<std::string> ids;
    for (const auto& row : rows)
        ids.push_back(row.second);
    return ids;
}

int daysBetween(Date from, Date to) { return Calendar::utc().difference(CalendarComponent::day, from, to); }

TEST(PaymentsOfflinePendingDays, ThePlannedPaymentsAreNeverBeforeTheDevicesDayAndAgreeEverywhere) {
    const offline_test::UTCDays gmt;
    // The shipped list as made: its earliest planned day is 18 December 2026.
    const auto shipped = plannedDays(resttest::await(pendingBank(pendingDay(2026, 12, 1)).getPendingPayments()).values.at(0));
    ASSERT_EQ(shipped.size(), 4u);
    const auto shippedOrder = byDay(shipped);
    const Date shippedEarliest = shipped.at(shippedOrder.front());
    ASSERT_EQ(shippedEarliest, pendingDay(2026, 12, 18));
    // The payments to approve as made: the earliest on 21 December 2026.
    const auto shippedToApprove =
        plannedDays(resttest::await(pendingBank(pendingDay(2026, 12, 1)).getPaymentsToApprove("", "")).values.at(0));
    ASSERT_EQ(shippedToApprove.size(), 2u);
    const auto shippedToApproveOrder = byDay(shippedToApprove);
    const Date shippedToApproveEarliest = shippedToApprove.at(shippedToApproveOrder.front());
    ASSERT_EQ(shippedToApproveEarliest, pendingDay(2026, 12, 21));

    // The standing order to approve as made: its first day is 10 January 2027.
    const auto shippedOrders = resttest::await(pendingBank(pendingDay(2026, 12, 1)).getStandingOrdersToApprove("", ""));
    ASSERT_EQ(shippedOrders.values.size(), 1u);
    ASSERT_EQ(shippedOrders.values[0].standingOrders.size(), 1u);
    ASSERT_EQ(shippedOrders.values[0].standingOrders[0].executionDate, pendingDay(2027, 1, 10));

    struct Case {
        const char* name;
        Date today;
        Date earliest;          // the first planned day the list gives
        Date earliestToApprove; // the first day the payments to approve give
        Date standingOrder;     // the first day of the standing order to approve
    };
    for (const auto& c : {Case{"before the shipped days", pendingDay(2026, 12, 10), pendingDay(2026, 12, 18),
                               pendingDay(2026, 12, 21), pendingDay(2027, 1, 10)},
                          Case{"on the earliest", pendingDay(2026, 12, 18), pendingDay(2026, 12, 18),
                               pendingDay(2026, 12, 21), pendingDay(2027, 1, 10)},
                          Case{"between them", pendingDay(2026, 12, 29), pendingDay(2026, 12, 29),
                               pendingDay(2026, 12, 29), pendingDay(2027, 1, 10)},
                          Case{"late in the day", pendingDay(2026, 12, 29).addingTimeInterval(23 * 3600 + 59 * 60),
                               pendingDay(2026, 12, 29), pendingDay(2026, 12, 29), pendingDay(2027, 1, 10)},
                          Case{"on the standing order's day", pendingDay(2027, 1, 10), pendingDay(2027, 1, 10),
                               pendingDay(2027, 1, 10), pendingDay(2027, 1, 10)},
                          Case{"the day after the standing order's", pendingDay(2027, 1, 11).addingTimeInterval(8 * 3600),
                               pendingDay(2027, 1, 11), pendingDay(2027, 1, 11), pendingDay(2027, 1, 11)},
                          Case{"after all of them", pendingDay(2027, 3, 1), pendingDay(2027, 3, 1),
                               pendingDay(2027, 3, 1), pendingDay(2027, 3, 1)},
                          Case{"a year on", pendingDay(2028, 2, 29), pendingDay(2028, 2, 29),
                               pendingDay(2028, 2, 29), pendingDay(2028, 2, 29)}}) {
        const auto bank = pendingBank(c.today);
        const auto list = resttest::await(bank.getPendingPayments());
        ASSERT_EQ(list.values.size(), 1u) << c.name;
        const auto days = plannedDays(list.values[0]);
        ASSERT_EQ(days.size(), shipped.size()) << c.name;

        const Date startOfToday = Calendar::utc().startOfDay(c.today);
        for (const auto& [id, day] : days)
            EXPECT_GE(day, startOfToday) << c.name << ": " << id << " planned before the device's day";
        EXPECT_EQ(byDay(days), shippedOrder) << c.name;
        EXPECT_EQ(days.at(shippedOrder.front()), c.earliest) << c.name;
        for (const auto& id : shippedOrder)
            EXPECT_EQ(daysBetween(days.at(shippedOrder.front()), days.at(id)),
                      daysBetween(shippedEarliest, shipped.at(id)))
                << c.name << ": the spacing of " << id;

        // The payments with details of their own, on the list's day.
        for (const auto& [paymentId, orderId] : {std::pair{"PAY-000047", "ORG-000047"}, std::pair{"PAY-000046", "ORG-000045"}}) {
            const auto details = resttest::await(bank.getPayment(paymentId, orderId));
            ASSERT_EQ(details.values.size(), 1u) << c.name << " " << paymentId;
            EXPECT_EQ(details.values[0].paymentId, paymentId) << c.name;
            EXPECT_EQ(details.values[0].executionDate, days.at(paymentId)) << c.name << ": details of " << paymentId;
        }
        // The order of two to cancel carries the day of its first payment.
        const auto order = resttest::await(bank.getCancellablePayments("ORG-000045"));
        ASSERT_EQ(order.values.size(), 1u) << c.name;
        EXPECT_EQ(order.values[0].executionDate, days.at("PAY-000045")) << c.name << ": the order to cancel";
        // The search finds the same planned payments on the same days.
        const auto hits = resttest::await(bank.searchPayments(std::nullopt, PaymentStateType::pending));
        ASSERT_EQ(hits.values.size(), 1u) << c.name;
        ASSERT_FALSE(hits.values[0].payments.empty()) << c.name;
        for (const auto& hit : hits.values[0].payments) {
            ASSERT_TRUE(days.contains(hit.paymentId)) << c.name << ": " << hit.paymentId;
            EXPECT_EQ(hit.executionDate, days.at(hit.paymentId)) << c.name << ": the search hit " << hit.paymentId;
        }

        // The payments to approve: none before the device's day, in their order and spacing.
        const auto toApproveList = resttest::await(bank.getPaymentsToApprove("", ""));
        ASSERT_EQ(toApproveList.values.size(), 1u) << c.name;
        const auto toApprove = plannedDays(toApproveList.values[0]);
        ASSERT_EQ(toApprove.size(), shippedToApprove.size()) << c.name;
        for (const auto& [id, day] : toApprove)
            EXPECT_GE(day, startOfToday) << c.name << ": " << id << " to approve before the device's day";
        EXPECT_EQ(byDay(toApprove), shippedToApproveOrder) << c.name;
        EXPECT_EQ(toApprove.at(shippedToApproveOrder.front()), c.earliestToApprove) << c.name;
        for (const auto& id : shippedToApproveOrder)
            EXPECT_EQ(daysBetween(toApprove.at(shippedToApproveOrder.front()), toApprove.at(id)),
                      daysBetween(shippedToApproveEarliest, shippedToApprove.at(id)))
                << c.name << ": the spacing of " << id << " to approve";
        // Its details and the answer to its approval name the day of its row.
        const auto approvalDetails = resttest::await(bank.getPayment("PAY-000049", "ORG-000049"));
        ASSERT_EQ(approvalDetails.values.size(), 1u) << c.name;
        EXPECT_EQ(approvalDetails.values[0].paymentId, "PAY-000049") << c.name;
        EXPECT_EQ(approvalDetails.values[0].executionDate, toApprove.at("PAY-000049"))
            << c.name << ": details of the payment to approve";
        const auto approved = resttest::await(bank.approvePayments(AuthorisePaymentRequestBody({"PAY-000049", "ORG-000049"})));
        ASSERT_EQ(approved.values.size(), 1u) << c.name;
        ASSERT_EQ(approved.values[0].payments.size(), 1u) << c.name;
        EXPECT_EQ(approved.values[0].payments[0].paymentId, "PAY-000049") << c.name;
        EXPECT_EQ(approved.values[0].payments[0].executionDate, toApprove.at("PAY-000049"))
            << c.name << ": the approved payment";

        // The standing order to approve starts on the device's day at the earliest.
        const auto orders = resttest::await(bank.getStandingOrdersToApprove("", ""));
        ASSERT_EQ(orders.values.size(), 1u) << c.name;
        ASSERT_EQ(orders.values[0].standingOrders.size(), 1u) << c.name;
        EXPECT_EQ(orders.values[0].standingOrders[0].executionDate, c.standingOrder)
            << c.name << ": the standing order to approve";
    }
}

} // namespace
} // namespace hvk
