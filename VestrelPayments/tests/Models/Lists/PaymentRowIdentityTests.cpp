// What the payment lists read of every row alike: the text id, the structured identity, equality
// and hashing of payment rows, the month header, and the sort choices.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelPayments/Models/Lists/PaymentsListResponses.h"
#include "VestrelPayments/Models/Lists/PaymentsToApproveSorting.h"

#include "Models/PaymentModelsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace hvk {
namespace {
// The using-declarations stay with this file when test files share one unity batch.
namespace lists_identity {

using fixtures::LocaleScope;
using fixtures::TimeZoneScope;
using payment_models_testing::decoded;

std::string identityRow(const std::string& paymentId, const std::string& orderId,
                        const std::string& rest = "") {
    return R"({"debitAccountId": "D", "orderId": ")" + orderId + R"(", "paymentId": ")" + paymentId +
           R"(", "paymentState": {"id": 1, "name": "OPEN"})" + rest + "}";
}

PaymentSummary identitySummary(const std::string& paymentId, const std::string& orderId,
                               const std::string& rest = "") {
    return decoded<PaymentSummary>(identityRow(paymentId, orderId, rest));
}

StandingOrderSummary identityStandingOrder(const std::string& paymentId, const std::string& orderId,
                                           const std::string& rest = "") {
    return decoded<StandingOrderSummary>(R"({"paymentData": )" + identityRow(paymentId, orderId, rest) +
                                         R"(, "standingOrderData": {"intervalDescription": "Weekly"}})");
}

StandingOrderToAuthoriseSummary identityToAuthorise(const std::string& paymentId, const std::string& orderId,
                                                    const std::string& rest = "") {
    return decoded<StandingOrderToAuthoriseSummary>(identityRow(paymentId, orderId, rest));
}

TEST(PaymentRowIdentity, TheRowIdIsThePaymentIdFollowedByTheOrderId) {
    EXPECT_EQ(identitySummary("12", "3").rowId(), "123");
    EXPECT_EQ(identitySummary("1", "23").rowId(), "123");
    EXPECT_EQ(identitySummary("P-1", "").rowId(), "P-1");
    EXPECT_EQ(identityStandingOrder("1", "23").rowId(), "123");
    EXPECT_EQ(identityToAuthorise("12", "3").rowId(), "123");
}

// Rows whose text ids collide are still two rows: lists key them by the structured identity.
TEST(PaymentRowIdentity, RowsWithTheSameTextIdKeepDistinctIdentities) {
    const auto a = identitySummary("12", "3");
    const auto b = identitySummary("1", "23");
    ASSERT_EQ(a.rowId(), b.rowId());
    EXPECT_NE(a.rowKey(), b.rowKey());
    EXPECT_NE(a, b);
    EXPECT_NE(identityStandingOrder("12", "3").rowKey(), identityStandingOrder("1", "23").rowKey());
    EXPECT_NE(identityToAuthorise("12", "3").rowKey(), identityToAuthorise("1", "23").rowKey());

    std::unordered_map<PaymentRowKey, bool> isPresented;
    isPresented[a.rowKey()] = true;
    EXPECT_FALSE(isPresented.contains(b.rowKey()));
    EXPECT_EQ(a.rowKey(), (PaymentRowKey{"12", "3"}));
    EXPECT_EQ(identityStandingOrder("12", "3").rowKey(), a.rowKey());
}

TEST(PaymentRowIdentity, SummariesCompareByPaymentIdAndOrderIdOnly) {
    const auto a =
        identitySummary("P", "O", R"(, "amount": {"value": 1, "currency": "CHF"}, "creatorName": "A")");
    const auto b = decoded<PaymentSummary>(R"({"debitAccountId": "other", "orderId": "O", "paymentId": "P",
        "paymentState": {"id": 9, "name": "DONE"}, "amount": {"value": 2, "currency": "EUR"}})");
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<PaymentSummary>{}(a), std::hash<PaymentSummary>{}(b));
    EXPECT_NE(a, identitySummary("P", "O2"));
    EXPECT_NE(a, identitySummary("P2", "O"));

    std::unordered_set<PaymentSummary> rows{a, b, identitySummary("P", "O2")};
    EXPECT_EQ(rows.size(), 2u);
}

