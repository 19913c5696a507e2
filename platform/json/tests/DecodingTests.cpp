/*
 * Checks decoding by feeding JSON texts to a decoder and comparing the resulting model, or the
 * kind, path and description of the error. The shared decoder, used by default, converts
 * snake_case keys and accepts several date forms; tests of other settings construct their own.
 * Failing texts go through decodingError, which hands back the exception for inspection. The later
 * tests define models with hand-written decode functions and nest them in models described by
 * codingKeys, so that both ways of decoding meet in one document.
 */
#include "TestModels.h"

#include "foundation/ISO8601DateFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace hvk::fixtures {
namespace {

// Returns the error that decoding the text as T throws. T has to be named by the caller, since it
// does not appear in the arguments.
template <class T>
DecodingError decodingError(std::string_view text, const JSONDecoder& decoder = JSONDecoder::shared()) {
    try {
        (void)decoder.decode<T>(text);
    } catch (const DecodingError& error) {
        return error;
    }
    // ADD_FAILURE does not leave the function, so an error must still be returned. The test is
    // already marked as failed, even where the caller expects dataCorrupted.
    ADD_FAILURE() << "decoded without error: " << text;
    return DecodingError(DecodingError::Kind::dataCorrupted, "", "", "");
}

// The members come in another order than the model's, and an unknown member with nested content
// sits between them, which the decoder must skip without losing its place.
TEST(Decoding, modelFromSnakeCaseKeysInAnyOrder) {
    const auto booking = JSONDecoder::shared().decode<Booking>(R"({
        "tags": [{"name": "rent"}, {"name": "home"}],
        "unknown": {"nested": [1, 2, {"x": null}]},
        "value_date": "2024-03-01",
        "amount": {"currency": "EUR", "value": 1234.50},
        "id": "b-1"
    })");
    EXPECT_EQ(booking.id, "b-1");
    // The description keeps the final zero, which a detour through a double would have lost.
    EXPECT_EQ(booking.amount.value.description(), "1234.50");
    EXPECT_EQ(booking.amount.currency, Currency::eur);
    ASSERT_TRUE(booking.valueDate);
    // 1709251200 is midnight UTC on 2024-03-01: 19783 days of 86400 seconds.
    EXPECT_EQ(booking.valueDate->timeIntervalSince1970(), 1709251200.0);
    EXPECT_EQ(booking.tags, (std::vector<Tag>{{"rent"}, {"home"}}));
    // The key does not occur in the document, so the field keeps its default.
    EXPECT_FALSE(booking.isFavorite);
}

TEST(Decoding, optionalAndDefaultFieldsForMissingOrNullKeys) {
    // The extra text is spliced in after the last member, so it brings its own leading comma.
    struct Case {
        const char* extra;
        bool hasDate;
        bool isFavorite;
    };
    // Absent, null and present. The last case mixes a camelCase key with a snake_case one, as keys
    // without a '_' pass through conversion unchanged.
    const Case cases[] = {
        {"", false, false},
        {R"(, "valueDate": null, "isFavorite": null)", false, false},
        {R"(, "valueDate": "2024-03-01T12:30:00Z", "is_favorite": true)", true, true},
    };
    for (const auto& c : cases) {
        const std::string text =
            std::string(R"({"id": "x", "amount": {"value": 1, "currency": "CHF"}, "tags": [])") + c.extra +
            "}";
        const auto booking = JSONDecoder::shared().decode<Booking>(text);
        EXPECT_EQ(booking.valueDate.has_value(), c.hasDate) << text;
        EXPECT_EQ(booking.isFavorite, c.isFavorite) << text;
    }
}

