/*
 * Checks how the server answers for scheduled bookings, account conditions and account categories
 * are read from JSON, and how some of them and the category update body are written back. For each
 * answer, one test decodes a well-formed document and another feeds in documents that must each
 * raise a DecodingError. Tests that compare or write amounts first install a currency table, which
 * supplies the number of decimals. Bookings also get a row id of their own when the server sends
 * none, and that id must stay out of equality and encoding.
 */
#include "Models/AssetsTestSupport.h"
#include "VestrelAccounts/Models/AccountCategory.h"
#include "VestrelAccounts/Models/AccountConditions.h"
#include "VestrelAccounts/Models/ScheduledBooking.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace hvk {
namespace subscreen_model_tests {

using assets_fixtures::at;
using assets_fixtures::CurrencyTableScope;
using assets_fixtures::decoded;
using assets_fixtures::encoded;

using assets_fixtures::dec;

TEST(ScheduledBookings, DecodeEveryFieldAlsoFromSnakeCase) {
    // Gives CHF two decimals for the whole test, which the rounding of the booking amount below
    // depends on.
    CurrencyTableScope table({{"CHF", 2}});
    // The first booking uses snake_case keys and the second camelCase ones, so both spellings are
    // accepted even within one answer.
    const auto answer = decoded<ScheduledBookingsResponse>(R"({"scheduled_bookings": [
        {"sanity_value": "DATA_COMPLETE", "balance": {"value": 1200.5, "currency": "CHF"},
         "booking_amount": {"value": -100.256, "currency": "CHF"}, "description": "Rent", "booking_id": "B-1",
         "type": "STANDING_ORDER", "value_date": "2026-12-24"},
        {"sanityValue": "OPTIONAL_DATA_MISSING", "balance": null, "valueDate": null}]})");
    ASSERT_EQ(answer.scheduledBookings.size(), 2u);
    const auto& first = answer.scheduledBookings[0];
    EXPECT_EQ(first.sanityValue, "DATA_COMPLETE");
    EXPECT_EQ(first.balance, Amount(dec("1200.5"), "CHF"));
    // The JSON has -100.256, which is rounded to the two decimals of CHF and becomes -100.26.
    EXPECT_EQ(first.bookingAmount, Amount(dec("-100.26"), "CHF"));
    EXPECT_EQ(first.description, "Rent");
    EXPECT_EQ(first.bookingId, "B-1");
    EXPECT_EQ(first.type, "STANDING_ORDER");
    // A date without a time is read as midnight UTC.
    EXPECT_EQ(first.valueDate, at("2026-12-24T00:00:00Z"));
    EXPECT_EQ(first.id(), "B-1");
    const auto& second = answer.scheduledBookings[1];
    // The second booking has null for two of these fields and leaves out the others; both forms
    // read as absent.
    EXPECT_FALSE(second.balance || second.bookingAmount || second.description || second.bookingId ||
                 second.type || second.valueDate);
}

TEST(ScheduledBookings, StrictWhereRequired) {
    // In order: a missing list, a null list, a second entry without sanityValue, a null
    // sanityValue, a date in another format, an amount without currency, and a number where text
    // is expected. One bad entry fails the whole answer instead of being dropped.
    const char* answers[] = {
        "{}",
        R"({"scheduledBookings": null})",
        R"({"scheduledBookings": [{"sanityValue": "DATA_COMPLETE"}, {"bookingId": "B-2"}]})",
        R"({"scheduledBookings": [{"sanityValue": null}]})",
        R"({"scheduledBookings": [{"sanityValue": "DATA_COMPLETE", "valueDate": "24.12.2026"}]})",
        R"({"scheduledBookings": [{"sanityValue": "DATA_COMPLETE", "balance": {"value": 1}}]})",
        R"({"scheduledBookings": [{"sanityValue": "DATA_COMPLETE", "bookingId": 17}]})",
    };
    for (const char* json : answers)
        EXPECT_THROW(decoded<ScheduledBookingsResponse>(json), DecodingError) << json;
    // An empty list is valid, unlike a missing or null one.
    EXPECT_TRUE(decoded<ScheduledBookingsResponse>(R"({"scheduledBookings": []})").scheduledBookings.empty());
}

