// What the customer does in the payments demo moves the payments it names, and only those, through
// every list that shows them, with the order totals following, in English and in German; and it is
// all still so after a restart on the same data folder: a new client over the same folder lists and
// opens every payment as the one before did.
#include "OfflineTestScopes.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "foundation/Locale.h"
#include "foundation/TemporaryDirectory.h"
#include "foundation/TimeZone.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Drives the offline payments client through cancelling, approving, deleting, sending, changing
// and searching, and compares what its lists and details say before and after. Most checks go
// through rowsOf, which flattens four lists into Row values that can be looked up, counted or
// compared whole. The clock is fixed to this day and the client's state lives in a temporary
// folder, so a second client over the same folder stands for a restart and one over another folder
// for a first start. Two tests stand apart: one walks the bundled JSON answers for recipient
// accounts, the other starts from a broken data file.
const Date actionsDay = Date::fromTimeIntervalSince1970(1797465600); // 17 Dec 2026, 00:00 UTC

VeslOfflineMocksPayments actionsBank(const std::filesystem::path& folder) {
    // Two calls with the same path give two clients that share nothing but the folder, which is
    // what the restart checks rely on. The clock returns the same day at every call, so dates
    // don't drift with the machine's own.
    return VeslOfflineMocksPayments(
        std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"),
        VeslOfflineMocksPayments::paymentsBundle(), [] { return actionsDay; }, folder);
}

/// Runs `test` in English and in German, each time on the demo bank of a fresh data folder.
template <class Test> void inEnglishAndGerman(const char* folderName, const Test& test) {
    // A failed ASSERT inside `test` returns from that callable only, so the German run still takes
    // place after a failed English one. Loops written straight into a TEST body end with the first
    // failed ASSERT.
    for (const auto* locale : {"en_CH", "de_CH"}) {
        SCOPED_TRACE(locale);
        // The scope comes first because the client is made and read inside it; locals are
        // destroyed in reverse, so the folder goes before the scope ends.
        const offline_test::LanguageInUTC scope(locale);
        const ScopedTemporaryDirectory folder(folderName);
        // The client is a temporary that lives until `test` returns, so it is gone before its
        // folder is removed. The last argument is true for de_CH and lets a test pick the expected
        // wording.
        test(actionsBank(folder.path()), folder.path(), std::string(locale) == "de_CH");
    }
}

Amount chf(const char* value) {
    // The value is parsed from text, so no floating-point number comes between a literal such as
    // 2762.40 and the Decimal it is compared as.
    return Amount(Decimal::parse(value).value(), "CHF");
}

/// One row as a list shows it: where, which payment, its state, amount and order total.
struct Row {
    std::string list, paymentId, orderId, state;
    std::optional<Amount> amount, total;
    std::optional<Date> day;
    // Equality takes in every member, so comparing two vectors of rows also compares states,
    // totals, days and the order of rows. A member added to Row joins the restart check by itself.
    friend bool operator==(const Row&, const Row&) = default;
};

std::vector<Row> rowsOf(const VeslOfflineMocksPayments& bank) {
    std::vector<Row> rows;
    // Generic so that it takes any list whose elements have these members, whatever their type.
    const auto add = [&](const char* list, const auto& payments) {
        for (const auto& row : payments)
            rows.push_back({list, row.paymentId, row.orderId, row.paymentState.name, row.amount,
                            row.sumPayments, row.executionDate});
    };
    // at(0) throws when an answer brought no value, so a failing list ends the test instead of
    // passing for an empty one.
    add("planned", resttest::await(bank.getPendingPayments()).values.at(0).payments);
    add("toApprove", resttest::await(bank.getPaymentsToApprove("", "")).values.at(0).payments);
    add("cancelled", resttest::await(bank.getCancelledPayments()).values.at(0).payments);
    // The orders are copied into a local because the answer is a temporary: looping directly over
    // a member reached through at(0) would, before C++23, leave the loop reading a destroyed
    // object.
    const auto orders = resttest::await(bank.getStandingOrders()).values.at(0).standingOrders;
    for (const auto& order : orders) {
        // paymentData() puts a standing order into the same shape as a payment, so its row can be
        // filled with the same columns.
        const auto payment = order.paymentData();
        rows.push_back({"standingOrders", payment.paymentId, payment.orderId, payment.paymentState.name,
                        payment.amount, payment.sumPayments, payment.executionDate});
    }
    return rows;
}