TEST(Decoding, errorsNameTypeAndPath) {
    using Kind = DecodingError::Kind;
    struct Case {
        const char* text;
        Kind kind;
        const char* path;
        const char* description; // a part of it
    };
    // The cases run through the error kinds at the root, in a nested object and in an array
    // element. Paths use the model's spelling: a fault under "value_date" is reported at
    // Booking.valueDate. When the root itself has the wrong kind, the path is the type's name
    // alone.
    const Case cases[] = {
        {R"({"amount": {"value": 1, "currency": "CHF"}, "tags": []})", Kind::keyNotFound, "Booking.id",
         "No value associated with key \"id\""},
        {R"({"id": null, "amount": {"value": 1, "currency": "CHF"}, "tags": []})", Kind::valueNotFound,
         "Booking.id", "found null"},
        {R"({"id": "x", "amount": {"value": "12.5", "currency": "CHF"}, "tags": []})", Kind::typeMismatch,
         "Booking.amount.value", "Expected to decode Decimal but found a string"},
        {R"({"id": "x", "amount": {"value": 1, "currency": "USD"}, "tags": []})", Kind::dataCorrupted,
         "Booking.amount.currency", "Cannot initialize Currency from invalid String value USD"},
        {R"({"id": "x", "amount": {"value": 1, "currency": "chf"}, "tags": []})", Kind::dataCorrupted,
         "Booking.amount.currency", "invalid String value chf"},
        {R"({"id": "x", "amount": {"value": 1, "currency": "CHF"}, "tags": [{"name": "a"}, {"name": 7}]})",
         Kind::typeMismatch, "Booking.tags[1].name", "Expected to decode String but found a number"},
        {R"({"id": "x", "amount": {"value": 1, "currency": "CHF"}, "tags": [{}]})", Kind::keyNotFound,
         "Booking.tags[0].name", "\"name\""},
        {R"({"id": "x", "amount": {"value": 1, "currency": "CHF"}})", Kind::keyNotFound, "Booking.tags",
         "\"tags\""},
        {R"({"id": "x", "amount": {"value": 1, "currency": "CHF"}, "tags": {}})", Kind::typeMismatch,
         "Booking.tags", "Expected to decode Array but found an object"},
        {R"({"id": "x", "amount": {"value": 1, "currency": "CHF"}, "tags": [], "value_date": "01.03.2024"})",
         Kind::dataCorrupted, "Booking.valueDate", "Invalid date: 01.03.2024"},
        {R"({"id": "x", "amount": {"value": 1, "currency": "CHF"}, "tags": [], "valueDate": 730000000})",
         Kind::typeMismatch, "Booking.valueDate", "Expected to decode String but found a number"},
        {R"({"id": "x", "amount": {"value": 1, "currency": "CHF"}, "tags": [], "isFavorite": "yes"})",
         Kind::typeMismatch, "Booking.isFavorite", "Bool"},
        {R"([])", Kind::typeMismatch, "Booking", "Expected to decode Booking but found an array"},
        {R"(null)", Kind::valueNotFound, "Booking", "found null"},
    };
    for (const auto& c : cases) {
        const auto error = decodingError<Booking>(c.text);
        EXPECT_EQ(error.kind(), c.kind) << c.text << "\n" << error.what();
        EXPECT_EQ(error.path(), c.path) << c.text;
        // A substring search, so wording around the expected part may change without breaking the
        // test.
        EXPECT_NE(error.debugDescription().find(c.description), std::string::npos) << error.what();
    }
    // The first two elements are good and the third has a Boolean where a number belongs, so the
    // index in the path must be 2, counted from zero.
    const auto nested = decodingError<Outer>(R"({"items": [{"value": 1, "currency": "CHF"}, {"value": 2,
        "currency": "CHF"}, {"value": true, "currency": "CHF"}]})");
    EXPECT_EQ(nested.kind(), DecodingError::Kind::typeMismatch);
    EXPECT_EQ(nested.path(), "Outer.items[2].value");
    // The path must also appear in what(), which is the text that ends up in logs.
    EXPECT_NE(std::string(nested.what()).find("Outer.items[2].value"), std::string::npos);
}

TEST(Decoding, malformedDocumentsAreDataCorrupted) {
    const std::string valid = R"({"id": "x", "amount": {"value": 1, "currency": "CHF"}, "tags": []})";
    // Whitespace after the document is allowed. This also shows that the text the cases below
    // build on decodes by itself.
    EXPECT_EQ(JSONDecoder::shared().decode<Booking>(valid + " \n").id, "x");
    // Empty input, truncation, content after the end, missing punctuation, bad number forms, a cut
    // literal, invalid UTF-8, a lone surrogate and an unknown escape. C3 28 is invalid because C3
    // needs a continuation byte and 28 is not one.
    const std::string cases[] = {
        "",
        "   ",
        R"({"id": "x",)",
        valid + " x",
        valid + "}",
        valid + "]",
        valid + " " + valid,
        valid + ",",
        R"({"id" "x"})",
        R"({"id": "x", "amount": {"value": 01, "currency": "CHF"}, "tags": []})",
        R"({"id": "x", "amount": {"value": 1., "currency": "CHF"}, "tags": []})",
        R"({"id": "x", "amount": {"value": 1, "currency": "CHF"}, "tags": [], "isFavorite": tru})",
        "{\"id\": \"\xC3\x28\", \"amount\": {\"value\": 1, \"currency\": \"CHF\"}, \"tags\": []}",
        "{\"id\": \"\xFF\"}",
        R"({"id": "\uD800", "amount": {"value": 1, "currency": "CHF"}, "tags": []})",
        R"({"id": "\x", "amount": {"value": 1, "currency": "CHF"}, "tags": []})",
    };
    for (const auto& text : cases) {
        const auto error = decodingError<Booking>(text);
        // Several of these also lack required keys, yet the syntax fault has to win over
        // keyNotFound.
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted) << text << "\n" << error.what();
    }
}