TEST(PaymentRowIdentity, EveryRowGroupsByItsExecutionDate) {
    const std::string dated = R"(, "executionDate": "2024-03-05T10:00:00Z")";
    const auto date = payment_models_testing::at("2024-03-05T10:00:00Z");
    EXPECT_EQ(identitySummary("P", "O", dated).groupingDate(), date);
    EXPECT_EQ(identityStandingOrder("P", "O", dated).groupingDate(), date);
    EXPECT_EQ(identityToAuthorise("P", "O", dated).groupingDate(), date);
    EXPECT_EQ(identitySummary("P", "O").groupingDate(), std::nullopt);

    const std::vector<PaymentSummary> rows{
        identitySummary("1", "O", dated), identitySummary("2", "O"),
        identitySummary("3", "O", R"(, "executionDate": "2024-03-30T10:00:00Z")")};
    const auto groups = groupedByMonth(rows, SortingOrder::ascending);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].size(), 2u);
    EXPECT_EQ(groups[1].at(0).paymentId, "2");
}

TEST(PaymentMonthHeader, WithoutADateTheRowStandsUnderNever) {
    const std::string never = L10n::payment_transactions_never_text();
    EXPECT_NE(never, "");
    EXPECT_NE(never, "payment_transactions_never_text");
    EXPECT_EQ(identitySummary("P", "O").executionMonthTitle(), never);
    EXPECT_EQ(identityStandingOrder("P", "O").executionMonthTitle(), never);
    EXPECT_EQ(identityToAuthorise("P", "O").executionMonthTitle(), never);
}

// The month is the device's: late on the last day of February in UTC is already March in Zurich.
TEST(PaymentMonthHeader, TheMonthAndYearFollowTheDeviceLocaleAndTimeZone) {
    const std::string late = R"(, "executionDate": "2024-02-29T23:30:00Z")";
    struct Case {
        const char* locale;
        const char* zone;
        const char* title;
    };
    const Case cases[] = {
        {"en_US", "UTC", "February 2024"},
        {"en_US", "Europe/Zurich", "March 2024"},
        {"de_CH", "Europe/Zurich", "März 2024"},
        {"de_CH", "America/New_York", "Februar 2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.zone);
        LocaleScope locale(c.locale);
        TimeZoneScope zone(c.zone);
        EXPECT_EQ(identitySummary("P", "O", late).executionMonthTitle(), c.title);
        EXPECT_EQ(identityStandingOrder("P", "O", late).executionMonthTitle(), c.title);
        EXPECT_EQ(identityToAuthorise("P", "O", late).executionMonthTitle(), c.title);
    }
}

TEST(PaymentsToApproveSorting, CasesComeOnlyFromTheirExactRawTexts) {
    using json::enumFromRawValue;
    using json::rawValue;
    EXPECT_EQ(enumFromRawValue<PaymentsToApproveSortingType>("EXECUTION_DATE"),
              PaymentsToApproveSortingType::executionDate);
    EXPECT_EQ(enumFromRawValue<PaymentsToApproveSortingType>("BENEFICIARY_ADDRESS"),
              PaymentsToApproveSortingType::beneficiaryAddress);
    EXPECT_EQ(enumFromRawValue<PaymentsToApproveSortingOrder>("ASC"), PaymentsToApproveSortingOrder::asc);
    EXPECT_EQ(enumFromRawValue<PaymentsToApproveSortingOrder>("DESC"), PaymentsToApproveSortingOrder::desc);
    for (const char* text : {"execution_date", "Execution_Date", "EXECUTION_DATE ", "", "executionDate"})
        EXPECT_EQ(enumFromRawValue<PaymentsToApproveSortingType>(text), std::nullopt) << text;
    for (const char* text : {"asc", "Desc", " ASC"})
        EXPECT_EQ(enumFromRawValue<PaymentsToApproveSortingOrder>(text), std::nullopt) << text;
    EXPECT_EQ(rawValue(PaymentsToApproveSortingType::executionDate), "EXECUTION_DATE");
    EXPECT_EQ(rawValue(PaymentsToApproveSortingType::beneficiaryAddress), "BENEFICIARY_ADDRESS");
    EXPECT_EQ(rawValue(PaymentsToApproveSortingOrder::asc), "ASC");
    EXPECT_EQ(rawValue(PaymentsToApproveSortingOrder::desc), "DESC");
}

} // namespace lists_identity
} // namespace
} // namespace hvk