std::vector<Row> rowsIn(const std::vector<Row>& rows, const std::string& list) {
    std::vector<Row> kept;
    // Keeps the order of the rows. A list name that no row carries gives an empty vector, not a
    // failure, so a misspelt name shows up only as a wrong count.
    std::ranges::copy_if(rows, std::back_inserter(kept), [&](const Row& row) { return row.list == list; });
    return kept;
}

// The pointer leads into `rows` and is null when that list doesn't hold the payment. Keep the
// vector in a local if the row is to be read; a temporary vector will do only for asking whether
// the row is there. The list name is part of the key because a payment may turn up in another list
// after an action.
const Row* rowOf(const std::vector<Row>& rows, const std::string& list, const std::string& paymentId) {
    const auto found = std::ranges::find_if(
        rows, [&](const Row& row) { return row.list == list && row.paymentId == paymentId; });
    return found == rows.end() ? nullptr : &*found;
}

/// Every row of every list opens details of its own: its ids, amount and state as listed.
void expectEveryRowOpensItsOwnDetails(const VeslOfflineMocksPayments& bank, const std::vector<Row>& rows,
                                      const std::string& step) {
    for (const auto& row : rows) {
        // Standing orders have their own details call, and their day is not compared here; the
        // standing order test below does that.
        if (row.list == "standingOrders") {
            const auto order = resttest::await(bank.getStandingOrder(row.paymentId, row.orderId));
            // A failed ASSERT leaves this helper, not the test that called it: the remaining rows
            // of this step go unchecked and the caller carries on. It also guards the values[0]
            // reads that follow.
            ASSERT_EQ(order.values.size(), 1u) << step << ": " << row.paymentId;
            EXPECT_EQ(order.values[0].paymentId, row.paymentId) << step;
            EXPECT_EQ(order.values[0].amount, row.amount) << step << ": " << row.paymentId;
            EXPECT_EQ(order.values[0].paymentState.name, row.state) << step << ": " << row.paymentId;
            continue;
        }
        const auto details = resttest::await(bank.getPayment(row.paymentId, row.orderId));
        ASSERT_EQ(details.values.size(), 1u) << step << ": " << row.list << " " << row.paymentId;
        EXPECT_EQ(details.values[0].paymentId, row.paymentId) << step;
        EXPECT_EQ(details.values[0].orderId, row.orderId) << step;
        EXPECT_EQ(details.values[0].amount, row.amount) << step << ": " << row.paymentId;
        EXPECT_EQ(details.values[0].paymentState.name, row.state) << step << ": " << row.paymentId;
        // The day is compared as well, so details that kept an older date than their list row
        // would fail.
        EXPECT_EQ(details.values[0].executionDate, row.day) << step << ": " << row.paymentId;
    }
}

/// Each row's total is the sum of the amounts its order keeps in that list.
void expectTotalsFollow(const std::vector<Row>& rows, const std::string& step) {
    for (const auto& row : rows) {
        // Standing orders are left out of the totals, and a row without an amount has nothing to
        // compare and no currency to build the sum with.
        if (row.list == "standingOrders" || !row.amount)
            continue;
        // The sum includes the row itself and stays within one list, since an order's payments may
        // be spread over several. As shipped, the planned rows of ORG-000045 give 2150.00 + 612.40
        // = 2762.40, and both rows must show that total.
        Decimal sum(0);
        for (const auto& other : rows)
            if (other.list == row.list && other.orderId == row.orderId && other.amount)
                sum = sum + other.amount->value;
        // The currency is the row's own and the values are added without conversion. A row that
        // has an amount but no total fails here too.
        EXPECT_EQ(row.total, Amount(sum, row.amount->currency))
            << step << ": " << row.list << " " << row.paymentId;
    }
}

DomesticPaymentRequestBody actionsDomestic(const char* amount) {
    // Only the amount varies between calls. The day is 20 days after actionsDay, 6 January 2027.
    // The search test looks for this recipient's name and this reference, so changing either here
    // means changing its table as well.
    return {.paymentType = PaymentType::domestic,
            .bankClearingNumber = 9000,
            .basePaymentData = {.amount = chf(amount),
                                .debitAccountId = "VST-0835-000100471001",
                                .executionDate = Date::fromTimeIntervalSince1970(1797465600 + 20 * 86400)},
            .beneficiaryAccount = "CH4431999123000889012",
            .beneficiaryAddress = {"Velo Zumstein", "Bahnhofplatz", "2", "3600", "Thun", "CH"},
            .individualReference = "Veloservice"};
}

