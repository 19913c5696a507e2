/*
 * Checks the JSON forms of a currency conversion and of the SWIFT subscriber request and response.
 * Amounts are rounded while they are decoded, to the digits that the shared `CurrenciesStore`
 * holds for their currency, so the rounding test installs its own table before it decodes. The
 * other decoding tests mainly edit one good document with `replaced` and expect either a value or
 * a `DecodingError`. Encoding is compared as exact text, including which fields are left out.
 */
#include "VestrelPayments/Models/Reference/CurrenciesConvertResponse.h"
#include "VestrelPayments/Models/Reference/SwiftSubscriber.h"

#include "VestrelCore/Models/CurrenciesStore.h"
#include "dispatch/ImmediateScheduler.h"
#include "reactive/Sources.h"

#include "../PaymentsModelsTestCoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {
// The using-declarations and helpers stay with this file when test files share one unity batch.
namespace reference_conversion {

using payments_models_testing::at;
using payments_models_testing::decoded;
using payments_models_testing::encoded;
using payments_models_testing::replaced;

// The rate 0.9412 and the amount 94.12 differ in where the point stands, so a replacement of
// either cannot hit the other. The layout matters as well: cases search for whole objects, blanks
// included.
const std::string conversionJSON = R"({
    "exchangeRateDate": "2026-12-14T08:00:00Z",
    "exchangeRate": 0.9412,
    "amountFrom": {"value": 100, "currency": "CHF"},
    "amountTo": {"value": 94.12, "currency": "EUR"}
})";

// Takes text so that no floating-point literal enters the expected values.
Decimal decimal(const char* text) {
    return Decimal::parse(text).value();
}

TEST(CurrenciesConvertResponseDecoding, ReadsRateDateAndBothAmounts) {
    const auto answer = decoded<CurrenciesConvertResponse>(conversionJSON);
    EXPECT_EQ(answer.exchangeRateDate, at("2026-12-14T08:00:00Z"));
    EXPECT_EQ(answer.exchangeRate, decimal("0.9412"));
    EXPECT_EQ(answer.amountFrom, Amount(decimal("100"), "CHF"));
    EXPECT_EQ(answer.amountTo, Amount(decimal("94.12"), "EUR"));
}