// A number too large for the validating parser sends the document down the slower path, which
// must still refuse a fault in a value that the model never reads.
TEST(Decoding, faultsInValuesTheModelSkipsAreDataCorrupted) {
    // Held without braces so that it can be joined with other members on either side.
    const std::string model = R"("id": "x", "amount": {"value": 1, "currency": "CHF"}, "tags": [])";
    // 30 digits, where the largest unsigned 64-bit integer has 20.
    const std::string big = R"("big": 123456789012345678901234567890)";
    // The oversized number alone is no fault, as long as the model does not read it.
    EXPECT_EQ(JSONDecoder::shared().decode<Booking>("{" + model + ", " + big + "}").id, "x");
    const std::string skipped[] = {
        R"("other": -0\10)", R"("other": [1, tru])", R"("other": {"a": 01})",
        R"("other": "\x")",  R"("other": nul)",       R"("other": [1 2])",
    };
    for (const auto& fault : skipped) {
        // Each fault is tried twice: after the model's members without the big number, and between
        // the big number and the model's members. The second form proves that the fault is noticed
        // even though what follows it would decode.
        for (const auto& text : {"{" + model + ", " + fault + "}", "{" + big + ", " + fault + ", " + model + "}"}) {
            const auto error = decodingError<Booking>(text);
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted) << text << "\n" << error.what();
        }
    }
}

// Without an expected value the text must be refused as dataCorrupted, and the description must
// quote the number so that the bad input can be found.
template <class T> void expectInteger(std::string_view text, std::optional<T> expected) {
    if (expected) {
        EXPECT_EQ(JSONDecoder::shared().decode<T>(text), *expected) << text;
    } else {
        const auto error = decodingError<T>(text);
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted) << text;
        EXPECT_NE(error.debugDescription().find(std::string(text)), std::string::npos) << error.what();
    }
}

// Takes each limit and its neighbour: -128 fits in eight bits and -129 does not.
// 9223372036854775808 and 18446744073709551616 do not fit in 64 bits, so the parse itself must
// report them, as no comparison afterwards could.
TEST(Decoding, integersAreRangeChecked) {
    expectInteger<std::uint8_t>("255", 255);
    expectInteger<std::uint8_t>("300", std::nullopt);
    expectInteger<std::uint8_t>("-1", std::nullopt);
    expectInteger<std::int8_t>("-128", -128);
    expectInteger<std::int8_t>("-129", std::nullopt);
    expectInteger<std::int64_t>("9223372036854775807", std::numeric_limits<std::int64_t>::max());
    expectInteger<std::int64_t>("-9223372036854775808", std::numeric_limits<std::int64_t>::min());
    expectInteger<std::int64_t>("9223372036854775808", std::nullopt);
    expectInteger<std::uint64_t>("18446744073709551615", std::numeric_limits<std::uint64_t>::max());
    expectInteger<std::uint64_t>("18446744073709551616", std::nullopt);
    expectInteger<std::uint32_t>("-1", std::nullopt);
    expectInteger<int>("1.5", std::nullopt);
    // 1e2 equals 100, but an exponent is refused for integers just like a fraction.
    expectInteger<int>("1e2", std::nullopt);
    expectInteger<int>("-0", 0);
}

TEST(Decoding, doublesAndTheirLimits) {
    EXPECT_EQ(JSONDecoder::shared().decode<double>("12.5"), 12.5);
    // Too small for a double becomes zero, whereas too large is an error.
    EXPECT_EQ(JSONDecoder::shared().decode<double>("1e-400"), 0.0);
    EXPECT_EQ(decodingError<double>("1e400").kind(), DecodingError::Kind::dataCorrupted);
    // 1e300 fits a double, so this one is caught by the check for float, whose limit is about
    // 3.4e38.
    EXPECT_EQ(decodingError<float>("1e300").kind(), DecodingError::Kind::dataCorrupted);
    // A number inside quotes is a string, and no attempt is made to convert it.
    EXPECT_EQ(decodingError<double>("\"1.5\"").kind(), DecodingError::Kind::typeMismatch);
}

