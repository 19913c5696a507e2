// The demo bank's standing orders offline: an order set up is listed as active with what its body
// says (an account transfer titled as one), a saved pause makes an order paused and a save without one active
// again, a deleted order is terminated, an order's details carry its own ids, and each client over its own
// bundle starts from the shipped list. An order opens as it was set up or saved, with the next execution
// its schedule gives, which the answer to the submission names too; the dates asked for follow the schedule.
#include "OfflineTestScopes.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "foundation/Calendar.h"
#include "foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace hvk {
namespace {

const Date ledgerDay = Date::fromTimeIntervalSince1970(1797465600); // 17 Dec 2026, 00:00 UTC

// Every call gives a client with a history of its own. The tests here all use the default clock,
// which stands still on ledgerDay, so the expected next executions do not depend on the day the
// tests run.
VeslOfflineMocksPayments freshDemoBank(std::function<Date()> now = [] { return ledgerDay; }) {
    return VeslOfflineMocksPayments(std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"),
                                    VeslOfflineMocksPayments::paymentsBundle(), std::move(now));
}

// An order on the 1st of each month, with no end. Its payment has no execution date, as the days
// come from the schedule alone: from 17 December 2026 the next 1st is 1 January 2027, a holiday,
// and the mode "before" moves it to 31 December. A day in pausedFrom makes it a paused order;
// without one the suspension stays unset.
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

// Asks the bank for its list on each call, so it shows the effect of whatever was submitted, saved
// or deleted just before. The row is returned as a copy, since the answer it was found in ends
// with this function. An empty answer and an unknown id both give nullopt, and an error is
// reported without ending the test.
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

// The steps build on each other with one bank: the order set up first is the one deleted near the
// end, and its ids are used throughout.
TEST(PaymentsOfflineStandingOrders, TheListShowsWhatWasSetUpPausedAndDeleted) {
    const offline_test::UTCDays utc;
    const auto bank = freshDemoBank();
    const auto submitted = resttest::await(bank.submitStandingOrder(monthlyRent()));
    ASSERT_EQ(submitted.values.size(), 1u);
    const auto ids = PaymentIdentifier{submitted.values[0].paymentId.value_or(""),
                                       submitted.values[0].orderId.value_or("")};
    EXPECT_NE(ids.id, "PAY-000052") << "each order set up has ids of its own";
    const auto added = listed(bank, ids.id);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->orderId, ids.orderId);
    // State 40 is an active order. Below, 901 stands for a paused one and 900 for one that was
    // deleted.
    EXPECT_EQ(added->paymentState.id, 40);
    EXPECT_EQ(added->executionDate, Date::fromTimeIntervalSince1970(1798675200))
        << "its first execution: 1 January is a holiday, so 31 December 2026";
    EXPECT_EQ(added->amount, Amount(Decimal::parse("300.00").value(), "CHF"));
    EXPECT_EQ(added->debitAccountId, "VST-0835-000100471002");
    EXPECT_EQ(added->beneficiaryAddress,
              (std::vector<std::string>{"Anna Muster", "Bahnhofstrasse 3", "8001 Zurich"}));

    // A transfer between two accounts of the customer has an account id where the domestic payment
    // has an address, so the list has no recipient lines to take from the body.
    const AccountTransferRequestBody transfer{
        .paymentType = PaymentType::accountTransfer,
        .basePaymentData = {.amount = Amount(Decimal::parse("50").value(), "CHF"),
                            .debitAccountId = "VST-0835-000100471001"},
        .beneficiaryAccountId = "VST-0835-000100471002"};
    // Borrows the schedule of monthlyRent, so the two orders differ in the kind of payment and not
    // in their days.
    const auto saving = resttest::await(bank.submitStandingOrder(StandingOrderRequestBody::accountTransfer{
        {PaymentType::accountTransfer, transfer,
         monthlyRent().as<StandingOrderRequestBody::domestic>()->body.standingOrderData}}));
    ASSERT_EQ(saving.values.size(), 1u);
    const auto savingId = saving.values[0].paymentId.value_or("");
    EXPECT_NE(savingId, ids.id);
    // Compared with the localised text itself and not with a literal, so the check holds in
    // whichever language the test runs.
    EXPECT_EQ(listed(bank, savingId)->beneficiaryAddress,
              std::vector<std::string>{L10n::payment_module_account_transfer()})
        << "an account transfer names no one: its row says what it is";