TEST(PaymentsOfflineActions, EachActionMovesWhatItNamesInEveryListAndARestartKeepsIt) {
    // The state names expected in each language. They are written out here rather than read from
    // the client, so a missing translation can't match itself.
    struct Language {
        const char* locale;
        const char* ready;
        const char* cancelled;
    };
    for (const auto& language : {Language{"en_CH", "Ready for execution", "Cancelled"},
                                 Language{"de_CH", "Bereit zur Ausführung", "Storniert"}}) {
        SCOPED_TRACE(language.locale);
        const offline_test::LanguageInUTC scope(language.locale);
        const ScopedTemporaryDirectory folder("payments-actions");
        const auto bank = actionsBank(folder.path());
        // Runs after each action: it reads the lists afresh, opens every row, checks the totals
        // and returns the rows for the action's own checks. An action that disturbs a payment it
        // didn't name is thus caught at that step, and `name` says in the failure which step it
        // was.
        const auto step = [&](const std::string& name) {
            const auto rows = rowsOf(bank);
            expectEveryRowOpensItsOwnDetails(bank, rows, name);
            expectTotalsFollow(rows, name);
            return rows;
        };

        // The baseline for the counts below, and for the last check, where a client on another
        // folder must give exactly these rows.
        const auto shipped = step("as shipped");
        // rowOf may return null, so a row is asserted before it is read through the pointer; a
        // missing payment then fails the test instead of crashing it.
        ASSERT_TRUE(rowOf(shipped, "planned", "PAY-000045"));
        EXPECT_EQ(rowOf(shipped, "planned", "PAY-000045")->total, chf("2762.40"));
        EXPECT_EQ(rowsIn(shipped, "toApprove").size(), 2u);

        // Cancelling the rent order moves both of its payments, and nothing else, to the cancelled ones.
        auto order = resttest::await(bank.getCancellablePayments("ORG-000045")).values.at(0);
        ASSERT_EQ(order.payments.size(), 2u);
        EXPECT_EQ(order.amount, chf("2762.40"));
        // The request hands back what getCancellablePayments just answered, payments and
        // fingerprint included; only the order id is written by hand. The members are filled by
        // position, so their order matters.
        CancellablePaymentsRequestBody cancel{order.amount, order.debitAccountId, order.executionDate,
                                              "ORG-000045", order.payments,       order.fingerprint};
        ASSERT_EQ(resttest::await(bank.cancelPayments(cancel)).values.size(), 1u);
        const auto cancelled = step("cancelled");
        for (const auto* id : {"PAY-000045", "PAY-000046"}) {
            EXPECT_FALSE(rowOf(cancelled, "planned", id)) << id;
            ASSERT_TRUE(rowOf(cancelled, "cancelled", id)) << id;
            EXPECT_EQ(rowOf(cancelled, "cancelled", id)->state, language.cancelled);
            // The whole order moved, so its total among the cancelled payments is still 2762.40,
            // not the amount of one payment.
            EXPECT_EQ(rowOf(cancelled, "cancelled", id)->total, chf("2762.40"));
            EXPECT_FALSE(resttest::await(bank.getPayment(id, "ORG-000045")).values.at(0).isCancelAllowed);
        }
        // Together with the next line this shows a move of exactly two rows: two fewer planned,
        // two more cancelled, so no other payment left or was copied.
        EXPECT_EQ(rowsIn(cancelled, "planned").size(), rowsIn(shipped, "planned").size() - 2);
        EXPECT_EQ(rowsIn(cancelled, "cancelled").size(), rowsIn(shipped, "cancelled").size() + 2);
        // An order with nothing left to cancel still answers with a value whose payments are
        // empty, not with an error.
        EXPECT_TRUE(resttest::await(bank.getCancellablePayments("ORG-000045")).values.at(0).payments.empty());

        // Approving one payment moves it from those to approve to the planned ones, ready.
        const auto approved =
            resttest::await(bank.approvePayments(AuthorisePaymentRequestBody({"PAY-000049", "ORG-000049"})));
        // Guards the payments[0] reads below, and shows that approving one payment of the two that
        // wait reports that one alone.
        ASSERT_EQ(approved.values.at(0).payments.size(), 1u);
        EXPECT_EQ(approved.values[0].payments[0].paymentId, "PAY-000049");
        const auto afterApproval = step("approved");
        EXPECT_FALSE(rowOf(afterApproval, "toApprove", "PAY-000049"));
        ASSERT_TRUE(rowOf(afterApproval, "toApprove", "PAY-000050")) << "the other one still waits";
        ASSERT_TRUE(rowOf(afterApproval, "planned", "PAY-000049"));
        EXPECT_EQ(rowOf(afterApproval, "planned", "PAY-000049")->state, language.ready);
        // The day in the approval's answer and the day in the planned list must agree, so the
        // customer isn't told one date and shown another.
        EXPECT_EQ(approved.values[0].payments[0].executionDate,
                  rowOf(afterApproval, "planned", "PAY-000049")->day);
        // Two payments waited as shipped and one has been approved, so the counter must read 1: it
        // follows the actions.
        EXPECT_EQ(resttest::await(bank.getCounter(false)).values.at(0).counter, 1);

        // A deleted payment is in no list and opens no more.
        ASSERT_EQ(resttest::await(bank.deletePayment("PAY-000047", "ORG-000047")).values.size(), 1u);
        const auto deleted = step("deleted");
        // Searches the rows of every list, not only the planned ones, so a deleted payment that
        // slid into the cancelled list would fail here.
        EXPECT_TRUE(
            std::ranges::none_of(deleted, [](const Row& row) { return row.paymentId == "PAY-000047"; }));
        const auto gone = resttest::await(bank.getPayment("PAY-000047", "ORG-000047"));
        ASSERT_TRUE(gone.error);
        EXPECT_TRUE(gone.error->is<APIError>());

        // A payment sent and then changed lists and opens as changed, its total with it.
        const auto sent =
            resttest::await(bank.submitPayment(PaymentRequestBody::domestic{actionsDomestic("75.20")}))
                .values.at(0);
        // The ids are known only from the answer to the sending, so the steps that follow use
        // these and not fixed ones.
        const PaymentIdentifier sentIds{*sent.paymentId, *sent.orderId};
        ASSERT_TRUE(rowOf(step("sent"), "planned", sentIds.id));
        // A change sends the whole payment again under the ids it already has; here the amount
        // alone differs, 80.55 for 75.20.
        const auto changedAnswer = resttest::await(bank.updatePayment(UpdatePaymentRequestBody(
            PaymentType::domestic, PaymentRequestBody::domestic{actionsDomestic("80.55")}, sentIds)));
        EXPECT_EQ(changedAnswer.values.at(0).paymentId, sentIds.id);
        const auto changed = step("changed");
        ASSERT_TRUE(rowOf(changed, "planned", sentIds.id));
        EXPECT_EQ(rowOf(changed, "planned", sentIds.id)->amount, chf("80.55"));
        // The payment is the only one in its order, so the total equals its amount. A total still
        // at 75.20 would mean the change reached the row but not the order.
        EXPECT_EQ(rowOf(changed, "planned", sentIds.id)->total, chf("80.55"));
        // Counted against the rows taken before the sending: one more for the payment sent, and
        // none for the change.
        EXPECT_EQ(rowsIn(changed, "planned").size(), rowsIn(deleted, "planned").size() + 1)
            << "a change adds no payment";

        // A payment sent and deleted opens no more either.
        const auto dropped =
            resttest::await(bank.submitPayment(PaymentRequestBody::domestic{actionsDomestic("12.00")}))
                .values.at(0);
        ASSERT_EQ(resttest::await(bank.deletePayment(*dropped.paymentId, *dropped.orderId)).values.size(),
                  1u);
        // The step checks every remaining row as well, so deleting this payment must leave the
        // changed one as it was.
        EXPECT_FALSE(rowOf(step("sent and deleted"), "planned", *dropped.paymentId));
        EXPECT_TRUE(resttest::await(bank.getPayment(*dropped.paymentId, *dropped.orderId)).error);

        // Cancelling a payment sent moves it too.
        const auto sentOrder = resttest::await(bank.getCancellablePayments(sentIds.orderId)).values.at(0);
        // An order made by sending one payment offers that payment alone, at its changed amount.
        ASSERT_EQ(sentOrder.payments.size(), 1u);
        EXPECT_EQ(sentOrder.amount, chf("80.55"));
        ASSERT_EQ(resttest::await(bank.cancelPayments({sentOrder.amount, sentOrder.debitAccountId,
                                                       sentOrder.executionDate, sentIds.orderId,
                                                       sentOrder.payments, sentOrder.fingerprint}))
                      .values.size(),
                  1u);
        const auto beforeRestart = step("sent and cancelled");
        EXPECT_FALSE(rowOf(beforeRestart, "planned", sentIds.id));
        ASSERT_TRUE(rowOf(beforeRestart, "cancelled", sentIds.id));
        EXPECT_EQ(rowOf(beforeRestart, "cancelled", sentIds.id)->state, language.cancelled);

        // A second payment sent stays planned; after a restart on the same folder all of it is so.
        const auto kept =
            resttest::await(bank.submitPayment(PaymentRequestBody::domestic{actionsDomestic("50.50")}))
                .values.at(0);
        // This payment is left planned on purpose, so that the restart has to bring back a sent
        // payment that is planned beside one that is cancelled.
        const auto finalRows = step("kept");
        ASSERT_TRUE(rowOf(finalRows, "planned", *kept.paymentId));

        // The first client is still alive here, so the new one can't depend on anything written
        // when a client is destroyed: the folder must already hold the result of each action.
        const auto restarted = actionsBank(folder.path());
        const auto afterRestart = rowsOf(restarted);
        EXPECT_EQ(afterRestart, finalRows);
        expectEveryRowOpensItsOwnDetails(restarted, afterRestart, "after the restart");
        // This payment is among the shipped ones, so the folder must remember that it was deleted;
        // keeping only the payments added would bring it back.
        EXPECT_TRUE(resttest::await(restarted.getPayment("PAY-000047", "ORG-000047")).error);
        const auto next =
            resttest::await(restarted.submitPayment(PaymentRequestBody::domestic{actionsDomestic("1.00")}))
                .values.at(0);
        // Ids must go on from what the folder holds. Numbering that began again at each start
        // would give the new payment the ids of a stored one.
        EXPECT_NE(next.paymentId, kept.paymentId) << "a payment sent after the restart has ids of its own";

        const ScopedTemporaryDirectory other("payments-actions-other");
        EXPECT_EQ(rowsOf(actionsBank(other.path())), shipped) << "another data folder starts as shipped";
    }
}