TEST(ScheduledBookings, AGeneratedIdIsMadeOncePerValueAndKeptOnEveryRead) {
    const auto answer = decoded<ScheduledBookingsResponse>(
        R"({"scheduledBookings": [{"sanityValue": "DATA_COMPLETE"}, {"sanityValue": "DATA_COMPLETE"}]})");
    const auto& first = answer.scheduledBookings[0];
    const auto& second = answer.scheduledBookings[1];
    EXPECT_NE(first.id(), second.id());
    EXPECT_EQ(first.id(), first.id());
    // The generated id has to parse as a UUID.
    EXPECT_TRUE(UUID::parse(first.id()));
    // Copying keeps the generated id, so a row remains the same row when the list holding it is
    // copied.
    const auto copy = first;
    EXPECT_EQ(copy.id(), first.id());
    // Same content, different rows: equal as values, told apart as list rows.
    EXPECT_EQ(first, second);

    // Decoding the same answer again makes new rows.
    const auto again = decoded<ScheduledBookingsResponse>(
        R"({"scheduledBookings": [{"sanityValue": "DATA_COMPLETE"}, {"sanityValue": "DATA_COMPLETE"}]})");
    // A set drops duplicates, so a size of 4 means that all ids differ, both within one answer and
    // between the two decodings.
    const std::set<std::string> ids{first.id(), second.id(), again.scheduledBookings[0].id(),
                                    again.scheduledBookings[1].id()};
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(again, answer);
}

TEST(ScheduledBookings, EncodingWritesPresentFieldsInOrderAndNoGeneratedId) {
    CurrencyTableScope table({{"CHF", 2}});
    // The keys are given out of order on purpose. The expected text below has them in the model's
    // fixed order, with sanityValue first and valueDate last.
    const auto answer = decoded<ScheduledBookingsResponse>(R"({"scheduledBookings": [
        {"valueDate": "2026-12-24T00:00:00Z", "type": "ORDER", "sanityValue": "DATA_COMPLETE",
         "bookingAmount": {"value": 10, "currency": "CHF"}},
        {"sanityValue": "DATA_COMPLETE"}]})");
    const auto text = encoded(answer);
    EXPECT_EQ(
        text,
        R"({"scheduledBookings":[{"sanityValue":"DATA_COMPLETE","bookingAmount":{"value":10,"currency":"CHF"},)"
        R"("type":"ORDER","valueDate":"2026-12-24T00:00:00Z"},{"sanityValue":"DATA_COMPLETE"}]})");
    // The round trip is equal although the decoded bookings have new generated ids, since equality
    // ignores those.
    EXPECT_EQ(decoded<ScheduledBookingsResponse>(text), answer);
}

TEST(AccountConditions, DecodeRatesAndLimitsInServerOrder) {
    CurrencyTableScope table({{"CHF", 2}});
    const auto conditions = decoded<AccountConditionsResponse>(R"({"sanityValue": "DATA_COMPLETE",
        "interestRates": [{"interestType": "CREDIT", "percentage": 0.5}, {"interestType": "DEBIT", "percentage": 9.5}],
        "limits": [{"amount": {"value": 25000, "currency": "CHF"}, "availableAmount": {"value": 1000.5, "currency": "CHF"},
                    "availableDate": "2026-12-31", "frequency": "MONTHLY", "limitType": "WITHDRAWAL_LIMIT",
                    "terminationCommission": 2.0},
                   {}]})");
    EXPECT_EQ(conditions.sanityValue, "DATA_COMPLETE");
    ASSERT_TRUE(conditions.interestRates);
    ASSERT_EQ(conditions.interestRates->size(), 2u);
    EXPECT_EQ((*conditions.interestRates)[0].interestType, InterestType::credit);
    EXPECT_EQ((*conditions.interestRates)[1].interestType, InterestType::debit);
    ASSERT_TRUE(conditions.limits);
    ASSERT_EQ(conditions.limits->size(), 2u);
    const auto& limit = (*conditions.limits)[0];
    EXPECT_EQ(limit.amount, Amount(dec("25000"), "CHF"));
    EXPECT_EQ(limit.availableAmount, Amount(dec("1000.5"), "CHF"));
    EXPECT_EQ(limit.availableDate, at("2026-12-31T00:00:00Z"));
    EXPECT_EQ(limit.frequency, "MONTHLY");
    EXPECT_EQ(limit.limitType, LimitType::withdrawalLimit);
    EXPECT_EQ(limit.terminationCommission, dec("2"));
    // An empty object is a valid limit with nothing set, because no field of a limit is required.
    EXPECT_EQ((*conditions.limits)[1], Limit{});

    // sanityValue is kept as plain text here, so the unknown "X" is accepted. The null list and
    // the missing one both read as absent, and encoding writes neither.
    const auto bare = decoded<AccountConditionsResponse>(R"({"sanityValue": "X", "interestRates": null})");
    EXPECT_FALSE(bare.interestRates);
    EXPECT_FALSE(bare.limits);
    EXPECT_EQ(encoded(bare), R"({"sanityValue":"X"})");
}