TEST(Decoding, decimalsKeepTheDigitsOfTheText) {
    // Pairs of input and expected description. Digits and trailing zeros stay as sent, but the
    // exponent is written out and negative zero loses its sign while keeping its two places.
    // 12345678901234567890.12 has 22 digits, more than a double can hold.
    const std::pair<const char*, const char*> cases[] = {
        {"0.1", "0.1"},
        {"1.50", "1.50"},
        {"12345678901234567890.12", "12345678901234567890.12"},
        {"-1234.5678", "-1234.5678"},
        {"1e-7", "0.0000001"},
        {"-0.00", "0.00"},
        {"0.30000000000000000000000000000000000001", "0.30000000000000000000000000000000000001"},
    };
    for (const auto& [text, description] : cases) {
        const auto money = JSONDecoder::shared().decode<Money>(std::string(R"({"value": )") + text +
                                                               R"(, "currency": "CHF"})");
        EXPECT_EQ(money.value.description(), description) << text;
        EXPECT_EQ(money.value, *Decimal::parse(text)) << text;
        // The encoder writes the description, not the text that was read, so 1e-7 goes out as
        // 0.0000001.
        EXPECT_EQ(JSONEncoder::shared().encode(money),
                  std::string(R"({"value":)") + description + R"(,"currency":"CHF"})");
    }
}

// Of the six elements four are dropped, for a wrong type, a null, a missing key and a string in
// place of an object. The two good ones keep their order.
TEST(Decoding, lossyArraysLeaveOutFailingElements) {
    const auto tags = JSONDecoder::shared().decode<LossyArray<Tag>>(
        R"([{"name": "a"}, {"name": 1}, null, {"other": "x"}, "text", {"name": "b"}])");
    EXPECT_EQ(tags.elements, (std::vector<Tag>{{"a"}, {"b"}}));
    // Malformed JSON is no element failure.
    EXPECT_EQ(decodingError<LossyArray<Tag>>(R"([{"name": "a"}, {"name": tru}])").kind(),
              DecodingError::Kind::dataCorrupted);
    // Leniency applies to elements; a value that is no array still fails as a whole.
    EXPECT_EQ(decodingError<LossyArray<Tag>>(R"({"name": "a"})").kind(), DecodingError::Kind::typeMismatch);
}