    const PaymentIdentifier shipped{"PAY-000040", "ORG-000040"};
    struct Step {
        std::optional<Date> pausedFrom;
        std::int64_t state;
    };
    // The order of the steps matters. The shipped order starts out active, so saving it without a
    // pause first would prove nothing; after the pause has made it 901, the return to 40 shows
    // that the save really lifts it. The pause begins on ledgerDay, the bank's today, so it is
    // already in force.
    for (const auto& step : {Step{ledgerDay, 901}, Step{std::nullopt, 40}}) {
        ASSERT_EQ(resttest::await(bank.updateStandingOrder(StandingOrderUpdateRequestBody(
                                      PaymentType::domestic, monthlyRent(step.pausedFrom), shipped)))
                      .values.size(),
                  1u);
        EXPECT_EQ(listed(bank, shipped.id)->paymentState.id, step.state);
        // The list and the details are separate requests, and a saved change has to reach both.
        EXPECT_EQ(
            resttest::await(bank.getStandingOrder(shipped.id, shipped.orderId)).values.at(0).paymentState.id,
            step.state);
    }

    ASSERT_EQ(resttest::await(bank.deleteStandingOrder(ids.id, ids.orderId)).values.size(), 1u);
    // Deleting does not take the row away: the order stays in the list with its end state, and its
    // details can still be opened with the ids and amount it was set up with.
    EXPECT_EQ(listed(bank, ids.id)->paymentState.id, 900);
    const auto details = resttest::await(bank.getStandingOrder(ids.id, ids.orderId)).values.at(0);
    EXPECT_EQ(details.paymentId, ids.id);
    EXPECT_EQ(details.orderId, ids.orderId);
    EXPECT_EQ(details.amount, Amount(Decimal::parse("300.00").value(), "CHF"));

    // A second client made after all these changes: it does not know the order set up through the
    // first one, and the shipped order is active there.
    const auto another = freshDemoBank();
    EXPECT_FALSE(listed(another, ids.id));
    EXPECT_EQ(listed(another, shipped.id)->paymentState.id, 40);
}

// Midnight UTC of a real calendar day, the form in which the bank's execution dates are compared
// here.
Date ledgerDate(int year, int month, int day) {
    return *Calendar::utc().date(DateComponents{.year = year, .month = month, .day = day});
}

/// A quarterly order on the 25th from February, after a weekend, for six executions, with a message.
StandingOrderRequestBody quarterlyFee() {
    // Starts from a copy of the monthly order and changes it through references into that copy, so
    // whatever is not set below, such as the debit account VST-0835-000100471002, stays as in
    // monthlyRent.
    auto order = monthlyRent().as<StandingOrderRequestBody::domestic>()->body;
    auto& payment = order.payment;
    payment.basePaymentData.amount = Amount(Decimal::parse("120.50").value(), "CHF");
    payment.beneficiaryAccount = "CH4431999123000889012";
    payment.beneficiaryAddress = {"Musikschule Thun", "Frutigenstrasse", "12a", "3600", "Thun", "CH"};
    payment.individualReference = "Kursgeld Cello";
    auto& schedule = order.standingOrderData;
    schedule.eventFrequency = EventFrequency::quarterly;
    schedule.eventFrequencyPreference = "25";
    // The start is not itself an execution day: from 1 February the first 25th is 25 February
    // 2027, a Thursday, and the following ones come three months apart.
    schedule.baseStandingOrderData.eventRangeBeginDate = ledgerDate(2027, 2, 1);
    // The end preference and the number belong together: this one says that the order ends after a
    // count, and the next line gives the count.
    schedule.baseStandingOrderData.eventRangeEndPreference = ExecutionEnd::executions;
    schedule.baseStandingOrderData.eventRangeNumberOfExecutions = 6;
    schedule.baseStandingOrderData.eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::after;
    return StandingOrderRequestBody::domestic{order};
}

