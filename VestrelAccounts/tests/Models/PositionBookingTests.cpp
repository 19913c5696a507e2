/*
 * Checks how the bookings of a position and the performance figures of a custody account are read
 * from JSON, and how the figures are written back. In a booking, id, calculation type and price
 * are strict: one that fails makes the whole answer fail. Its dates, description, profit and stock
 * are lenient and become absent when unreadable. The calculation type decides whether the price is
 * a bare percentage or an amount with a currency. The required performance figures have no such
 * leniency.
 */
#include "VestrelAccounts/Models/PositionBooking.h"

#include "Models/AssetsTestSupport.h"
#include "VestrelAccounts/Models/CustodyPerformance.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace position_booking_tests {

using assets_fixtures::at;
using assets_fixtures::CurrencyTableScope;
using assets_fixtures::decoded;
using assets_fixtures::encoded;

using assets_fixtures::dec;

// Wraps the given fields in a one-element answer with the id b1 and returns a copy of that
// booking. The argument is the inner text of a JSON object, without braces; it must not be empty,
// since a comma already precedes it. Decoding errors pass through to the caller.
Booking booking(const std::string& fields) {
    const auto answer = decoded<PositionBookingsResponse>(R"({"bookings": [{"id": "b1", )" + fields + "}]}");
    return answer.bookings.at(0);
}

