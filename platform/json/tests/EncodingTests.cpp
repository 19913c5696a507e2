/*
 * Compares whole JSON texts, so key order, spacing and number format count, not just the parsed
 * meaning. Models with a key table, hand-written encoders and bare values all go through the same
 * encode call. The date strategies get an encoder each; the other encode calls use the shared one,
 * whose settings show in the expected texts.
 */
#include "TestModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace hvk::fixtures {
namespace {

Booking sampleBooking() {
    Booking booking;
    booking.id = "b-1";
    booking.amount = {*Decimal::parse("1234.50"), Currency::eur};
    booking.tags = {{"rent"}};
    return booking;
}

// An unset valueDate loses its key, while isFavorite is written even when it equals its default of
// false.
TEST(Encoding, keysInDeclaredOrderAndAbsentOptionalsLeftOut) {
    auto booking = sampleBooking();
    EXPECT_EQ(
        JSONEncoder::shared().encode(booking),
        R"({"id":"b-1","amount":{"value":1234.50,"currency":"EUR"},"tags":[{"name":"rent"}],"isFavorite":false})");
    // 1709296200 is 2024-03-01 12:30:00 UTC; the extra quarter second must not show in the text.
    booking.valueDate = Date::fromTimeIntervalSince1970(1709296200.25);
    booking.isFavorite = true;
    EXPECT_EQ(JSONEncoder::shared().encode(booking),
              R"({"id":"b-1","amount":{"value":1234.50,"currency":"EUR"},"valueDate":"2024-03-01T12:30:00Z",)"
              R"("tags":[{"name":"rent"}],"isFavorite":true})");
}

TEST(Encoding, sharedEncoderDatesDecodeWithSharedDecoder) {
    auto booking = sampleBooking();
    // Whole seconds, since the shared encoder's date text drops the fraction and the decoded date
    // would not compare equal.
    booking.valueDate = Date::fromTimeIntervalSince1970(1709296200);
    const auto text = JSONEncoder::shared().encode(booking);
    const auto decoded = JSONDecoder::shared().decode<Booking>(text);
    EXPECT_EQ(decoded.valueDate, booking.valueDate);
    // Compared as text, because the trailing zero of 1234.50 must survive too.
    EXPECT_EQ(decoded.amount.value.description(), "1234.50");
    EXPECT_EQ(decoded.tags, booking.tags);
}

TEST(Encoding, dateStrategies) {
    using Strategy = JSONEncoder::DateEncodingStrategy;
    const Date date = Date::fromTimeIntervalSince1970(1709296200.5);
    const std::pair<Strategy, std::string> cases[] = {
        {Strategy::deferredToDate(),
         std::to_string(1709296200.5 - Date::timeIntervalBetween1970AndReferenceDate)},
        {Strategy::secondsSince1970(), "1709296200.5"},
        {Strategy::millisecondsSince1970(), "1709296200500"},
        {Strategy::formatted([](Date) { return std::string("day"); }), "\"day\""},
    };
    for (const auto& [strategy, expected] : cases) {
        auto text = JSONEncoder(strategy).encode(date);
        // std::to_string pads to six decimals (.500000), which the encoder need not do, so this
        // case compares numbers.
        if (strategy.kind() == Strategy::Kind::deferredToDate) {
            EXPECT_DOUBLE_EQ(std::stod(text), std::stod(expected));
        } else {
            EXPECT_EQ(text, expected);
        }
    }
}

TEST(Encoding, stringsAreEscaped) {
    // The explicit length 8 keeps the embedded NUL: built from the bare literal, the string would
    // end after "nul". Slashes and multi-byte UTF-8 pass through unescaped.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", R"("plain")"},
        {"quote\" back\\slash /", R"("quote\" back\\slash /")"},
        {"line\nfeed\ttab\r", R"("line\nfeed\ttab\r")"},
        {std::string("nul\0one\x01", 8), R"("nul\u0000one\u0001")"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(JSONEncoder::shared().encode(value), expected);
        // Decodes the expected text rather than the encoder's output, so two matching mistakes
        // cannot cancel out.
        EXPECT_EQ(JSONDecoder::shared().decode<std::string>(expected), value);
    }
}

TEST(Encoding, numbers) {
    const std::pair<double, const char*> cases[] = {
        {1.0, "1"}, {1.5, "1.5"}, {-0.25, "-0.25"}, {1e300, "1e+300"}, {0.1, "0.1"}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(JSONEncoder::shared().encode(value), expected);
    // Integers must not pass through double, which would turn this one into 18446744073709551616.
    EXPECT_EQ(JSONEncoder::shared().encode(std::numeric_limits<std::uint64_t>::max()),
              "18446744073709551615");
    EXPECT_EQ(JSONEncoder::shared().encode(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

struct Reading {
    std::string label;
    double value = 0;
    static constexpr auto codingKeys =
        json::keys(json::key("label", &Reading::label), json::key("value", &Reading::value));
};

TEST(Encoding, failuresAreErrorsWithPath) {
    struct Case {
        std::vector<Reading> readings;
        const char* path;
    };
    // Paths count elements from zero, then name the key. In the last case 0xC3 opens a two-byte
    // UTF-8 sequence that 0x28 cannot continue.
    const Case cases[] = {
        {{{"a", 1}, {"b", std::nan("")}}, "[1].value"},
        {{{"a", std::numeric_limits<double>::infinity()}}, "[0].value"},
        {{{"a", 1}, {"\xC3\x28", 2}}, "[1].label"},
    };
    for (const auto& c : cases) {
        try {
            (void)JSONEncoder::shared().encode(c.readings);
            // Without this, an encode that returns normally would pass unnoticed.
            ADD_FAILURE() << "encoded " << c.path;
        } catch (const EncodingError& error) {
            EXPECT_EQ(error.codingPath(), c.path) << error.what();
        }
    }
    EXPECT_THROW((void)JSONEncoder::shared().encode(static_cast<Currency>(7)), EncodingError);
}

// Writes its own keys instead of listing codingKeys. An unset optional drops its key, whereas
// reference appears as null in every text.
struct Transfer {
    std::string debitAccountId;
    std::optional<std::string> message;
    std::optional<Decimal> amount;
    void encode(json::KeyedEncodingContainer& container) const {
        container.encode("debitAccountId", debitAccountId);
        container.encodeIfPresent("message", message);
        container.encodeIfPresent("amount", amount);
        container.encodeNil("reference");
    }
};

struct MisnestedWriter {
    void encode(json::KeyedEncodingContainer& container) const { container.writer().endArray(); }
};
// Returns with the array still open, where MisnestedWriter closes one that was never opened.
struct UnclosedWriter {
    void encode(json::KeyedEncodingContainer& container) const {
        container.writer().writeKey("a");
        container.writer().startArray();
    }
};

TEST(Encoding, handWrittenEncoders) {
    EXPECT_EQ(JSONEncoder::shared().encode(Transfer{"acc", std::nullopt, Decimal::parse("10.00")}),
              R"({"debitAccountId":"acc","amount":10.00,"reference":null})");
    EXPECT_EQ(JSONEncoder::shared().encode(Transfer{"acc", "hi", std::nullopt}),
              R"({"debitAccountId":"acc","message":"hi","reference":null})");
    EXPECT_THROW((void)JSONEncoder::shared().encode(MisnestedWriter{}), EncodingError);
    EXPECT_THROW((void)JSONEncoder::shared().encode(UnclosedWriter{}), EncodingError);
    // JSON wants a digit after the decimal point.
    EXPECT_THROW((void)JSONValue::number("1."), std::invalid_argument);
}

} // namespace
} // namespace hvk::fixtures