TEST(PaymentsOfflineStandingOrders, AnOrderOpensAsSavedWithTheExecutionsItsScheduleGives) {
    const offline_test::UTCDays utc;
    const auto bank = freshDemoBank();
    const auto submitted = resttest::await(bank.submitStandingOrder(quarterlyFee()));
    ASSERT_EQ(submitted.values.size(), 1u);
    const PaymentIdentifier ids{submitted.values[0].paymentId.value_or(""), submitted.values[0].orderId.value_or("")};
    // The answer to the submission is checked against the schedule before the order is opened, as
    // it has to work out the same first day as the details do.
    EXPECT_EQ(submitted.values[0].executionDate, ledgerDate(2027, 2, 25)) << "the success screen names the first execution";

    const auto opened = resttest::await(bank.getStandingOrder(ids.id, ids.orderId));
    // The error's description is printed when there is no value, so a failure to read the stored
    // order says what went wrong.
    ASSERT_EQ(opened.values.size(), 1u) << (opened.error ? opened.error->description() : "");
    const auto& order = opened.values[0];
    EXPECT_EQ(order.paymentId, ids.id);
    EXPECT_EQ(order.paymentType, PaymentType::domestic);
    EXPECT_EQ(order.amount, Amount(Decimal::parse("120.50").value(), "CHF"));
    EXPECT_EQ(order.debitAccountId, "VST-0835-000100471002");
    EXPECT_EQ(order.executionDate, ledgerDate(2027, 2, 25));
    ASSERT_TRUE(order.payment().domesticPayment);
    const auto& domestic = *order.payment().domesticPayment;
    // The address and reference are checked field by field, because an edit form is filled from
    // these parts; street and number must come back apart, "Frutigenstrasse" and "12a", and not as
    // one line.
    EXPECT_EQ(domestic.beneficiaryAccount, "CH4431999123000889012");
    ASSERT_TRUE(domestic.beneficiaryAddress);
    EXPECT_EQ(domestic.beneficiaryAddress->name, "Musikschule Thun");
    EXPECT_EQ(domestic.beneficiaryAddress->street, "Frutigenstrasse");
    EXPECT_EQ(domestic.beneficiaryAddress->streetNumber, "12a");
    EXPECT_EQ(domestic.beneficiaryAddress->city, "Thun");
    EXPECT_EQ(domestic.individualReference, "Kursgeld Cello");
    const auto& schedule = order.standingOrderData;
    EXPECT_EQ(schedule.eventFrequency, EventFrequency::quarterly);
    EXPECT_EQ(schedule.eventFrequencyPreference, "25");
    // The start comes back as saved, 1 February, and is not replaced by the first execution on the
    // 25th, which stands in executionDate.
    EXPECT_EQ(schedule.eventRangeBeginDate, ledgerDate(2027, 2, 1));
    EXPECT_EQ(schedule.eventRangeEndPreference, ExecutionEnd::executions);
    EXPECT_EQ(schedule.eventRangeNumberOfExecutions, 6);
    EXPECT_EQ(schedule.eventRangeWeekendAndHolidayMode, NonWorkingDayExecution::after);
    // The optional is tested first, so the flag is read only when the order has one.
    EXPECT_TRUE(schedule.editability && schedule.editability->editable);

    // Saved with another recipient, amount and day: it opens, lists and answers so.
    auto changed = quarterlyFee().as<StandingOrderRequestBody::domestic>()->body;
    // Taken from a fresh quarterlyFee, so only the name, the amount and the day differ from what
    // was saved before.
    changed.payment.beneficiaryAddress.name = "Musikschule Spiez";
    changed.payment.basePaymentData.amount = Amount(Decimal::parse("99.00").value(), "CHF");
    changed.standingOrderData.eventFrequencyPreference = "10";
    const auto saved = resttest::await(bank.updateStandingOrder(
        StandingOrderUpdateRequestBody(PaymentType::domestic, StandingOrderRequestBody::domestic{changed}, ids)));
    ASSERT_EQ(saved.values.size(), 1u);
    // Saving keeps the id: the order is changed in place and not replaced by a new one. With the
    // 10th as its day, the first execution from 1 February is Wednesday 10 February 2027, which
    // needs no shift.
    EXPECT_EQ(saved.values[0].paymentId, ids.id);
    EXPECT_EQ(saved.values[0].executionDate, ledgerDate(2027, 2, 10));
    const auto reopened = resttest::await(bank.getStandingOrder(ids.id, ids.orderId)).values.at(0);
    EXPECT_EQ(reopened.payment().domesticPayment->beneficiaryAddress->name, "Musikschule Spiez");
    EXPECT_EQ(reopened.amount, Amount(Decimal::parse("99.00").value(), "CHF"));
    EXPECT_EQ(reopened.standingOrderData.eventFrequencyPreference, "10");
    // The row in the list has to follow the save as well as the details do: its first address line
    // is the recipient's name, and its day is the new execution.
    const auto row = listed(bank, ids.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->beneficiaryAddress->front(), "Musikschule Spiez");
    EXPECT_EQ(row->executionDate, ledgerDate(2027, 2, 10));

    // The dates asked for while choosing follow the same schedule from the bank's today.
    const StandingOrderRecurringEventsRequest question{
        .eventFrequency = EventFrequency::quarterly, .eventRangeBeginDate = ledgerDate(2027, 2, 1),
        .eventRangeNumberOfExecutions = 6, .eventRangeEndPreference = ExecutionEnd::executions,
        .eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::after, .eventFrequencyPreference = "25"};
    // The request carries a whole schedule and no order id. It asks for the 25th although the
    // order saved above now runs on the 10th, so the dates have to come from the question and not
    // from a stored order.
    const auto dates = resttest::await(bank.getRecurringEvents(question));
    ASSERT_EQ(dates.values.size(), 1u);
    // Six dates for six executions, three months apart. The first five fall on working days and
    // stay on the 25th; the last is moved on by the mode "after", to Friday 26 May 2028.
    EXPECT_EQ(dates.values[0].executionDates,
              (std::vector<Date>{ledgerDate(2027, 2, 25), ledgerDate(2027, 5, 25), ledgerDate(2027, 8, 25),
                                 ledgerDate(2027, 11, 25), ledgerDate(2028, 2, 25), ledgerDate(2028, 5, 26)}))
        << "25 May 2028 is Ascension Day";
}

TEST(PaymentsOfflineStandingOrders, TheShippedListHasEveryGroupOfTheScreen) {
    const auto answer = resttest::await(freshDemoBank().getStandingOrders());
    ASSERT_EQ(answer.values.size(), 1u);
    // Collects each state once, however many orders share it, as the test asks only whether a
    // state occurs.
    std::set<std::int64_t> states;
    bool undatedActive = false, foreignCurrency = false;
    for (const auto& order : answer.values[0].standingOrders) {
        states.insert(order.paymentState.id);
        // Both flags start false and can only turn true, so one matching order anywhere in the
        // list is enough. An order without an amount is passed over for the currency, since the
        // amount is tested before it is read.
        undatedActive = undatedActive || (order.paymentState.id == 40 && !order.executionDate);
        foreignCurrency = foreignCurrency || (order.amount && order.amount->currency != "CHF");
    }
    // Each state is looked for separately and named on failure, so one run shows all that are
    // absent from the list.
    for (const std::int64_t state : {40, 31, 20, 901, 900})
        EXPECT_TRUE(states.contains(state)) << state;
    EXPECT_TRUE(undatedActive);
    EXPECT_TRUE(foreignCurrency);
}

} // namespace
} // namespace hvk