TEST(Decoding, enumerationWithUnknownCase) {
    // Matching is case-sensitive, so "open" counts as unknown and not as open. The empty string
    // gets no special treatment.
    const std::pair<const char*, State> cases[] = {{R"("OPEN")", State::open},
                                                   {R"("CLOSED")", State::closed},
                                                   {R"("open")", State::unknown},
                                                   {R"("")", State::unknown}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(JSONDecoder::shared().decode<State>(text), expected) << text;
    // The unknown case takes unfamiliar strings, not values of another kind.
    EXPECT_EQ(decodingError<State>("1").kind(), DecodingError::Kind::typeMismatch);
    EXPECT_EQ(json::enumFromRawValue<Currency>("EUR"), Currency::eur);
    // Currency yields no value here, where State would fall back to its unknown case.
    EXPECT_EQ(json::enumFromRawValue<Currency>("eur"), std::nullopt);
}

TEST(Decoding, flexibleDates) {
    // The first three are the same moment apart from the fraction: 13:30 at +01:00 is 12:30 UTC. A
    // date without a time means midnight UTC.
    const std::pair<const char*, double> cases[] = {
        {"2024-03-01T12:30:00.123Z", 1709296200.123},
        {"2024-03-01T12:30:00Z", 1709296200.0},
        {"2024-03-01T13:30:00+01:00", 1709296200.0},
        {"2024-03-01", 1709251200.0},
    };
    for (const auto& [text, seconds] : cases) {
        const auto date = JSONDecoder::shared().decode<Date>(std::string("\"") + text + "\"");
        // A tolerance, because .123 has no exact binary form.
        EXPECT_NEAR(date.timeIntervalSince1970(), seconds, 1e-6) << text;
    }
    const auto invalid = decodingError<Date>(R"("01.03.2024")");
    EXPECT_EQ(invalid.kind(), DecodingError::Kind::dataCorrupted);
    EXPECT_EQ(invalid.debugDescription(), "Invalid date: 01.03.2024");
    const auto number = decodingError<Date>("1709296200");
    EXPECT_EQ(number.kind(), DecodingError::Kind::typeMismatch);
    // A number is the wrong kind of value, so the message must not present it as a date that
    // failed to parse.
    EXPECT_EQ(number.debugDescription().find("Invalid date"), std::string::npos);
}

// The decoder picks the one form a text can be in; the result must be that of trying the three
// forms in turn, for texts of every shape, valid or not.
TEST(Decoding, flexibleDatesMatchTryingEachForm) {
    // Varies one trait at a time: fraction, offset style, letter case, absent seconds or zone, a
    // second of 60, an impossible day, a wrong separator and trailing characters. Whether a text
    // is valid is not stated here, since the formatters decide that below.
    const char* texts[] = {
        "2024-03-01T12:30:00.123Z",
        "2024-03-01T12:30:00.5+01:00",
        "2024-03-01t12:30:00.123z",
        "2024-03-01T12:30:00.Z",
        "2024-03-01T12:30:00Z",
        "2024-03-01T13:30:00+01:00",
        "2024-03-01T13:30:00-0100",
        "2024-03-01t12:30:00z",
        "2024-03-01T12:30:00",
        "2024-03-01T12:30Z",
        "2016-12-31T23:59:60Z",
        "2024-03-01T23:59:60Z",
        "2024-03-01",
        "2024-02-30",
        "2024-3-01",
        "2024-03-01T",
        "2024-03-01 12:30:00Z",
        "2024-03-01T12:30:00,5Z",
        "01.03.2024",
        "",
        "2024-03-01T12:30:00.123456789012345678901Z",
        "2024-03-01Z",
        "20240301",
        "2024-03-01T12:30:00.123Zx",
    };
    for (const char* text : texts) {
        // The order matters: fractional seconds, then whole seconds, then the bare date, with the
        // first success taken as the expected result.
        std::optional<Date> expected = ISO8601DateFormatter::withFractionalSeconds().date(text);
        if (!expected)
            expected = ISO8601DateFormatter::internetDateTime().date(text);
        if (!expected)
            expected = ISO8601DateFormatter::fullDate().date(text);
        const std::string json = std::string("\"") + text + "\"";
        if (expected) {
            // Exact equality this time, as both sides should arrive at the very same double for
            // the same text.
            EXPECT_EQ(JSONDecoder::shared().decode<Date>(json).timeIntervalSinceReferenceDate(),
                      expected->timeIntervalSinceReferenceDate())
                << text;
        } else {
            const auto error = decodingError<Date>(json);
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted) << text;
            // The text is quoted unchanged, so for the empty string the message ends after the
            // colon and space.
            EXPECT_EQ(error.debugDescription(), std::string("Invalid date: ") + text);
        }
    }
}

TEST(Decoding, otherDateStrategies) {
    using Strategy = JSONDecoder::DateDecodingStrategy;
    struct Case {
        Strategy strategy;
        const char* text;
        double seconds1970;
    };
    // Each strategy is paired with the seconds since 1970 it should give. deferredToDate counts
    // from the reference date, so its distance from 1970 is added, and 1709296200500 milliseconds
    // are 1709296200.5 seconds.
    const Case cases[] = {
        {Strategy::deferredToDate(), "731000000",
         731000000.0 + Date::timeIntervalBetween1970AndReferenceDate},
        {Strategy::secondsSince1970(), "1709296200", 1709296200.0},
        {Strategy::millisecondsSince1970(), "1709296200500", 1709296200.5},
        {Strategy::iso8601(), R"("2024-03-01T12:30:00Z")", 1709296200.0},
        {Strategy::formatted([](std::string_view t) -> std::optional<Date> {
             if (t == "today")
                 return Date::fromTimeIntervalSince1970(86400);
             return std::nullopt;
         }),
         R"("today")", 86400.0},
    };
    for (const auto& c : cases) {
        // The strategy is fixed at construction, so each case needs its own decoder.
        const JSONDecoder decoder(JSONDecoder::KeyDecodingStrategy::useDefaultKeys, c.strategy);
        EXPECT_NEAR(decoder.decode<Date>(c.text).timeIntervalSince1970(), c.seconds1970, 1e-6) << c.text;
    }
    const JSONDecoder iso(JSONDecoder::KeyDecodingStrategy::useDefaultKeys, Strategy::iso8601());
    // The plain iso8601 strategy wants a time as well, unlike the flexible one of the shared
    // decoder.
    EXPECT_EQ(decodingError<Date>(R"("2024-03-01")", iso).kind(), DecodingError::Kind::dataCorrupted);
    // A default-constructed decoder expects a number for a date, so the string already has the
    // wrong kind.
    EXPECT_EQ(decodingError<Date>(R"("2024-03-01")", JSONDecoder()).kind(),
              DecodingError::Kind::typeMismatch);
}