TEST(CurrenciesConvertResponseDecoding, TakesEveryDateFormOfTheSharedDecoder) {
    struct Case {
        const char* text;
        const char* instant;
    };
    // A date alone means midnight UTC, milliseconds are kept, and an offset is applied: 09:00 at
    // +01:00 is the instant 08:00Z.
    for (const auto& c : std::vector<Case>{{"2026-12-14", "2026-12-14T00:00:00Z"},
                                           {"2026-12-14T08:00:00.123Z", "2026-12-14T08:00:00.123Z"},
                                           {"2026-12-14T09:00:00+01:00", "2026-12-14T08:00:00Z"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decoded<CurrenciesConvertResponse>(replaced(conversionJSON, "2026-12-14T08:00:00Z", c.text))
                      .exchangeRateDate,
                  at(c.instant));
    }
}

// The value is a text, as a date should be, but matches no known form. It therefore counts as
// corrupted data, and the message quotes the text refused.
TEST(CurrenciesConvertResponseDecoding, AnUnreadableDateFailsWithItsText) {
    try {
        decoded<CurrenciesConvertResponse>(replaced(conversionJSON, "2026-12-14T08:00:00Z", "14.12.2026"));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        EXPECT_EQ(error.debugDescription(), "Invalid date: 14.12.2026");
    }
}

TEST(CurrenciesConvertResponseDecoding, RoundsEachAmountToItsOwnCurrency) {
    // Nothing below waits for the load, so the table must be filled by the time `load` returns;
    // the immediate scheduler and the single-value source provide that.
    auto store = CurrenciesStore::make(ImmediateScheduler::shared());
    store->load(Just(CurrenciesStore::CurrencyDecimals{{"JPY", 0}, {"BHD", 3}}));
    // Must stand before the decoding and live through it, because the digits are looked up while
    // the amounts are read.
    CurrenciesStore::SharedOverride table(store);
    const auto json =
        replaced(replaced(conversionJSON, R"({"value": 100, "currency": "CHF"})",
                          R"({"value": 10.12345, "currency": "BHD"})"),
                 R"({"value": 94.12, "currency": "EUR"})", R"({"value": 3050.5, "currency": "JPY"})");
    // With three digits, 10.12345 becomes 10.123. With none, 3050.5 becomes 3051: the half goes
    // up, where rounding half to even would give 3050.
    const auto answer = decoded<CurrenciesConvertResponse>(json);
    EXPECT_EQ(answer.amountFrom, Amount(decimal("10.123"), "BHD"));
    EXPECT_EQ(answer.amountTo, Amount(decimal("3051"), "JPY"));
    // A currency outside the table has two digits; the rate itself is never rounded.
    const auto plain = decoded<CurrenciesConvertResponse>(
        replaced(replaced(conversionJSON, "94.12", "94.125"), "0.9412", "0.941234567"));
    // EUR is not in this table, so two digits apply and 94.125 becomes 94.13, again with the half
    // going up.
    EXPECT_EQ(plain.amountTo.value, decimal("94.13"));
    EXPECT_EQ(plain.exchangeRate, decimal("0.941234567"));
}

TEST(CurrenciesConvertResponseDecoding, AMissingOrWrongFieldFailsTheAnswer) {
    struct Case {
        const char* name;
        std::string json;
    };
    // A number is not taken as a date, nor a text as a rate, even when the text reads as a number.
    // The case without a value removes the following comma too, so the document stays valid JSON
    // and fails because of the missing field.
    std::vector<Case> cases{
        {"date a number", replaced(conversionJSON, R"("2026-12-14T08:00:00Z")", "1765699200")},
        {"date null", replaced(conversionJSON, R"("2026-12-14T08:00:00Z")", "null")},
        {"rate a text", replaced(conversionJSON, "0.9412", R"("0.9412")")},
        {"rate null", replaced(conversionJSON, "0.9412", "null")},
        {"amount without value", replaced(conversionJSON, R"("value": 100, )", "")},
        {"amount a number", replaced(conversionJSON, R"({"value": 94.12, "currency": "EUR"})", "94.12")},
    };
    for (const char* key : {"exchangeRateDate", "exchangeRate", "amountFrom", "amountTo"}) {
        // The quotes are needed here: a bare `exchangeRate` would first match the start of
        // `exchangeRateDate` and rename the wrong key.
        const std::string quoted = std::string("\"") + key + "\"";
        cases.push_back({key, replaced(conversionJSON, quoted, R"("unused")")});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(decoded<CurrenciesConvertResponse>(c.json), DecodingError);
    }
}

// The half second of the instant is dropped in the text, so this answer would not come back equal
// and is not decoded again. The amount of 100.00 keeps its two decimals, and the rate is written
// as a bare number.
TEST(CurrenciesConvertResponseEncoding, WritesEveryFieldInOrderWithTheSharedDateForm) {
    const CurrenciesConvertResponse answer{at("2026-12-14T08:00:00.500Z"), decimal("0.9412"),
                                           Amount(decimal("100.00"), "CHF"), Amount(decimal("94.12"), "EUR")};
    EXPECT_EQ(encoded(answer), R"({"exchangeRateDate":"2026-12-14T08:00:00Z","exchangeRate":0.9412,)"
                               R"("amountFrom":{"value":100.00,"currency":"CHF"},)"
                               R"("amountTo":{"value":94.12,"currency":"EUR"}})");
}

// An absent bic leaves its key out, while an empty one is written as an empty text, so the two
// stay distinct after a round trip.
TEST(SwiftSubscriberRequestBodyCoding, WritesTheBicOnlyWhenPresent) {
    struct Case {
        SwiftSubscriberRequestBody body;
        const char* json;
    };
    for (const auto& c : std::vector<Case>{
             {{"CH9300762011623852957", std::nullopt}, R"({"iban":"CH9300762011623852957"})"},
             {{"CH9300762011623852957", "UBSWCHZH80A"},
              R"({"iban":"CH9300762011623852957","bic":"UBSWCHZH80A"})"},
             {{"", ""}, R"({"iban":"","bic":""})"},
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(encoded(c.body), c.json);
        EXPECT_EQ(decoded<SwiftSubscriberRequestBody>(c.json), c.body);
    }
    // A null bic reads as absent, although the encoder omits the key instead of writing null.
    EXPECT_EQ(decoded<SwiftSubscriberRequestBody>(R"({"iban": "DE1", "bic": null})"),
              (SwiftSubscriberRequestBody{"DE1", std::nullopt}));
    // The iban is required and may not be null. That the bic is optional does not excuse a wrong
    // type: 5 is still refused.
    for (const char* json : {R"({"bic": "X"})", R"({"iban": null})", R"({"iban": "DE1", "bic": 5})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(decoded<SwiftSubscriberRequestBody>(json), DecodingError);
    }
}

const std::string subscriberJSON =
    R"({"swiftSubscriber": {"address": ["Bank Muster", "Paradeplatz 8", "8001 Zürich"], "bic": "MUSTCHZZ", "sepa": true}})";

TEST(SwiftSubscriberResponseDecoding, ReadsTheBankFound) {
    struct Case {
        const char* name;
        std::string json;
        SwiftSubscriberData data;
    };
    // An address without lines is valid. The last case also turns `sepa` to false, which shows
    // that the flag is read and not assumed.
    const std::vector<Case> cases{
        {"full", subscriberJSON, {{"Bank Muster", "Paradeplatz 8", "8001 Zürich"}, "MUSTCHZZ", true}},
        {"empty address",
         replaced(subscriberJSON, R"(["Bank Muster", "Paradeplatz 8", "8001 Zürich"])", "[]"),
         {{}, "MUSTCHZZ", true}},
        {"snake-case key and unknown keys",
         replaced(replaced(subscriberJSON, "swiftSubscriber", "swift_subscriber"), R"("sepa": true)",
                  R"("sepa": false, "country": "CH")"),
         {{"Bank Muster", "Paradeplatz 8", "8001 Zürich"}, "MUSTCHZZ", false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decoded<SwiftSubscriberResponse>(c.json).swiftSubscriber, c.data);
    }
}

TEST(SwiftSubscriberResponseDecoding, AMissingOrWrongFieldFailsTheAnswer) {
    // Has to match the fixture character for character, blanks included, or `replaced` throws
    // while the cases are built.
    const auto address = R"(["Bank Muster", "Paradeplatz 8", "8001 Zürich"])";
    struct Case {
        const char* name;
        std::string json;
    };
    // Cases that drop a field take one neighbouring comma with it, so that the decoder meets a
    // missing key and not broken JSON. A single wrong address line fails the whole answer.
    const std::vector<Case> cases{
        {"address missing", replaced(subscriberJSON, std::string(R"("address": )") + address + ", ", "")},
        {"address null", replaced(subscriberJSON, address, "null")},
        {"address a text", replaced(subscriberJSON, address, R"("Paradeplatz 8")")},
        {"address line a number", replaced(subscriberJSON, R"("Paradeplatz 8")", "8")},
        {"bic missing", replaced(subscriberJSON, R"("bic": "MUSTCHZZ", )", "")},
        {"bic null", replaced(subscriberJSON, R"("MUSTCHZZ")", "null")},
        {"sepa a number", replaced(subscriberJSON, "true", "1")},
        {"sepa missing", replaced(subscriberJSON, R"(, "sepa": true)", "")},
        {"subscriber missing", "{}"},
        {"subscriber null", R"({"swiftSubscriber": null})"},
        {"subscriber a list", R"({"swiftSubscriber": []})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(decoded<SwiftSubscriberResponse>(c.json), DecodingError);
    }
}

// A false flag is written out, not omitted; the decoder would refuse an answer without it.
TEST(SwiftSubscriberResponseEncoding, WritesEveryFieldInOrder) {
    const SwiftSubscriberResponse answer{{{"Line 1"}, "MUSTCHZZ", false}};
    EXPECT_EQ(encoded(answer), R"({"swiftSubscriber":{"address":["Line 1"],"bic":"MUSTCHZZ","sepa":false}})");
    EXPECT_EQ(decoded<SwiftSubscriberResponse>(encoded(answer)), answer);
}

} // namespace reference_conversion
} // namespace
} // namespace hvk