/// The first line of a payment's recipient, whatever its kind.
std::string recipientOf(const Payment& payment) {
    // The kinds are tried in turn, and each keeps its recipient differently: a name, an optional
    // name, or a list of address lines whose first is taken. A payment with none of them gives an
    // empty string.
    if (const auto& domestic = payment.domesticPayment; domestic && domestic->beneficiaryAddress)
        return domestic->beneficiaryAddress->name;
    if (const auto& international = payment.internationalPayment)
        return international->beneficiaryAddress.name.value_or("");
    if (const auto& transfer = payment.accountTransferPayment;
        transfer && transfer->beneficiaryAddress && !transfer->beneficiaryAddress->empty())
        return transfer->beneficiaryAddress->front();
    return {};
}

TEST(PaymentsOfflineActions, EachStandingOrderOpensAsItsOwnAndAChangeAltersThatOrderOnly) {
    inEnglishAndGerman("payments-orders", [](const VeslOfflineMocksPayments& bank,
                                             const std::filesystem::path& folder, bool german) {
        const auto shipped = resttest::await(bank.getStandingOrders()).values.at(0).standingOrders;
        // A lower bound, so that the checks in the loop can't pass on an empty or nearly empty
        // list.
        ASSERT_GE(shipped.size(), 10u);
        std::vector<std::string> recipients;
        for (const auto& order : shipped) {
            const auto row = order.paymentData();
            const auto details =
                resttest::await(bank.getStandingOrder(row.paymentId, row.orderId)).values.at(0);
            EXPECT_EQ(details.paymentId, row.paymentId);
            EXPECT_EQ(details.amount, row.amount) << row.paymentId;
            EXPECT_EQ(details.paymentState, row.paymentState) << row.paymentId;
            EXPECT_EQ(details.executionDate, row.executionDate) << row.paymentId;
            // Guards the front() on the next line, which must not be called on an empty list.
            ASSERT_TRUE(row.beneficiaryAddress && !row.beneficiaryAddress->empty());
            EXPECT_EQ(recipientOf(details.payment()), row.beneficiaryAddress->front()) << row.paymentId;
            recipients.push_back(recipientOf(details.payment()));
        }
        // Sorting puts equal names side by side, which is what adjacent_find needs to see a
        // repeat. If two orders opened the same details, their recipient would stand twice in a
        // row.
        std::sort(recipients.begin(), recipients.end());
        EXPECT_EQ(std::adjacent_find(recipients.begin(), recipients.end()), recipients.end())
            << "no two orders open as one";
        const auto waiting =
            resttest::await(bank.getStandingOrdersToApprove("", "")).values.at(0).standingOrders;
        ASSERT_EQ(waiting.size(), 1u);
        const auto waitingDetails =
            resttest::await(bank.getStandingOrder(waiting[0].paymentId, waiting[0].orderId)).values.at(0);
        EXPECT_EQ(waitingDetails.amount, waiting[0].amount);
        EXPECT_EQ(recipientOf(waitingDetails.payment()), waiting[0].beneficiaryAddress->front());
        EXPECT_TRUE(resttest::await(bank.getStandingOrder("PAY-000099", "ORG-000099")).error)
            << "ids that name no order open none";

        // Lina's order of 150 changed to 160: hers alone, under her name, and still so after a restart.
        const auto lina = resttest::await(bank.getStandingOrder("PAY-000042", "ORG-000042")).values.at(0);
        // The request below copies the recipient account and reference from this member, so it has
        // to be there.
        ASSERT_TRUE(lina.payment().accountTransferPayment);
        // Everything but the amount is taken over from the order as it opens now, so a difference
        // found later comes from the amount or from the update itself.
        AccountTransferRequestBody transfer{
            .paymentType = PaymentType::accountTransfer,
            .basePaymentData = {.amount = chf("160.00"), .debitAccountId = lina.debitAccountId},
            .beneficiaryAccountId = lina.payment().accountTransferPayment->beneficiaryAccountId,
            .individualReference = lina.payment().accountTransferPayment->individualReference};
        // The update carries a full schedule beside the transfer, not the new amount alone.
        StandingOrdersData schedule{
            .eventFrequency = EventFrequency::quarterly,
            .baseStandingOrderData = {.eventRangeBeginDate =
                                          Date::fromTimeIntervalSince1970(1674604800), // 25 Jan 2023
                                      .eventRangeEndPreference = ExecutionEnd::indefinitely,
                                      .eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::before},
            .eventFrequencyPreference = "25"};
        const auto saved = resttest::await(bank.updateStandingOrder(StandingOrderUpdateRequestBody(
            PaymentType::accountTransfer,
            StandingOrderRequestBody::accountTransfer{{PaymentType::accountTransfer, transfer, schedule}},
            {"PAY-000042", "ORG-000042"})));
        EXPECT_EQ(saved.values.at(0).paymentId, "PAY-000042");
        // Another order deleted, and the one waiting approved.
        ASSERT_EQ(resttest::await(bank.deleteStandingOrder("PAY-000067", "ORG-000067")).values.size(), 1u);
        const auto approvedOrder = resttest::await(
            bank.approveStandingOrders(AuthorisePaymentRequestBody({"PAY-000053", "ORG-000053"})));
        ASSERT_EQ(approvedOrder.values.at(0).payments.size(), 1u);
        const auto terminated = german ? "Beendet" : "Terminated";
        for (const auto* moment : {"after the change", "after a restart"}) {
            SCOPED_TRACE(moment);
            // Both passes build a client of their own over the folder while `bank` lives on, so
            // both read what was stored, not what the first client remembers.
            const auto client = actionsBank(folder);
            const auto orders = resttest::await(client.getStandingOrders()).values.at(0).standingOrders;
            // The change, the deletion and the approval together leave the count as it was.
            EXPECT_EQ(orders.size(), shipped.size()) << "a change adds no order";
            // The count above is only expected, not asserted, so the loop stops at the shorter
            // list. Pairing by index also requires the orders to keep their places.
            for (std::size_t index = 0; index < std::min(orders.size(), shipped.size()); ++index) {
                const auto before = shipped[index].paymentData();
                const auto now = orders[index].paymentData();
                EXPECT_EQ(now.paymentId, before.paymentId);
                EXPECT_EQ(now.beneficiaryAddress, before.beneficiaryAddress) << now.paymentId;
                // Only Lina's order may differ from the shipped amounts, and it must show exactly
                // 160.00.
                EXPECT_EQ(now.amount, before.paymentId == "PAY-000042" ? chf("160.00") : *before.amount)
                    << now.paymentId;
            }
            const auto changed =
                resttest::await(client.getStandingOrder("PAY-000042", "ORG-000042")).values.at(0);
            EXPECT_EQ(changed.amount, chf("160.00"));
            EXPECT_EQ(recipientOf(changed.payment()), "Lina Brunner");
            const auto landlord =
                resttest::await(client.getStandingOrder("PAY-000040", "ORG-000040")).values.at(0);
            EXPECT_EQ(landlord.amount, chf("2150.00"));
            EXPECT_EQ(recipientOf(landlord.payment()), "Immobilien Seeblick AG");
            const auto energy =
                std::ranges::find_if(orders, [](const auto& o) { return o.paymentId == "PAY-000067"; });
            ASSERT_NE(energy, orders.end());
            EXPECT_EQ(energy->paymentData().paymentState.name, terminated);
            EXPECT_TRUE(resttest::await(client.getStandingOrdersToApprove("", ""))
                            .values.at(0)
                            .standingOrders.empty());
        }
    });
}

