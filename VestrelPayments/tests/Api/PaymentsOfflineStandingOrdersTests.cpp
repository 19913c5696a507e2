// The demo bank's standing orders offline: an order set up is listed as active with what its body
// says (an account transfer titled as one), a saved pause makes an order paused and a save without one active
// again, a deleted order is terminated, an order's details carry its own ids, and each client over its own
// bundle starts from the shipped list.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelPayments/Api/VeslApiPayments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace hvk {
namespace {

const Date ledgerDay = Date::fromTimeIntervalSince1970(1797465600); // 17 Dec 2026, 00:00 UTC

VeslOfflineMocksPayments freshDemoBank() {
    return VeslOfflineMocksPayments(std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"),
                                    VeslOfflineMocksPayments::paymentsBundle());
}

StandingOrderRequestBody monthlyRent(std::optional<Date> pausedFrom = std::nullopt) {
    DomesticPaymentRequestBody payment{
        .paymentType = PaymentType::domestic,
        .bankClearingNumber = 9000,
        .basePaymentData = {.amount = Amount(Decimal::parse("300.00").value(), "CHF"),
                            .debitAccountId = "VST-0835-000100471002"},
        .beneficiaryAccount = "CH9300762011623852957",
        .beneficiaryAddress = {"Anna Muster", "Bahnhofstrasse", "3", "8001", "Zurich", "CH"}};
    return StandingOrderRequestBody::domestic{
        {PaymentType::domestic,
         payment,
         {.eventFrequency = EventFrequency::monthly,
          .baseStandingOrderData = {.eventRangeBeginDate = ledgerDay,
                                    .eventRangeEndPreference = ExecutionEnd::indefinitely,
                                    .eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::before,
                                    .suspensionRangeBeginDate = pausedFrom},
          .eventFrequencyPreference = "1"}}};
}

std::optional<StandingOrderSummary> listed(const VeslOfflineMocksPayments& bank,
                                           const std::string& paymentId) {
    const auto answer = resttest::await(bank.getStandingOrders());
    EXPECT_FALSE(answer.error);
    if (answer.values.empty())
        return std::nullopt;
    const auto& orders = answer.values.front().standingOrders;
    const auto found =
        std::ranges::find_if(orders, [&](const auto& order) { return order.paymentId == paymentId; });
    if (found == orders.end())
        return std::nullopt;
    return *found;
}

TEST(PaymentsOfflineStandingOrders, TheListShowsWhatWasSetUpPausedAndDeleted) {
    const auto bank = freshDemoBank();
    const auto submitted = resttest::await(bank.submitStandingOrder(monthlyRent()));
    ASSERT_EQ(submitted.values.size(), 1u);
    const auto ids = PaymentIdentifier{submitted.values[0].paymentId.value_or(""),
                                       submitted.values[0].orderId.value_or("")};
    EXPECT_NE(ids.id, "PAY-000052") << "each order set up has ids of its own";
    const auto added = listed(bank, ids.id);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->orderId, ids.orderId);
    EXPECT_EQ(added->paymentState.id, 40);
    EXPECT_EQ(added->executionDate, ledgerDay);
    EXPECT_EQ(added->amount, Amount(Decimal::parse("300.00").value(), "CHF"));
    EXPECT_EQ(added->debitAccountId, "VST-0835-000100471002");
    EXPECT_EQ(added->beneficiaryAddress,
              (std::vector<std::string>{"Anna Muster", "Bahnhofstrasse 3", "8001 Zurich"}));

    const AccountTransferRequestBody transfer{
        .paymentType = PaymentType::accountTransfer,
        .basePaymentData = {.amount = Amount(Decimal::parse("50").value(), "CHF"),
                            .debitAccountId = "VST-0835-000100471001"},
        .beneficiaryAccountId = "VST-0835-000100471002"};
    const auto saving = resttest::await(bank.submitStandingOrder(StandingOrderRequestBody::accountTransfer{
        {PaymentType::accountTransfer, transfer,
         monthlyRent().as<StandingOrderRequestBody::domestic>()->body.standingOrderData}}));
    ASSERT_EQ(saving.values.size(), 1u);
    const auto savingId = saving.values[0].paymentId.value_or("");
    EXPECT_NE(savingId, ids.id);
    EXPECT_EQ(listed(bank, savingId)->beneficiaryAddress,
              std::vector<std::string>{L10n::payment_module_account_transfer()})
        << "an account transfer names no one: its row says what it is";

    const PaymentIdentifier shipped{"PAY-000040", "ORG-000040"};
    struct Step {
        std::optional<Date> pausedFrom;
        std::int64_t state;
    };
    for (const auto& step : {Step{ledgerDay, 901}, Step{std::nullopt, 40}}) {
        ASSERT_EQ(resttest::await(bank.updateStandingOrder(StandingOrderUpdateRequestBody(
                                      PaymentType::domestic, monthlyRent(step.pausedFrom), shipped)))
                      .values.size(),
                  1u);
        EXPECT_EQ(listed(bank, shipped.id)->paymentState.id, step.state);
        EXPECT_EQ(
            resttest::await(bank.getStandingOrder(shipped.id, shipped.orderId)).values.at(0).paymentState.id,
            step.state);
    }

    ASSERT_EQ(resttest::await(bank.deleteStandingOrder(ids.id, ids.orderId)).values.size(), 1u);
    EXPECT_EQ(listed(bank, ids.id)->paymentState, (PaymentState{900, "TERMINATED"}));
    const auto details = resttest::await(bank.getStandingOrder(ids.id, ids.orderId)).values.at(0);
    EXPECT_EQ(details.paymentId, ids.id);
    EXPECT_EQ(details.orderId, ids.orderId);
    EXPECT_EQ(details.amount, Amount(Decimal::parse("300.00").value(), "CHF"));

    const auto another = freshDemoBank();
    EXPECT_FALSE(listed(another, ids.id));
    EXPECT_EQ(listed(another, shipped.id)->paymentState.id, 40);
}

TEST(PaymentsOfflineStandingOrders, TheShippedListHasEveryGroupOfTheScreen) {
    const auto answer = resttest::await(freshDemoBank().getStandingOrders());
    ASSERT_EQ(answer.values.size(), 1u);
    std::set<std::int64_t> states;
    bool undatedActive = false, foreignCurrency = false;
    for (const auto& order : answer.values[0].standingOrders) {
        states.insert(order.paymentState.id);
        undatedActive = undatedActive || (order.paymentState.id == 40 && !order.executionDate);
        foreignCurrency = foreignCurrency || (order.amount && order.amount->currency != "CHF");
    }
    for (const std::int64_t state : {40, 31, 20, 901, 900})
        EXPECT_TRUE(states.contains(state)) << state;
    EXPECT_TRUE(undatedActive);
    EXPECT_TRUE(foreignCurrency);
}

} // namespace
} // namespace hvk