TEST(Decoding, keysUnconvertedWithDefaultKeys) {
    const JSONDecoder plain;
    // The snake_case member counts as unknown and is skipped, so decoding succeeds and the field
    // keeps its default.
    const auto booking = plain.decode<Booking>(
        R"({"id": "x", "amount": {"value": 1, "currency": "CHF"}, "tags": [], "is_favorite": true})");
    EXPECT_FALSE(booking.isFavorite); // "is_favorite" is not the key "isFavorite" here
}

TEST(Decoding, repeatedKeysLastOneWins) {
    // A repeated key is no error: the later value replaces the earlier one.
    EXPECT_EQ(JSONDecoder::shared().decode<Tag>(R"({"name": "a", "name": "b"})").name, "b");
    const auto map =
        JSONDecoder::shared().decode<std::map<std::string, int>>(R"({"a": 1, "b_c": 2, "a": 3})");
    // Three members give two entries. Keys of a map are converted as well, so "b_c" is found under
    // "bC".
    EXPECT_EQ(map, (std::map<std::string, int>{{"a", 3}, {"bC", 2}}));
}

// Puts a nested model and an array side by side, so that both can be repeated in one document.
struct Holder {
    Booking booking;
    std::vector<Tag> tags;
    static constexpr auto codingKeys =
        json::keys(json::key("booking", &Holder::booking), json::key("tags", &Holder::tags));
};

// A repeated key is decoded again from scratch: nothing of the first value is left in the model.
TEST(Decoding, repeatedKeysReplaceNestedModelsAndArrays) {
    // The first booking sets the date and the favourite flag and has two tags; the second leaves
    // out both optional fields and has one tag. Decoding over the old object would keep the date
    // and the flag.
    const auto holder = JSONDecoder::shared().decode<Holder>(R"({
        "booking": {"id": "a", "amount": {"value": 1, "currency": "EUR"}, "value_date": "2024-03-01",
                    "tags": [{"name": "x"}, {"name": "y"}], "is_favorite": true},
        "tags": [{"name": "p"}, {"name": "q"}],
        "booking": {"id": "b", "amount": {"value": 2, "currency": "CHF"}, "tags": [{"name": "z"}]},
        "tags": [{"name": "r"}]})");
    EXPECT_EQ(holder.booking.id, "b");
    EXPECT_EQ(holder.booking.amount.value, Decimal(2));
    EXPECT_EQ(holder.booking.amount.currency, Currency::chf);
    // This and the flag below are the telling checks, because the second booking does not mention
    // them.
    EXPECT_EQ(holder.booking.valueDate, std::nullopt);
    EXPECT_EQ(holder.booking.tags, std::vector<Tag>{{"z"}});
    EXPECT_FALSE(holder.booking.isFavorite);
    // One element, not three: the second array replaces the first instead of being appended.
    EXPECT_EQ(holder.tags, std::vector<Tag>{{"r"}});
}

TEST(Decoding, scalarDocuments) {
    EXPECT_EQ(JSONDecoder::shared().decode<std::string>(R"( "a\"b\u00e9" )"), "a\"b\xC3\xA9");
    EXPECT_EQ(JSONDecoder::shared().decode<int>(" 5\n"), 5);
    EXPECT_EQ(JSONDecoder::shared().decode<std::optional<int>>("null"), std::nullopt);
    EXPECT_TRUE(JSONDecoder::shared().decode<bool>("true"));
    // A scalar at the root must end where the document ends, so "1 2" and "truex" fail although
    // both begin with a valid value.
    for (const char* text : {"1 2", "1,", "\"a", "nul", "truex", "1]", "[1", "]"})
        EXPECT_EQ(decodingError<JSONValue>(text).kind(), DecodingError::Kind::dataCorrupted) << text;
}