// Keeps the order of the hits, so comparing with the expected ids checks their sequence too.
std::vector<std::string> hitIds(const PaymentSearchResponse& hits) {
    std::vector<std::string> ids;
    for (const auto& hit : hits.payments)
        ids.push_back(hit.paymentId);
    return ids;
}

TEST(PaymentsOfflineActions, ASearchFindsWhatItsQueryNamesInTheListAsItStands) {
    inEnglishAndGerman("payments-search", [](const VeslOfflineMocksPayments& bank,
                                             const std::filesystem::path&, bool german) {
        const auto sent =
            resttest::await(bank.submitPayment(PaymentRequestBody::domestic{actionsDomestic("75.20")}))
                .values.at(0);
        const auto search = [&](std::optional<std::string> query, PaymentStateType state) {
            return resttest::await(bank.searchPayments(std::move(query), state)).values.at(0);
        };
        // Each case names the full result, so a hit too many fails as surely as one missing. A
        // query that matches nothing must give an empty answer, not an error. The expected id of
        // the sent payment comes from its answer, which is why it is sent before the table is
        // built.
        const struct {
            std::optional<std::string> query;
            std::vector<std::string> expected;
        } cases[] = {
            {"Alpina", {"PAY-000046"}},                // the recipient
            {"kRANKENkasse", {"PAY-000046"}},          // without case
            {"Geburtstag", {"PAY-000047"}},            // the reference
            {"CH5604835012345678009", {"PAY-000047"}}, // the recipient's account
            {"612.40", {"PAY-000046"}},                // the amount
            {"Velo Zumstein", {*sent.paymentId}},      // a payment sent
            {"Veloservice", {*sent.paymentId}},        // its reference
            {"Nobody at all", {}},
        };
        for (const auto& c : cases) {
            const auto hits = search(c.query, PaymentStateType::pending);
            EXPECT_EQ(hitIds(hits), c.expected) << *c.query;
            for (const auto& hit : hits.payments) {
                EXPECT_EQ(hit.paymentState, german ? "Bereit zur Ausführung" : "Ready for execution");
                // The id is the same number in both languages; only the name beside it is
                // translated.
                EXPECT_EQ(hit.paymentStateId, 32);
            }
        }
        const auto planned = resttest::await(bank.getPendingPayments()).values.at(0).payments;
        EXPECT_EQ(search(std::nullopt, PaymentStateType::pending).payments.size(), planned.size())
            << "no query finds every planned payment";
        // The same word finds PAY-000046 among the pending payments, so an empty result here shows
        // that the state narrows the search.
        EXPECT_TRUE(search("Alpina", PaymentStateType::cancelled).payments.empty());

        // Once cancelled, the order's payments are found among the cancelled ones, as cancelled.
        auto order = resttest::await(bank.getCancellablePayments("ORG-000045")).values.at(0);
        ASSERT_EQ(
            resttest::await(bank.cancelPayments({order.amount, order.debitAccountId, order.executionDate,
                                                 "ORG-000045", order.payments, order.fingerprint}))
                .values.size(),
            1u);
        EXPECT_TRUE(search("Alpina", PaymentStateType::pending).payments.empty());
        const auto cancelled = search("Alpina", PaymentStateType::cancelled);
        ASSERT_EQ(hitIds(cancelled), std::vector<std::string>{"PAY-000046"});
        EXPECT_EQ(cancelled.payments[0].paymentState, german ? "Storniert" : "Cancelled");
        // The reference has to come through the cancelling unchanged.
        EXPECT_EQ(cancelled.payments[0].individualReference, "Prämie Januar 2027");
        EXPECT_EQ(hitIds(search("Lenzerheide", PaymentStateType::cancelled)),
                  std::vector<std::string>{"PAY-000038"})
            << "the shipped cancelled payments are searched too";
    });
}