TEST(PositionBookings, PriceKindFollowsTheCalculationType) {
    CurrencyTableScope table({{"CHF", 2}, {"USD", 2}, {"JPY", 0}});
    struct Case {
        const char* fields;
        bool percent;
        const char* value;
        std::optional<std::string> currency;
    };
    // A percentage keeps its decimals and has no currency: 101.375 stays as it is. Amounts are
    // rounded to the decimals in the table: 154.328 USD becomes 154.33, and 1234.5 JPY, with no
    // decimals, becomes 1235. The last case has the price before the calculation type, so the
    // decoder must not rely on the order of keys.
    const Case cases[] = {
        {R"("calculationType": "PERCENT", "price": 101.375)", true, "101.375", std::nullopt},
        {R"("calculationType": "QUANTITY", "price": {"value": 154.328, "currency": "USD"})", false, "154.33",
         "USD"},
        {R"("calculationType": "AMOUNT", "price": {"value": 1234.5, "currency": "JPY"})", false, "1235",
         "JPY"},
        {R"("price": {"value": 12, "currency": "CHF"}, "calculationType": "AMOUNT")", false, "12", "CHF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        const auto b = booking(c.fields);
        ASSERT_TRUE(b.price);
        // The pointer form of dynamic_cast gives null for another class, so these two checks
        // together demand one price class and rule out the other.
        EXPECT_EQ(dynamic_cast<const PercentPrice*>(b.price.get()) != nullptr, c.percent);
        EXPECT_EQ(dynamic_cast<const AmountPrice*>(b.price.get()) != nullptr, !c.percent);
        EXPECT_EQ(b.price->value(), dec(c.value));
        EXPECT_EQ(b.price->currency(), c.currency);
    }
}

TEST(PositionBookings, AnyStrictFieldThatFailsFailsTheWholeAnswer) {
    // A readable booking precedes each bad one, which shows that the answer fails as a whole and
    // does not return the bookings that could be read.
    const char* good = R"({"id": "ok", "calculationType": "PERCENT", "price": 99})";
    // The price must have the shape its calculation type asks for: a number for PERCENT, an object
    // with value and currency for QUANTITY and AMOUNT. Null counts as missing for a strict field,
    // an id is not converted from a number, and calculation types are case-sensitive.
    const char* bad[] = {
        R"({"id": "b", "calculationType": "QUANTITY", "price": 12.5})",
        R"({"id": "b", "calculationType": "AMOUNT", "price": 12.5})",
        R"({"id": "b", "calculationType": "PERCENT", "price": {"value": 1, "currency": "CHF"}})",
        R"({"id": "b", "calculationType": "PERCENT", "price": "99"})",
        R"({"id": "b", "calculationType": "QUANTITY", "price": {"value": 1}})",
        R"({"id": "b", "calculationType": "PERCENT"})",
        R"({"id": "b", "calculationType": "PERCENT", "price": null})",
        R"({"id": "b", "calculationType": "NOMINAL", "price": 1})",
        R"({"id": "b", "calculationType": "percent", "price": 1})",
        R"({"id": "b", "price": 1})",
        R"({"calculationType": "PERCENT", "price": 1})",
        R"({"id": 7, "calculationType": "PERCENT", "price": 1})",
        R"({"id": null, "calculationType": "PERCENT", "price": 1})",
        R"([])",
    };
    for (const char* element : bad) {
        const std::string json = std::string(R"({"bookings": [)") + good + "," + element + "]}";
        EXPECT_THROW(decoded<PositionBookingsResponse>(json), DecodingError) << element;
    }
    // The list itself is required, so a missing key or null fails, but a list without bookings is
    // a valid answer.
    EXPECT_THROW(decoded<PositionBookingsResponse>("{}"), DecodingError);
    EXPECT_THROW(decoded<PositionBookingsResponse>(R"({"bookings": null})"), DecodingError);
    EXPECT_TRUE(decoded<PositionBookingsResponse>(R"({"bookings": []})").bookings.empty());
}

TEST(PositionBookings, LenientFieldsDropWhatTheyCannotRead) {
    CurrencyTableScope table({{"CHF", 2}});
    const auto full = booking(R"("calculationType": "QUANTITY", "price": {"value": 10, "currency": "CHF"},
        "closing_date": "2026-03-02T10:15:30.250+01:00", "bookingDate": "2026-03-01", "description": "Buy",
        "profit": {"value": -3.456, "currency": "CHF"}, "stock": 25)");
    EXPECT_EQ(full.id, "b1");
    EXPECT_EQ(full.calculationType, CalculationType::QUANTITY);
    // The time is given at +01:00, so 10:15:30.250 is 09:15:30.250 in UTC. The helper at() takes
    // whole seconds only, hence the quarter second added afterwards.
    EXPECT_EQ(full.closingDate, at("2026-03-02T09:15:30Z").addingTimeInterval(0.25));
    // A date without a time means midnight UTC.
    EXPECT_EQ(full.bookingDate, at("2026-03-01T00:00:00Z"));
    EXPECT_EQ(full.description, "Buy");
    // Profit is rounded to the table's two decimals, here from -3.456 to -3.46.
    EXPECT_EQ(full.profit, Amount(dec("-3.46"), "CHF"));
    EXPECT_EQ(full.stock, 25);

    const auto none = booking(R"("calculationType": "PERCENT", "price": 1)");
    EXPECT_FALSE(none.closingDate || none.bookingDate || none.description || none.profit || none.stock);

    // Each lenient field fails in its own way: a day-first date, a date as a number, a number as
    // text, an amount without currency and a stock with a fraction. None of them may cost the
    // booking, whose price is still read.
    const auto malformed = booking(R"("calculationType": "PERCENT", "price": 1, "closingDate": "02.03.2026",
        "bookingDate": 20260301, "description": 5, "profit": {"value": 3}, "stock": 2.5)");
    EXPECT_FALSE(malformed.closingDate || malformed.bookingDate || malformed.description ||
                 malformed.profit || malformed.stock);
    EXPECT_EQ(malformed.price->value(), dec("1"));

    const auto nulls =
        booking(R"("calculationType": "PERCENT", "price": 1, "closingDate": null, "bookingDate": null,
        "description": null, "profit": null, "stock": null)");
    EXPECT_FALSE(nulls.closingDate || nulls.bookingDate || nulls.description || nulls.profit || nulls.stock);

    // This number is one above the largest 64-bit signed integer, so it is dropped and must not
    // wrap round. The negative value below has the same digits but is the smallest such integer
    // and still fits.
    EXPECT_FALSE(booking(R"("calculationType": "PERCENT", "price": 1, "stock": 9223372036854775808)").stock);
    EXPECT_EQ(booking(R"("calculationType": "PERCENT", "price": 1, "stock": -9223372036854775808)").stock,
              INT64_MIN);
}

TEST(CustodyPerformance, DecodesAndEncodesWithTheSameKeys) {
    CurrencyTableScope table({{"CHF", 2}});
    // The same figures are used in three places: under newPerformance, under new_performance, and
    // on their own as a PerformanceResponse.
    const char* figures =
        R"({"valuation": {"value": 100500.5, "currency": "CHF"}, "costValue": {"value": 90000, "currency": "CHF"},
        "unrealized_gain": {"value": 10500.5, "currency": "CHF"}})";
    const auto withValue = decoded<CustodyAccountPerformanceResponse>(
        std::string(R"({"value": 11.67, "newPerformance": )") + figures + "}");
    EXPECT_EQ(withValue.value, dec("11.67"));
    EXPECT_EQ(withValue.newPerformance.valuation, Amount(dec("100500.5"), "CHF"));
    EXPECT_EQ(withValue.newPerformance.costValue, Amount(dec("90000"), "CHF"));
    EXPECT_EQ(withValue.newPerformance.unrealizedGain, Amount(dec("10500.5"), "CHF"));
    // The encoder writes camel case even for unrealized_gain, which came in as snake case, and
    // puts value before newPerformance.
    EXPECT_EQ(
        encoded(withValue),
        R"({"value":11.67,"newPerformance":{"valuation":{"value":100500.5,"currency":"CHF"},)"
        R"("costValue":{"value":90000,"currency":"CHF"},"unrealizedGain":{"value":10500.5,"currency":"CHF"}}})");

    const auto withoutValue = decoded<CustodyAccountPerformanceResponse>(
        std::string(R"({"value": null, "new_performance": )") + figures + "}");
    EXPECT_FALSE(withoutValue.value);
    // The figures contain no null of their own, so a match could only come from the outer value.
    EXPECT_EQ(encoded(withoutValue).find("\"value\":null"), std::string::npos);
    // The first 17 characters are the opening brace and the quoted name newPerformance, so nothing
    // is written in front of it when the value is absent.
    EXPECT_EQ(encoded(withoutValue).substr(0, 17), R"({"newPerformance")");
    EXPECT_EQ(decoded<PerformanceResponse>(figures), withValue.newPerformance);
}

TEST(CustodyPerformance, RequiredFiguresAreStrict) {
    // The outer value may be missing or null, but the text "1" is an error, unlike an unreadable
    // profit of a booking. The other cases lack the figures, set them to null, leave out one of
    // the three or give one without a currency.
    const char* answers[] = {
        R"({"value": 1})",
        R"({"newPerformance": null})",
        R"({"newPerformance": {"valuation": {"value": 1, "currency": "CHF"}, "costValue": {"value": 1, "currency": "CHF"}}})",
        R"({"value": "1", "newPerformance": {"valuation": {"value": 1, "currency": "CHF"}, "costValue": {"value": 1, "currency": "CHF"},
            "unrealizedGain": {"value": 1, "currency": "CHF"}}})",
        R"({"newPerformance": {"valuation": {"value": 1, "currency": "CHF"}, "costValue": {"value": 1, "currency": "CHF"},
            "unrealizedGain": {"value": 1}}})",
    };
    for (const char* json : answers)
        EXPECT_THROW(decoded<CustodyAccountPerformanceResponse>(json), DecodingError) << json;
}

} // namespace position_booking_tests
} // namespace hvk