TEST(AccountConditions, StrictWhereRequired) {
    // Besides missing or null required fields, this covers an unknown limit type, a known one in
    // the wrong case, a number sent as text, a date in another format, and an object in place of
    // the list.
    const char* answers[] = {
        R"({"interestRates": []})",
        R"({"sanityValue": null})",
        R"({"sanityValue": "DATA_COMPLETE", "limits": [{"limitType": "DEPOSIT_LIMIT"}]})",
        R"({"sanityValue": "DATA_COMPLETE", "limits": [{"limitType": "withdrawal_limit"}]})",
        R"({"sanityValue": "DATA_COMPLETE", "limits": [{"terminationCommission": "1.5"}]})",
        R"({"sanityValue": "DATA_COMPLETE", "limits": [{"availableDate": "31.12.2026"}]})",
        R"({"sanityValue": "DATA_COMPLETE", "limits": {}})",
    };
    for (const char* json : answers)
        EXPECT_THROW(decoded<AccountConditionsResponse>(json), DecodingError) << json;
}

TEST(AccountCategories, DecodeInServerOrderWithOptionalIds) {
    const auto answer = decoded<AccountCategoriesResponse>(R"({"sanity_value": "DATA_COMPLETE",
        "categories": [{"id": "7", "text": "Holidays"}, {"text": "No id"}, {"id": null, "text": "Null id"}]})");
    EXPECT_EQ(answer.sanityValue, SanityValue::dataComplete);
    // A missing id and a null id give the same absent value, so the last two entries differ in
    // their text alone.
    const std::vector<AccountCategory> expected{
        {"7", "Holidays"}, {std::nullopt, "No id"}, {std::nullopt, "Null id"}};
    EXPECT_EQ(answer.categories, expected);
}

TEST(AccountCategories, StrictWhereRequired) {
    // In contrast to the conditions, sanityValue is a closed set of values here, so an unknown one
    // is refused. The text of a category is required, and its id must be a string when present.
    const char* answers[] = {
        R"({"categories": []})",
        R"({"sanityValue": "DATA_COMPLETE"})",
        R"({"sanityValue": "SOMETHING_ELSE", "categories": []})",
        R"({"sanityValue": "DATA_COMPLETE", "categories": [{"id": "1", "text": "A"}, {"id": "2"}]})",
        R"({"sanityValue": "DATA_COMPLETE", "categories": [{"id": 3, "text": "A"}]})",
    };
    for (const char* json : answers)
        EXPECT_THROW(decoded<AccountCategoriesResponse>(json), DecodingError) << json;
}

TEST(AccountCategories, UpdateBodyLeavesAnAbsentIdOut) {
    // An absent id produces an empty object rather than a null, so the key appears only when there
    // is a value to send.
    EXPECT_EQ(encoded(UpdateAccountCategoryRequestBody{}), "{}");
    EXPECT_EQ(encoded(UpdateAccountCategoryRequestBody{"42"}), R"({"categoryId":"42"})");
}

} // namespace subscreen_model_tests
} // namespace hvk