/// Each recipient account an answer names, with the recipient it names it for.
void collectRecipients(const JSONValue& value, const std::string& file,
                       std::map<std::string, std::set<std::string>>& names) {
    if (const auto* members = value.objectValue()) {
        // Two spellings of the account are accepted, beneficiaryAccount first; a lookup gives null
        // when the member is missing. An object counts only if it has an address beside the
        // account.
        const auto* account =
            value["beneficiaryAccount"] ? value["beneficiaryAccount"] : value["accountNumber"];
        const auto* address = value["beneficiaryAddress"];
        if (account && account->stringValue() && address) {
            // The address comes either as an object with a name or as a list of lines, of which
            // the first is the name. If neither gives text, the name stays empty and nothing is
            // recorded.
            std::string name;
            if (const auto* named = (*address)["name"]; named && named->stringValue())
                name = *named->stringValue();
            else if (const auto* lines = address->arrayValue();
                     lines && !lines->empty() && lines->front().stringValue())
                name = *lines->front().stringValue();
            if (!name.empty())
                names[*account->stringValue()].insert(name + " (" + file + ")");
        }
        // The walk goes on below an object that was itself recorded, so recipients nested at any
        // depth are found.
        for (const auto& member : *members)
            collectRecipients(member.value, file, names);
    } else if (const auto* elements = value.arrayValue()) {
        for (const auto& element : *elements)
            collectRecipients(element, file, names);
    }
}