TEST(Decoding, anyJSONValueKeepsNumbersAndOrder) {
    const char* text = R"({"b":[1.000,-0,1e5,true,null],"a":{"x":"\u00e9"},"b":"again"})";
    const auto value = JSONDecoder::shared().decode<JSONValue>(text);
    ASSERT_EQ(value.kind(), JSONValue::Kind::object);
    // Both "b" members are kept, so the count is 3 and not 2.
    EXPECT_EQ(value.objectValue()->size(), 3u);
    // Lookup by key gives the last of the repeated members, in line with how models treat them,
    // while front() below still reaches the first.
    EXPECT_EQ(*value["b"]->stringValue(), "again");
    EXPECT_EQ(*value.objectValue()->front().value.arrayValue()->front().numberText(), "1.000");
    EXPECT_EQ(JSONEncoder::shared().encode(value),
              "{\"b\":[1.000,-0,1e5,true,null],\"a\":{\"x\":\"\xC3\xA9\"},\"b\":\"again\"}");
}

// Decoded by hand: a lenient amount, a strict detail record read from the same object.
struct Detail {
    std::string reference;
    static constexpr auto codingKeys = json::keys(json::key("reference", &Detail::reference));
};

// The model has no codingKeys; its static decode function takes their place and decides for each
// field whether a failure counts.
struct Payment {
    std::string orderId;
    std::optional<Money> amount;
    std::optional<bool> deletable;
    Detail detail;

    static Payment decode(const json::Decoder& decoder) {
        const auto container = decoder.container();
        Payment payment;
        // decodeIfPresent covers an absent or null amount, and the catch covers one that is there
        // but does not decode, such as a value sent as a string.
        try {
            payment.amount = container.decodeIfPresent<Money>("amount");
        } catch (const DecodingError&) {
            // an amount that does not decode stays absent
        }
        // Outside the try blocks, so a payment without a usable orderId fails as a whole.
        payment.orderId = container.decode<std::string>("orderId");
        try {
            payment.deletable = container.decodeIfPresent<bool>("deletable");
        } catch (const DecodingError&) {
        }
        // Reads the same object a second time, after the container has already been used, so the
        // decoder must be able to return to the object's start. Detail is strict: a missing
        // reference fails the payment.
        payment.detail = decoder.decode<Detail>();
        return payment;
    }
};

// A Boolean sent as the text "1" or "0".
struct TextFlag {
    bool value = false;
    static TextFlag decode(const json::Decoder& decoder) {
        // A JSON number 1 already fails here as a type mismatch; the check below deals with
        // strings.
        const auto text = decoder.decode<std::string>();
        // Raised through the decoder so that the error carries the path of the flag, as in
        // Overview.tradingV2.
        if (text != "0" && text != "1")
            decoder.fail(DecodingError::Kind::dataCorrupted, "Not a flag: " + text);
        return {text == "1"};
    }
};

// A list carried as JSON text inside a string: a decoder runs inside the decoder.
struct EmbeddedList {
    std::vector<std::string> items;
    // Takes a keyed container instead of a decoder, the other signature a hand-written decode can
    // have. The inner call starts a document of its own while the outer one is still being read.
    static EmbeddedList decode(json::KeyedDecodingContainer& container) {
        return {
            JSONDecoder::shared().decode<std::vector<std::string>>(container.decode<std::string>("json"))};
    }
};

// An ordinary keyed model whose fields are the hand-written types, directly, in a vector and in
// optionals.
struct Overview {
    std::vector<Payment> payments;
    std::optional<TextFlag> tradingV2;
    std::optional<EmbeddedList> embedded;
    static constexpr auto codingKeys =
        json::keys(json::key("payments", &Overview::payments), json::key("tradingV2", &Overview::tradingV2),
                   json::key("embedded", &Overview::embedded));
};

