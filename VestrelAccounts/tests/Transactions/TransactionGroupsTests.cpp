/*
 * Checks how groups of transactions are read from JSON, compared and written back, together with
 * the parameter and status types beside them. Most of the JSON comes from two helpers: the inner
 * one gives the text of one month, the outer one puts such texts into a whole answer and decodes
 * it. The cases then look at the decoded fields, at what makes an answer fail as a whole, at the
 * fields equality leaves out, and at the exact text written.
 */
#include "VestrelAccounts/Transactions/TransactionGroups.h"

#include "TransactionsTestSupport.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace hvk {
namespace {

using transactions_testing::decoded;
using transactions_testing::encoded;

// `fields` goes after the five defaults, so a case that passes `timePeriod` or `hasMore` gives an
// object holding that key twice, its own value last. Such a case fails as expected only if the
// reader does not settle for the first of two equal keys. With empty `fields` no comma is added,
// as a trailing one would not be JSON.
std::string group(const std::string& fields) {
    return R"({"sanityValue": "DATA_COMPLETE", "hasMore": false, "timePeriod": "MONTH", "numberOfDays": 31,
               "timeGroupId": "2024-03")" +
           (fields.empty() ? "" : ", " + fields) + "}";
}

// The caller joins several groups with commas; an empty text gives an empty list.
TransactionGroupsResponse answer(const std::string& groups) {
    return decoded<TransactionGroupsResponse>(R"({"transactionGroups": [)" + groups + "]}");
}

// The first group has camel case keys and the optional fields, the second snake case keys and no
// optional field, so one answer shows both spellings and both outcomes.
TEST(TransactionGroups, DecodesGroupsInTheServersOrder) {
    const auto response = answer(
        group(
            R"("day": 5, "month": 3, "year": 2024, "transactions": [{"sanityValue": "DATA_COMPLETE", "id": "a"}])") +
        R"(, {"sanity_value": "DATA_COMPLETE", "has_more": true, "time_period": "DAY", "number_of_days": 1,
              "time_group_id": "2024-02"})");
    // A fatal check, because the lines below index both groups.
    ASSERT_EQ(response.transactionGroups.size(), 2u);
    const auto& first = response.transactionGroups[0];
    EXPECT_EQ(first.timeGroupId, "2024-03");
    EXPECT_EQ(first.timePeriod, TimePeriod::month);
    EXPECT_EQ(first.numberOfDays, 31);
    EXPECT_EQ(first.day, 5);
    EXPECT_EQ(first.month, 3);
    EXPECT_EQ(first.year, 2024);
    ASSERT_TRUE(first.transactions);
    EXPECT_EQ(first.transactions->at(0).id, "a");
    const auto& second = response.transactionGroups[1];
    EXPECT_EQ(second.timeGroupId, "2024-02");
    EXPECT_TRUE(second.hasMore);
    EXPECT_EQ(second.timePeriod, TimePeriod::day);
    EXPECT_FALSE(second.transactions);
    EXPECT_FALSE(second.day);
}

// The key must be there and hold a list: null counts as missing here, unlike for the optional list
// inside a group.
TEST(TransactionGroups, AnEmptyListIsAnAnswerAMissingOneIsNot) {
    EXPECT_TRUE(answer("").transactionGroups.empty());
    EXPECT_THROW(decoded<TransactionGroupsResponse>("{}"), DecodingError);
    EXPECT_THROW(decoded<TransactionGroupsResponse>(R"({"transactionGroups": null})"), DecodingError);
}

TEST(TransactionGroups, OneBadGroupOrTransactionFailsTheWholeAnswer) {
    const struct {
        const char* name;
        std::string groups;
    } cases[] = {
        {"unknown period", group(R"("timePeriod": "WEEK")")},
        {"period in lower case", group(R"("timePeriod": "month")")},
        {"no time group id",
         R"({"sanityValue": "DATA_COMPLETE", "hasMore": false, "timePeriod": "MONTH", "numberOfDays": 1})"},
        {"no has-more flag",
         R"({"sanityValue": "DATA_COMPLETE", "timePeriod": "MONTH", "numberOfDays": 1, "timeGroupId": "x"})"},
        {"null number of days", group(R"("numberOfDays": null)")},
        {"no sanity value",
         R"({"hasMore": false, "timePeriod": "MONTH", "numberOfDays": 1, "timeGroupId": "x"})"},
        {"fractional day", group(R"("day": 1.5)")},
        {"one bad transaction", group(R"("transactions": [{"sanityValue": "DATA_COMPLETE"}, {"id": "x"}])")},
        {"a bad group after a good one", group("") + ", " + group(R"("hasMore": "no")")},
    };
    // Each case must throw: a bad part is neither dropped nor given a default to save the rest of
    // the answer.
    for (const auto& c : cases)
        EXPECT_THROW(answer(c.groups), DecodingError) << c.name;
}