TEST(PaymentsOfflineActions, EachRecipientAccountBelongsToOneRecipientInEveryAnswer) {
    const auto& bundle = VeslOfflineMocksPayments::paymentsBundle();
    ASSERT_TRUE(bundle);
    std::map<std::string, std::set<std::string>> names;
    // Reads the bundled files directly, without a client, so answers that no list leads to are
    // checked as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bundle->resourcePath())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        collectRecipients(
            JSONDecoder::shared().decode<JSONValue>(text),
            entry.path().parent_path().filename().string() + "/" + entry.path().filename().string(), names);
    }
    // Without this, a wrong folder or renamed members would leave the map empty and the loop below
    // would pass without checking anything.
    ASSERT_GT(names.size(), 10u);
    for (const auto& [account, holders] : names) {
        std::set<std::string> people;
        // Cuts off the file note that collectRecipients added, so one name seen in two files
        // counts once. Searching from the end keeps a name that has " (" in it whole.
        for (const auto& holder : holders)
            people.insert(holder.substr(0, holder.rfind(" (")));
        EXPECT_EQ(people.size(), 1u) << account << " is named for: " << ::testing::PrintToString(holders);
    }
}

TEST(PaymentsOfflineActions, AnUnreadableFileIsSetAsideAndTheDemoStartsAsShipped) {
    const ScopedTemporaryDirectory folder("payments-actions-bad");
    const auto file = folder.path() / "demo-payments.json";
    // The JSON breaks off inside an array. The stream is a temporary, so the file is written and
    // closed at the end of this statement, before the client is made.
    std::ofstream(file) << R"({"payments": {"sent": [)";
    const auto bank = actionsBank(folder.path());
    const ScopedTemporaryDirectory other("payments-actions-fresh");
    // No language is set in this test, so the rows are compared with those of a client on an empty
    // folder under the same settings, not with fixed wording.
    EXPECT_EQ(rowsOf(bank), rowsOf(actionsBank(other.path())));
    auto aside = file;
    // += appends to the file name without a separator, giving demo-payments.json.unreadable in the
    // same folder.
    aside += ".unreadable";
    EXPECT_TRUE(std::filesystem::exists(aside)) << "what was in it is kept";
    // A change is needed here so that there is something to store; the next line then reads it
    // through a new client, which fails if the broken file still stood in the way.
    ASSERT_EQ(resttest::await(bank.deletePayment("PAY-000047", "ORG-000047")).values.size(), 1u);
    EXPECT_FALSE(rowOf(rowsOf(actionsBank(folder.path())), "planned", "PAY-000047")) << "and written anew";
}

} // namespace
} // namespace hvk
