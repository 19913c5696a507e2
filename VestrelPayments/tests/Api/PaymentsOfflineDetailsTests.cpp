// Every payment the demo's lists and search name opens details of its own, in both languages and
// on any device day: its ids, amount, day, state, debit account and recipient, not another
// payment's slip.
#include "OfflineTestScopes.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "foundation/Calendar.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

/// What a list row or search hit says of a payment, that its details must say alike.
struct ListedPayment {
    std::string list;
    std::string paymentId;
    std::string orderId;
    // Optional as in the answers themselves, so a row without an amount must open details without
    // one.
    std::optional<Amount> amount;
    std::optional<Date> executionDate;
    std::optional<PaymentState> state; // the search names none of the record's kind
    std::string debitAccountId;
    std::string recipient; // the first address line
    // Only search hits fill this; rows of the lists leave it empty, and the comparison is then
    // skipped.
    std::optional<std::string> reference;
};

std::string firstLine(const std::optional<std::vector<std::string>>& lines) {
    // A missing list and an empty one both give an empty string, so front() is never reached
    // without a line.
    return lines && !lines->empty() ? lines->front() : std::string();
}

template <class List>
void addRows(std::vector<ListedPayment>& listed, const std::string& name, const AnyPublisher<List, Error>& publisher) {
    // Works for any answer with a `payments` member of this shape, so one helper serves the three
    // lists.
    const auto answer = resttest::await(publisher);
    ASSERT_EQ(answer.values.size(), 1u) << name;
    // An empty list would add no rows, and the test would pass without opening anything from it.
    // The ASSERT ends this helper only; the test goes on with the rows it has.
    ASSERT_FALSE(answer.values[0].payments.empty()) << name;
    for (const auto& row : answer.values[0].payments)
        listed.push_back({name, row.paymentId, row.orderId, row.amount, row.executionDate, row.paymentState,
                          row.debitAccountId, firstLine(row.beneficiaryAddress), std::nullopt});
}

TEST(PaymentsOfflineDetails, EveryListedPaymentOpensDetailsOfItsOwn) {
    // The two days lie 65 days apart, across the turn of the year, so details with a fixed date
    // would disagree with rows dated from the device day on at least one of them.
    const Date before = *Calendar::utc().date(DateComponents{.year = 2026, .month = 12, .day = 17});
    const Date after = *Calendar::utc().date(DateComponents{.year = 2027, .month = 2, .day = 20});
    for (const char* locale : {"en_CH", "de_CH"})
        for (const Date today : {before, after}) {
            const offline_test::LanguageInUTC language(locale);
            // No data folder is passed, unlike in the action tests, and nothing here changes a
            // payment. The clock captures `today` by value, so each client keeps the day of its
            // own pass.
            const VeslOfflineMocksPayments bank(std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"),
                                                VeslOfflineMocksPayments::paymentsBundle(), [today] { return today; });
            std::vector<ListedPayment> listed;
            addRows(listed, "planned", bank.getPendingPayments());
            addRows(listed, "to approve", bank.getPaymentsToApprove("", ""));
            addRows(listed, "cancelled", bank.getCancelledPayments());
            // Without a query the search names the pending payments at large. One that is also in
            // the planned list is checked twice, once against each wording of it.
            const auto hits = resttest::await(bank.searchPayments(std::nullopt, PaymentStateType::pending));
            ASSERT_EQ(hits.values.size(), 1u);
            for (const auto& hit : hits.values[0].payments)
                listed.push_back({"search", hit.paymentId, hit.orderId, hit.amount, hit.executionDate, std::nullopt,
                                  hit.debitAccount.id, firstLine(hit.beneficiaryAddress), hit.individualReference});

            for (const auto& row : listed) {
                const auto where = std::string(locale) + ", " + row.list + ": " + row.paymentId;
                const auto answer = resttest::await(bank.getPayment(row.paymentId, row.orderId));
                // This ASSERT stands in the test body, so one payment that doesn't open ends the
                // whole test, including the languages and days still to come.
                ASSERT_EQ(answer.values.size(), 1u) << where;
                const auto& details = answer.values[0];
                EXPECT_EQ(details.paymentId, row.paymentId) << where;
                EXPECT_EQ(details.orderId, row.orderId) << where;
                EXPECT_EQ(details.amount, row.amount) << where;
                EXPECT_EQ(details.executionDate, row.executionDate) << where;
                EXPECT_EQ(details.debitAccountId, row.debitAccountId) << where;
                if (row.state) {
                    EXPECT_EQ(details.paymentState.id, row.state->id) << where;
                    EXPECT_EQ(details.paymentState.name, row.state->name) << where;
                }
                const auto base = details.paymentBase();
                ASSERT_TRUE(base && base->beneficiaryFullAddress) << where;
                // The full address is one text with a line per part, and only the part before the
                // first line break is compared. If there is no break, find gives npos and substr
                // returns the whole text.
                EXPECT_EQ(base->beneficiaryFullAddress->substr(0, base->beneficiaryFullAddress->find('\n')),
                          row.recipient)
                    << where;
                if (row.reference)
                    EXPECT_EQ(base->individualReference, row.reference) << where;
            }
        }
}

} // namespace
} // namespace hvk