TEST(TransactionGroups, EqualityLooksAtTheIdAndTheTransactions) {
    const auto base = decoded<TimeGroupTransaction>(
        group(R"("transactions": [{"sanityValue": "DATA_COMPLETE", "id": "a"}])"));
    // The fields outside the comparison differ, down to the description of the transaction, whose
    // own equality looks at its identifying fields.
    const auto otherCounts = decoded<TimeGroupTransaction>(
        R"({"sanityValue": "INCOMPLETE_DATA", "hasMore": true, "timePeriod": "YEAR", "numberOfDays": 365,
            "timeGroupId": "2024-03", "day": 1, "month": 1, "year": 1999,
            "transactions": [{"sanityValue": "DATA_COMPLETE", "id": "a", "description": "other text"}]})");
    EXPECT_EQ(base, otherCounts);

    const auto otherId = decoded<TimeGroupTransaction>(
        R"({"sanityValue": "DATA_COMPLETE", "hasMore": false, "timePeriod": "MONTH", "numberOfDays": 31,
            "timeGroupId": "2024-04", "transactions": [{"sanityValue": "DATA_COMPLETE", "id": "a"}]})");
    EXPECT_FALSE(base == otherId);
    EXPECT_FALSE(base == decoded<TimeGroupTransaction>(
                             group(R"("transactions": [{"sanityValue": "DATA_COMPLETE", "id": "b"}])")));
    // The shorter list is the beginning of the longer one, so a comparison of the common rows
    // alone would take the two for equal.
    EXPECT_FALSE(
        base ==
        decoded<TimeGroupTransaction>(group(
            R"("transactions": [{"sanityValue": "DATA_COMPLETE", "id": "a"}, {"sanityValue": "DATA_COMPLETE"}])")));

    // An absent list and a null one both decode to no value and are equal; an empty list is a
    // value, so it differs from both.
    const auto withoutList = decoded<TimeGroupTransaction>(group(""));
    const auto withNull = decoded<TimeGroupTransaction>(group(R"("transactions": null)"));
    const auto withEmptyList = decoded<TimeGroupTransaction>(group(R"("transactions": [])"));
    EXPECT_EQ(withoutList, withNull);
    EXPECT_FALSE(withoutList == withEmptyList);
}

TEST(TransactionGroups, EncodesRequiredFieldsAndOnlyPresentOptionals) {
    const auto response = answer(group(R"("transactions": [])"));
    // The empty list is present and is written as `[]`, while the absent day, month and year leave
    // no key. The text is compared whole, so the order of the keys counts too.
    EXPECT_EQ(encoded(response),
              R"({"transactionGroups":[{"sanityValue":"DATA_COMPLETE","hasMore":false,)"
              R"("transactions":[],"timePeriod":"MONTH","numberOfDays":31,"timeGroupId":"2024-03"}]})");
    // Group equality leaves out fields such as `hasMore`, so those are pinned by the exact text
    // above and not by this comparison.
    const auto again = decoded<TransactionGroupsResponse>(encoded(response));
    EXPECT_EQ(again.transactionGroups, response.transactionGroups);
}

TEST(TransactionsParameters, EqualOnlyWhenAllFiveFieldsAre) {
    const TransactionsParameters base{"A", TimePeriod::month, 1, 20, TransactionsStatus::PROCESSED};
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into more macro arguments. Each line after this one changes a single field of `base`.
    EXPECT_EQ(base, (TransactionsParameters{"A", TimePeriod::month, 1, 20, TransactionsStatus::PROCESSED}));
    EXPECT_NE(base, (TransactionsParameters{"A", TimePeriod::month, 1, 40, TransactionsStatus::PROCESSED}));
    EXPECT_NE(base, (TransactionsParameters{"B", TimePeriod::month, 1, 20, TransactionsStatus::PROCESSED}));
    EXPECT_NE(base, (TransactionsParameters{"A", TimePeriod::day, 1, 20, TransactionsStatus::PROCESSED}));
    EXPECT_NE(base, (TransactionsParameters{"A", TimePeriod::month, 2, 20, TransactionsStatus::PROCESSED}));
    EXPECT_NE(base, (TransactionsParameters{"A", TimePeriod::month, 1, 20, TransactionsStatus::PENDING}));
}

TEST(TransactionsStatus, RawTexts) {
    EXPECT_EQ(rawValue(TransactionsStatus::PENDING), "PENDING");
    EXPECT_EQ(rawValue(TransactionsStatus::PROCESSED), "PROCESSED");
    EXPECT_EQ(transactionsStatus("PENDING"), TransactionsStatus::PENDING);
    EXPECT_EQ(transactionsStatus("PROCESSED"), TransactionsStatus::PROCESSED);
    // The lookup is exact: another case or an empty text gives no status instead of a default.
    EXPECT_EQ(transactionsStatus("processed"), std::nullopt);
    EXPECT_EQ(transactionsStatus(""), std::nullopt);
}

} // namespace
} // namespace hvk