TEST(Decoding, handWrittenDecodersInsideGenericModels) {
    // The second payment has a string as its amount's value and text in place of a Boolean. Both
    // are swallowed, and the reader must then continue at the right place to find orderId and
    // reference.
    const auto overview = JSONDecoder::shared().decode<Overview>(R"({
        "trading_v2": "1",
        "embedded": {"json": "[\"a\", \"b\"]"},
        "payments": [
            {"order_id": "o1", "amount": {"value": 5.10, "currency": "CHF"}, "reference": "r1", "deletable": true},
            {"orderId": "o2", "amount": {"value": "bad"}, "reference": "r2", "deletable": "maybe"}
        ]})");
    ASSERT_EQ(overview.payments.size(), 2u);
    // One payment spells the key order_id and the other orderId; container lookups use the
    // converted name, so both are found.
    EXPECT_EQ(overview.payments[0].orderId, "o1");
    ASSERT_TRUE(overview.payments[0].amount);
    EXPECT_EQ(overview.payments[0].amount->value.description(), "5.10");
    EXPECT_EQ(overview.payments[0].deletable, true);
    EXPECT_EQ(overview.payments[0].detail.reference, "r1");
    EXPECT_FALSE(overview.payments[1].amount);
    EXPECT_FALSE(overview.payments[1].deletable);
    EXPECT_EQ(overview.payments[1].detail.reference, "r2");
    ASSERT_TRUE(overview.tradingV2);
    // "1" was decoded by TextFlag inside an optional, so an optional field honours a hand-written
    // decode too.
    EXPECT_TRUE(overview.tradingV2->value);
    ASSERT_TRUE(overview.embedded);
    EXPECT_EQ(overview.embedded->items, (std::vector<std::string>{"a", "b"}));

    struct Case {
        const char* text;
        DecodingError::Kind kind;
        const char* path;
    };
    // Errors from hand-written decoders must carry the full path from the root, index included.
    // The element 1 inside the embedded text belongs to a separate document, so that case looks
    // for [0] and does not ask for the outer path.
    const Case cases[] = {
        {R"({"payments": [{"orderId": "o1", "reference": "r"}, {"orderId": "o2"}]})",
         DecodingError::Kind::keyNotFound, "Overview.payments[1].reference"},
        {R"({"payments": [{"orderId": 3, "reference": "r"}]})", DecodingError::Kind::typeMismatch,
         "Overview.payments[0].orderId"},
        {R"({"payments": [7]})", DecodingError::Kind::typeMismatch, "Overview.payments[0]"},
        {R"({"payments": [null]})", DecodingError::Kind::valueNotFound, "Overview.payments[0]"},
        {R"({"payments": [], "tradingV2": "yes"})", DecodingError::Kind::dataCorrupted, "Overview.tradingV2"},
        {R"({"payments": [], "embedded": {"json": "[1]"}})", DecodingError::Kind::typeMismatch, "[0]"},
        {R"({"payments": [], "embedded": {}})", DecodingError::Kind::keyNotFound, "Overview.embedded.json"},
    };
    for (const auto& c : cases) {
        const auto error = decodingError<Overview>(c.text);
        EXPECT_EQ(error.kind(), c.kind) << c.text << "\n" << error.what();
        // A substring search, as what precedes the expected part differs between the cases.
        EXPECT_NE(error.path().find(c.path), std::string::npos) << error.path();
    }
}

TEST(Decoding, keyedContainerQueries) {
    // Runs its queries inside decode, because the containers are handed out there; results are
    // stored in fields and compared afterwards.
    struct Probe {
        std::vector<std::string> keys;
        bool hasBookingDate = false;
        bool valueIsNull = false;
        std::size_t count = 0;
        std::optional<int> second;
        static Probe decode(json::KeyedDecodingContainer& c) {
            Probe p;
            p.keys = c.allKeys();
            // Asks with the converted name although the document says booking_date.
            p.hasBookingDate = c.contains("bookingDate");
            p.valueIsNull = c.decodeNil("value");
            auto list = c.nestedUnkeyedContainer("list");
            // The count includes the null, so [1, null] gives 2.
            p.count = list.count();
            EXPECT_EQ(list.decode<int>(), 1);
            // The null is consumed and gives nullopt, which is also the field's default. That
            // isAtEnd holds on the next line shows that it was really read.
            p.second = list.decodeIfPresent<int>();
            EXPECT_TRUE(list.isAtEnd());
            // Reading past the end throws a DecodingError, and so does a missing key, so neither
            // needs to be tested for beforehand.
            EXPECT_THROW(list.decode<int>(), DecodingError);
            EXPECT_THROW((void)c.decode<int>("missing"), DecodingError);
            return p;
        }
    };
    const auto probe =
        JSONDecoder::shared().decode<Probe>(R"({"booking_date": 1, "value": null, "list": [1, null]})");
    // Keys come in document order and already converted.
    EXPECT_EQ(probe.keys, (std::vector<std::string>{"bookingDate", "value", "list"}));
    EXPECT_TRUE(probe.hasBookingDate);
    EXPECT_TRUE(probe.valueIsNull);
    EXPECT_EQ(probe.count, 2u);
    EXPECT_EQ(probe.second, std::nullopt);
}

} // namespace
} // namespace hvk::fixtures
