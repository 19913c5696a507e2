/*
 * Checks how money amounts are read from JSON, written back, compared and turned into display
 * text. Decoding and display look up the digits of a currency in a shared table, so the tests
 * install one through a scope object before the first call that needs it, and the scope's end
 * takes it away again. The same number is treated in three ways: decoding rounds it half away from
 * zero, display cuts it off, and encoding writes it in full. Most results are compared as text,
 * since numeric equality would not notice a lost or added trailing zero.
 */
#include "VestrelCore/Models/Amount.h"

#include "ModelsTestSupport.h"
#include "VestrelCore/Models/CurrencyText.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace hvk {
namespace {

using fixtures::CurrencyTableScope;
using fixtures::decoded;
using fixtures::EmptyCurrencyTableScope;
using fixtures::encoded;
using fixtures::LocaleScope;

// The table covers currencies with 0, 2 and 3 digits, so a result that ignored the table would
// show up in JPY, BHD or KWD. Codes left out of it, such as XAU, fall back to two digits.
const CurrenciesStore::CurrencyDecimals bankTable{{"CHF", 2}, {"EUR", 2}, {"JPY", 0},
                                                  {"BHD", 3}, {"KWD", 3}, {"USD", 2}};

struct RoundingCase {
    const char* json;
    const char* expected; // exact text, digits included
};

// Ties go away from zero on both sides: 1234.5 JPY becomes 1235 and -1234.5 becomes -1235.
// Rounding to even would turn 0.125 EUR into 0.12 instead of 0.13.
TEST(AmountDecoding, RoundsToTheCurrencyDigitsOfTheTable) {
    // Must be alive while the amounts are decoded, because the digits are looked up at that moment
    // and the rounded value is stored.
    CurrencyTableScope table(bankTable);
    const RoundingCase cases[] = {
        {R"({"value": 10.005, "currency": "CHF"})", "10.01"},
        {R"({"value": -0.125, "currency": "EUR"})", "-0.13"},
        {R"({"value": 0.125, "currency": "EUR"})", "0.13"},
        {R"({"value": 1234.5, "currency": "JPY"})", "1235"},
        {R"({"value": -1234.5, "currency": "JPY"})", "-1235"},
        {R"({"value": 1234.4999, "currency": "JPY"})", "1234"},
        {R"({"value": 12.3456, "currency": "BHD"})", "12.346"},
        {R"({"value": 0.0005, "currency": "KWD"})", "0.001"},
        {R"({"value": 99.9999, "currency": "KWD"})", "100.000"},
        // Fewer digits than allowed stay as sent: nothing is padded.
        {R"({"value": 1.5, "currency": "CHF"})", "1.5"},
        {R"({"value": 7, "currency": "BHD"})", "7"},
        {R"({"value": 15e1, "currency": "JPY"})", "150"},
        // Lower case is another code: 2 digits.
        {R"({"value": 1234.5, "currency": "jpy"})", "1234.5"},
        {R"({"value": 10.005, "currency": "chf"})", "10.01"},
        // Not in the table: 2 digits.
        {R"({"value": 3.14159, "currency": "XAU"})", "3.14"},
        // Exact digits beyond double precision survive.
        {R"({"value": 12345678901234567890.12, "currency": "CHF"})", "12345678901234567890.12"},
        {R"({"value": 1.2E-3, "currency": "CHF"})", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto amount = decoded<Amount>(c.json);
        // Compared as text because 1.5 and 1.50 are equal as numbers; a padded result would slip
        // through a numeric comparison. A value that was rounded keeps its full digits, so 99.9999
        // KWD reads 100.000 and 1.2E-3 CHF reads 0.00.
        EXPECT_EQ(amount.value.description(), c.expected);
    }
}

// A decoded amount carries two numbers: the rounded value and the one that was sent. For 0.125 CHF
// they are 0.13 and 0.125; for 1.5 CHF nothing is rounded and both read the same.
TEST(AmountDecoding, KeepsTheValueAsSentBesideTheRoundedOne) {
    CurrencyTableScope table(bankTable);
    const struct {
        const char* json;
        const char* value;
        const char* exact;
    } cases[] = {
        {R"({"value": 0.125, "currency": "CHF"})", "0.13", "0.125"},
        {R"({"value": -0.125, "currency": "EUR"})", "-0.13", "-0.125"},
        {R"({"value": 1234.5, "currency": "JPY"})", "1235", "1234.5"},
        {R"({"value": 1.5, "currency": "CHF"})", "1.5", "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto amount = decoded<Amount>(c.json);
        EXPECT_EQ(amount.value.description(), c.value);
        EXPECT_EQ(amount.exactValue().description(), c.exact);
    }
    const auto sent = decoded<Amount>(R"({"value": 0.125, "currency": "CHF"})");
    // Has the same rounded value as the decoded amount but no 0.125 behind it. Were the sent
    // number part of equality or of the hash, two amounts with the same visible value would count
    // as different keys.
    const Amount rounded(*Decimal::parse("0.13"), "CHF");
    EXPECT_EQ(sent, rounded) << "the value as sent takes no part in equality";
    EXPECT_EQ(std::hash<Amount>{}(sent), std::hash<Amount>{}(rounded));
    EXPECT_EQ(rounded.exactValue().description(), "0.13") << "made in code: the value itself";
    auto replaced = sent;
    // The copy still comes from an amount sent as 0.125. After the assignment exactValue() has to
    // answer 2, or a caller would be given the exact form of a value that is no longer there.
    replaced.value = *Decimal::parse("2");
    EXPECT_EQ(replaced.exactValue().description(), "2") << "a replaced value drops the one sent";
}

// Without a table the currency makes no difference: 1234.567 JPY rounds to 1234.57 rather than
// 1235, and 1.2345 KWD to 1.23 rather than 1.235. 1234.5 JPY stays as it is because it has fewer
// than two digits.
TEST(AmountDecoding, UsesTwoDigitsWhileTheTableIsEmpty) {
    EmptyCurrencyTableScope empty;
    const RoundingCase cases[] = {
        {R"({"value": 10.005, "currency": "CHF"})", "10.01"},
        {R"({"value": 1234.5, "currency": "JPY"})", "1234.5"},
        {R"({"value": 1234.567, "currency": "JPY"})", "1234.57"},
        {R"({"value": 1.2345, "currency": "KWD"})", "1.23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(decoded<Amount>(c.json).value.description(), c.expected);
    }
}

TEST(AmountDecoding, ReadsSnakeCaseFreeKeysInAnyOrderAndIgnoresExtraKeys) {
    CurrencyTableScope table(bankTable);
    // The currency stands before the value and an unknown nested object between them, so neither
    // the order nor the shape of extra keys may matter. 10.6 becomes 11 through the 0 digits of
    // JPY.
    const auto amount = decoded<Amount>(R"({"currency": "JPY", "note": {"x": [1]}, "value": 10.6})");
    EXPECT_EQ(amount, Amount(11, "JPY"));
}

// Nothing is converted between types: the text "10.00" is no number, the number 756 is no currency
// code and true is not 1. The last case is well-formed JSON with both keys present, so it is the
// size of 1e999 that has to be refused, not turned into infinity or zero.
TEST(AmountDecoding, FailsOnMissingNullOrMistypedFields) {
    EmptyCurrencyTableScope empty;
    const char* cases[] = {
        R"({"value": "10.00", "currency": "CHF"})",
        R"({"currency": "CHF"})",
        R"({"value": 10})",
        R"({"value": null, "currency": "CHF"})",
        R"({"value": 10, "currency": null})",
        R"({"value": 10, "currency": 756})",
        R"({"value": true, "currency": "CHF"})",
        R"([10, "CHF"])",
        R"("10 CHF")",
        R"({"value": 1e999, "currency": "CHF"})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        EXPECT_THROW(decoded<Amount>(json), DecodingError);
    }
}

// Fixes which key is looked up first. Both are absent from the empty object, so the key named in
// the error shows the order of reading, which is the reverse of the order in which encoding writes
// them.
TEST(AmountDecoding, ReportsTheCurrencyFirstWhenBothAreMissing) {
    try {
        decoded<Amount>("{}");
        FAIL() << "decoded an empty object";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::keyNotFound);
        EXPECT_NE(error.description().find("currency"), std::string::npos) << error.description();
    }
}

// Encoding does not apply the table: 1.23456 JPY goes out whole although JPY has 0 digits, and
// -0.10 keeps its trailing zero. The expected strings also fix the order of the keys and the
// absence of spaces.
TEST(AmountEncoding, WritesTheValueFirstAndUnrounded) {
    CurrencyTableScope table(bankTable);
    EXPECT_EQ(encoded(Amount(*Decimal::parse("100.5"), "CHF")), R"({"value":100.5,"currency":"CHF"})");
    EXPECT_EQ(encoded(Amount(*Decimal::parse("1.23456"), "JPY")), R"({"value":1.23456,"currency":"JPY"})");
    EXPECT_EQ(encoded(Amount(*Decimal::parse("-0.10"), "EUR")), R"({"value":-0.10,"currency":"EUR"})");
}

TEST(AmountEncoding, RoundTripsThroughDecoding) {
    CurrencyTableScope table(bankTable);
    // These values already fit the digits of their currency, which the round trip depends on.
    // 0.125 BHD survives with 3 digits, but 0.125 CHF would come back as 0.13 and no longer equal
    // the original. The last value has more digits than a double can hold, so it also catches a
    // detour through floating point.
    const Amount amounts[] = {Amount(*Decimal::parse("100.25"), "CHF"), Amount(-5, "JPY"),
                              Amount(*Decimal::parse("0.125"), "BHD"),
                              Amount(*Decimal::parse("99999999999999999999.99"), "USD")};
    for (const auto& amount : amounts) {
        SCOPED_TRACE(amount.value.description() + " " + amount.currency);
        EXPECT_EQ(decoded<Amount>(encoded(amount)), amount);
    }
}

TEST(AmountEquality, ComparesValuesNumericallyAndCurrenciesExactly) {
    const Amount a(*Decimal::parse("1.5"), "CHF");
    const Amount b(*Decimal::parse("1.50"), "CHF");
    EXPECT_EQ(a, b);
    // Equal amounts must have equal hashes for the unordered set below to work, so the hash may
    // not depend on how many trailing zeros the number was written with.
    EXPECT_EQ(std::hash<Amount>{}(a), std::hash<Amount>{}(b));
    EXPECT_NE(a, Amount(*Decimal::parse("1.5"), "EUR"));
    EXPECT_NE(a, Amount(*Decimal::parse("1.5"), "chf"));
    EXPECT_NE(a, Amount(*Decimal::parse("1.51"), "CHF"));

    // 1.5, 1.50 and 1.500 CHF fall together into one element and 1.5 EUR is the second, which
    // makes the size 2.
    const std::unordered_set<Amount> set{a, b, Amount(*Decimal::parse("1.500"), "CHF"),
                                         Amount(*Decimal::parse("1.5"), "EUR")};
    EXPECT_EQ(set.size(), 2u);
}

// Display cuts where decoding rounds: 1234.99 JPY shows as 1,234, not 1,235. Unlike decoding it
// also pads, so 1.5 BHD shows as 1.500. The amounts are built in code, which leaves their extra
// digits in place for the description to cut.
TEST(AmountDescription, CutsToTheCurrencyDigitsAndShowsTheCode) {
    CurrencyTableScope table(bankTable);
    LocaleScope locale("en_US");
    struct Case {
        Amount amount;
        const char* number;
        // Text that would appear if the number were rounded or given the wrong count of digits:
        // "57" for 1234.567 CHF rounded up, or "1.50 " for BHD with two digits.
        const char* notContained;
    };
    const Case cases[] = {
        {Amount(*Decimal::parse("1234.567"), "CHF"), "1,234.56", "57"},
        {Amount(*Decimal::parse("-1234.567"), "CHF"), "1,234.56", "57"},
        {Amount(*Decimal::parse("1234.99"), "JPY"), "1,234", "1,235"},
        {Amount(*Decimal::parse("1.5"), "BHD"), "1.500", "1.50 "},
        {Amount(*Decimal::parse("0.0019"), "KWD"), "0.001", "0.002"},
    };
    for (const auto& c : cases) {
        const auto text = c.amount.description();
        SCOPED_TRACE(text);
        EXPECT_NE(text.find(c.number), std::string::npos);
        EXPECT_NE(text.find(c.amount.currency), std::string::npos);
        EXPECT_EQ(text.find(c.notContained), std::string::npos);
        // Has to stop the test here, since front() and back() are undefined on an empty string.
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
        // A no-break space takes two bytes in UTF-8, so back() cannot recognise it. The search
        // starts two bytes before the end to find one that closes the text.
        EXPECT_EQ(text.find("\u00a0", text.size() - 2), std::string::npos);
    }
    // The sign is looked for apart from the number because its place, before the code or before
    // the digits, is left open.
    EXPECT_NE(Amount(*Decimal::parse("-1234.567"), "CHF").description().find('-'), std::string::npos);
}

// One amount object is described under two locales in turn, so the text has to be built at the
// time of the call and not kept from the first one.
TEST(AmountDescription, FollowsTheCurrentLocale) {
    CurrencyTableScope table(bankTable);
    const Amount amount(*Decimal::parse("1234.5"), "CHF");
    std::string english, swissGerman;
    {
        LocaleScope locale("en_US");
        english = amount.description();
    }
    {
        LocaleScope locale("de_CH");
        swissGerman = amount.description();
    }
    EXPECT_NE(english, swissGerman);
    EXPECT_NE(english.find("1,234.50"), std::string::npos) << english;
    EXPECT_NE(swissGerman.find("CHF"), std::string::npos) << swissGerman;
    EXPECT_NE(swissGerman.find(".50"), std::string::npos) << swissGerman;
    // Swiss German may choose its own mark for thousands; what is ruled out is the comma of the
    // English text.
    EXPECT_EQ(swissGerman.find("1,234"), std::string::npos) << swissGerman;
}

// An amount's thousands are marked as the region marks them in every currency: the locale data
// give euros in English Switzerland a comma, where the amount was typed with an apostrophe.
TEST(AmountDescription, GroupsEveryCurrencyAsTheRegionGroupsNumbers) {
    CurrencyTableScope table(bankTable);
    struct Row {
        const char* locale;
        const char* currency;
        const char* shown;
    };
    // The currency changes within en_CH while the mark, U+2019, stays the same. The en_US row
    // shows the converse: euros there get the comma, so the mark follows the region and not the
    // currency.
    for (const Row& row : {Row{"en_CH", "EUR", "2\u2019500.50"}, Row{"en_CH", "CHF", "2\u2019500.50"},
                           Row{"en_CH", "USD", "2\u2019500.50"}, Row{"de_CH", "EUR", "2\u2019500.50"},
                           Row{"en_US", "EUR", "2,500.50"}}) {
        LocaleScope locale(row.locale);
        const auto text = Amount(*Decimal::parse("2500.5"), row.currency).description();
        EXPECT_NE(text.find(row.shown), std::string::npos) << row.locale << " " << row.currency << ": " << text;
        EXPECT_NE(text.find(row.currency), std::string::npos) << text;
    }
}

// Only the ends are trimmed: the no-break space between CHF and 1.00 has to stay. Text made of
// nothing but blanks comes back empty.
TEST(TrimmingWhiteSpace, RemovesBlanksTabsAndNoBreakSpacesAtBothEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {"  CHF 1.00\t", "CHF 1.00"},
        {"\u00a0CHF\u00a01.00\u00a0", "CHF\u00a01.00"},
        {"\u202f1.00 CHF\u202f", "1.00 CHF"},
        {" \t \u00a0", ""},
        {"", ""},
        {"x", "x"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(trimmingWhiteSpace(input), expected) << input;
}

// Here an absent key and an explicit null mean the same and raise no error, while a value of the
// wrong type still throws. 1234.5678 JPY keeps its four decimals although the table gives JPY
// none.
TEST(NullableAmount, DecodesAbsentFieldsAndKeepsTheValueUnrounded) {
    CurrencyTableScope table(bankTable);
    struct Case {
        const char* json;
        std::optional<std::string> value;
        std::optional<std::string> currency;
    };
    const Case cases[] = {
        {"{}", std::nullopt, std::nullopt},
        {R"({"value": null, "currency": "CHF"})", std::nullopt, "CHF"},
        {R"({"value": 1234.5678, "currency": "JPY"})", "1234.5678", "JPY"},
        {R"({"value": 5, "currency": null})", "5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto amount = decoded<NullableAmount>(c.json);
        // The number is turned into optional text so that an absent value can be compared too, and
        // so that its exact digits count.
        EXPECT_EQ(amount.value ? std::optional(amount.value->description()) : std::nullopt, c.value);
        EXPECT_EQ(amount.currency, c.currency);
    }
    EXPECT_THROW(decoded<NullableAmount>(R"({"value": "5"})"), DecodingError);
    EXPECT_THROW(decoded<NullableAmount>(R"({"currency": 5})"), DecodingError);
}

// An absent field is left out rather than written as null, so an object with neither field becomes
// {}.
TEST(NullableAmount, EncodesOnlyPresentFields) {
    EXPECT_EQ(encoded(NullableAmount{}), "{}");
    EXPECT_EQ(encoded(NullableAmount{Decimal(5), std::nullopt}), R"({"value":5})");
    EXPECT_EQ(encoded(NullableAmount{std::nullopt, "CHF"}), R"({"currency":"CHF"})");
    EXPECT_EQ(encoded(NullableAmount{*Decimal::parse("2.50"), "EUR"}), R"({"value":2.50,"currency":"EUR"})");
}

TEST(NullableAmount, Equality) {
    EXPECT_EQ((NullableAmount{*Decimal::parse("1.5"), "CHF"}),
              (NullableAmount{*Decimal::parse("1.50"), "CHF"}));
    EXPECT_NE((NullableAmount{Decimal(1), std::nullopt}), (NullableAmount{Decimal(1), "CHF"}));
    // An absent value is not the same as zero, nor an absent currency the same as a known one.
    EXPECT_NE((NullableAmount{std::nullopt, "CHF"}), (NullableAmount{Decimal(0), "CHF"}));
    EXPECT_EQ(NullableAmount{}, NullableAmount{});
}

// Without a value there is no text, even when the currency is known. A value without a currency is
// still shown, with two digits and no code: 5 becomes 5.00.
TEST(NullableAmount, FormattedText) {
    CurrencyTableScope table(bankTable);
    LocaleScope locale("en_US");
    EXPECT_EQ(NullableAmount{}.formattedText(), std::nullopt);
    EXPECT_EQ((NullableAmount{std::nullopt, "CHF"}).formattedText(), std::nullopt);

    for (const auto& currency : {std::optional<std::string>(), std::optional<std::string>("")}) {
        const auto text = NullableAmount{Decimal(5), currency}.formattedText();
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, "5.00");
    }
    // Cuts like the description of an amount: 1234.99 JPY gives 1,234.
    const auto yen = NullableAmount{*Decimal::parse("1234.99"), "JPY"}.formattedText();
    ASSERT_TRUE(yen.has_value());
    EXPECT_NE(yen->find("1,234"), std::string::npos) << *yen;
    EXPECT_NE(yen->find("JPY"), std::string::npos) << *yen;
    EXPECT_EQ(yen->find("1,235"), std::string::npos) << *yen;
}

// Unlike a nullable amount, a balance without its value or without its currency is an error. No
// table is installed here, and the number comes back as it was sent.
TEST(Balance, DecodesExactlyAndNeedsBothKeys) {
    const auto balance = decoded<Balance>(R"({"value": 12.5, "currency": "CHF"})");
    EXPECT_EQ(balance.value, *Decimal::parse("12.5"));
    EXPECT_EQ(balance.currency, "CHF");
    EXPECT_EQ(decoded<Balance>(R"({"value": 0.1, "currency": "CHF"})").value.description(), "0.1");
    EXPECT_EQ(encoded(balance), R"({"value":12.5,"currency":"CHF"})");
    EXPECT_THROW(decoded<Balance>(R"({"value": 12.5})"), DecodingError);
    EXPECT_THROW(decoded<Balance>(R"({"currency": "CHF"})"), DecodingError);
}

// Extra digits are rounded half away from zero: 0.125 to two digits is 0.13 and 2.5 to none is 3.
// A value with no more digits than asked for is returned untouched, without padding, and a
// negative count leaves the value alone, so 1234.5 with -1 stays 1234.5.
TEST(RoundedToCurrencyDigits, RoundsOnlyWhenThereAreMoreDigits) {
    struct Case {
        const char* value;
        int digits;
        const char* expected;
    };
    const Case cases[] = {
        {"0.125", 2, "0.13"}, {"-0.125", 2, "-0.13"}, {"0.135", 2, "0.14"},  {"2.5", 0, "3"},
        {"1.5", 2, "1.5"},    {"100", 0, "100"},      {"1.005", 3, "1.005"}, {"1234.5", -1, "1234.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundedToCurrencyDigits(*Decimal::parse(c.value), c.digits).description(), c.expected)
            << c.value << " to " << c.digits;
}

} // namespace
} // namespace hvk
