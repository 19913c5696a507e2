/*
 * Checks an interest rate from its JSON form to the texts shown for it: decoding, equality,
 * encoding, the label of its scale and the finished details row. Cases with amounts first put a
 * currency table in place for the test's lifetime, and those that compare formatted amounts also
 * set the locale. Each decoding gives the rate a new id, which is left out of both equality and
 * the JSON. Expected labels are built through L10n, so the tests hold for whatever wording the
 * texts have.
 */
#include "VestrelAccounts/Models/InterestRate.h"

#include "Models/AssetsTestSupport.h"
#include "VestrelAccounts/Models/AccountConditions.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace interest_rate_tests {

using assets_fixtures::CurrencyTableScope;
using assets_fixtures::decoded;
using assets_fixtures::encoded;
using assets_fixtures::LocaleScope;

using assets_fixtures::dec;

TEST(InterestRate, DecodesItsFieldsAndLeavesMissingOrNullOnesAbsent) {
    // The scope object must stay alive while amounts are decoded, compared or formatted; when it
    // is destroyed at the end of the test, its table is no longer the shared one.
    CurrencyTableScope table({{"CHF", 2}});
    // Snake case and camel case keys are mixed on purpose, and the unknown key must be ignored.
    const auto rate = decoded<InterestRate>(
        R"({"frequency": "p.a.", "interest_scale": {"from": {"value": 0, "currency": "CHF"}},
        "interestType": "CREDIT_COMMISSION", "percentage": 0.125, "unknown": 1})");
    EXPECT_EQ(rate.frequency, "p.a.");
    ASSERT_TRUE(rate.interestScale);
    EXPECT_EQ(rate.interestScale->from, Amount(dec("0"), "CHF"));
    // A scale may have one bound only; the other stays absent and does not become zero.
    EXPECT_FALSE(rate.interestScale->to);
    EXPECT_EQ(rate.interestType, InterestType::creditCommission);
    EXPECT_EQ(rate.percentage, dec("0.125"));

    const auto empty =
        decoded<InterestRate>(R"({"frequency": null, "interestScale": null, "interestType": null,
        "percentage": null})");
    EXPECT_FALSE(empty.frequency || empty.interestScale || empty.interestType || empty.percentage);
    // With neither a type nor a percentage there is nothing to show, so the row is absent, not a
    // pair of empty texts.
    EXPECT_FALSE(empty.detailsRow());
}

TEST(InterestRate, MalformedValuesFailTheWholeAnswer) {
    // Each fault sits in a rate inside the list, and the error must reach the caller of the
    // enclosing answer. In the first text a valid CREDIT rate precedes the bad one and does not
    // save the answer. The scale case fails because its amount has no currency.
    const char* answers[] = {
        R"({"sanityValue": "DATA_COMPLETE", "interestRates": [{"interestType": "CREDIT"}, {"interestType": "SAVINGS"}]})",
        R"({"sanityValue": "DATA_COMPLETE", "interestRates": [{"interestType": "credit"}]})",
        R"({"sanityValue": "DATA_COMPLETE", "interestRates": [{"percentage": "1.5"}]})",
        R"({"sanityValue": "DATA_COMPLETE", "interestRates": [{"frequency": 12}]})",
        R"({"sanityValue": "DATA_COMPLETE", "interestRates": [{"interestScale": {"from": {"value": 1}}}]})",
        R"({"sanityValue": "DATA_COMPLETE", "interestRates": [{"interestScale": []}]})",
    };
    for (const char* json : answers)
        EXPECT_THROW(decoded<AccountConditionsResponse>(json), DecodingError) << json;
}

TEST(InterestRate, EveryDecodingGetsANewIdThatTakesNoPartInEquality) {
    const char* json = R"({"interestType": "DEBIT", "percentage": 1.5, "frequency": "p.a."})";
    // The same text is decoded twice, so the two rates can differ only in what decoding itself
    // adds, which is the id.
    const auto first = decoded<InterestRate>(json);
    const auto second = decoded<InterestRate>(json);
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first, second);
    const auto copy = first;
    EXPECT_EQ(copy.id, first.id); // a copy is the same row

    // Equal elements of one list also get ids of their own, so two identical rows can still be
    // told apart.
    const auto list = decoded<std::vector<InterestRate>>(std::string("[") + json + "," + json + "]");
    EXPECT_NE(list[0].id, list[1].id);
}

TEST(InterestRate, EqualityComparesEveryCodedField) {
    CurrencyTableScope table({{"CHF", 2}});
    const auto base = decoded<InterestRate>(
        R"({"interestType": "DEBIT", "percentage": 1.5, "frequency": "p.a.", "interestScale": {"to": {"value": 10, "currency": "CHF"}}})");
    struct Case {
        const char* json;
        bool equal;
    };
    // Apart from the first case, each text changes or drops one part of the base. The first shows
    // that numbers compare by value: 1.50 equals 1.5 and 10.00 equals 10. Frequency is
    // case-sensitive, and an empty scale, a missing scale and a scale in another currency each
    // differ from the base.
    const Case cases[] = {
        {R"({"interestType": "DEBIT", "percentage": 1.50, "frequency": "p.a.", "interestScale": {"to": {"value": 10.00, "currency": "CHF"}}})",
         true},
        {R"({"interestType": "CREDIT", "percentage": 1.5, "frequency": "p.a.", "interestScale": {"to": {"value": 10, "currency": "CHF"}}})",
         false},
        {R"({"interestType": "DEBIT", "percentage": 1.51, "frequency": "p.a.", "interestScale": {"to": {"value": 10, "currency": "CHF"}}})",
         false},
        {R"({"interestType": "DEBIT", "percentage": 1.5, "frequency": "P.A.", "interestScale": {"to": {"value": 10, "currency": "CHF"}}})",
         false},
        {R"({"interestType": "DEBIT", "percentage": 1.5, "interestScale": {"to": {"value": 10, "currency": "CHF"}}})",
         false},
        {R"({"interestType": "DEBIT", "percentage": 1.5, "frequency": "p.a.", "interestScale": {"to": {"value": 10, "currency": "EUR"}}})",
         false},
        {R"({"interestType": "DEBIT", "percentage": 1.5, "frequency": "p.a.", "interestScale": {}})", false},
        {R"({"interestType": "DEBIT", "percentage": 1.5, "frequency": "p.a."})", false},
        {R"({"percentage": 1.5, "frequency": "p.a.", "interestScale": {"to": {"value": 10, "currency": "CHF"}}})",
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded<InterestRate>(c.json) == base, c.equal) << c.json;
}

TEST(InterestRate, EncodingWritesOnlyPresentFieldsInOrderAndNeverTheId) {
    CurrencyTableScope table({{"CHF", 2}});
    const auto bare = decoded<InterestRate>(R"({"percentage": 1.25, "interestType": "CREDIT"})");
    // The input has percentage before interestType, but the output has them the other way round:
    // the encoder follows its own field order, not that of the source.
    EXPECT_EQ(encoded(bare), R"({"interestType":"CREDIT","percentage":1.25})");

    const auto full =
        decoded<InterestRate>(R"({"percentage": 2, "interestType": "DEBIT", "frequency": "monthly",
        "interestScale": {"to": {"value": 5000, "currency": "CHF"}}})");
    const auto text = encoded(full);
    // The exact text fixes the order frequency, interestScale, interestType, percentage. It also
    // shows that the scale has no key for its missing lower bound and that no id is written.
    EXPECT_EQ(
        text,
        R"({"frequency":"monthly","interestScale":{"to":{"value":5000,"currency":"CHF"}},"interestType":"DEBIT","percentage":2})");
    // As the id is not part of the JSON, reading the text back gives an equal rate with a
    // different id.
    const auto again = decoded<InterestRate>(text);
    EXPECT_EQ(again, full);
    EXPECT_NE(again.id, full.id);
}

TEST(InterestRate, TypeLabels) {
    EXPECT_EQ(label(InterestType::debit),
              L10n::lookup("accounts_account_data_account_debit_interest_rate_label"));
    EXPECT_EQ(label(InterestType::credit),
              L10n::lookup("accounts_account_data_account_credit_interest_rate_label"));
    EXPECT_EQ(label(InterestType::creditCommission),
              L10n::lookup("accounts_account_data_account_credit_commission_label"));
    // The comparisons above would also pass if two keys led to the same text; this one makes sure
    // that debit and credit can be told apart.
    EXPECT_NE(label(InterestType::debit), label(InterestType::credit));
}

TEST(InterestRate, ScaleLabelNamesTheUpperBoundWhenBothArePresent) {
    CurrencyTableScope table({{"CHF", 2}});
    // The locale decides grouping and decimal signs. With en_US and two decimals for CHF, 100000
    // reads 100,000.00.
    LocaleScope locale("en_US");
    const Amount zero(dec("0"), "CHF");
    const Amount hundredThousand(dec("100000"), "CHF");
    // The bound is formatted by Amount itself, so the cases do not depend on where the currency
    // code stands. The two assertions make sure that the text really holds the number and the
    // code.
    const std::string bound = hundredThousand.description();
    ASSERT_NE(bound.find("100,000.00"), std::string::npos) << bound;
    ASSERT_NE(bound.find("CHF"), std::string::npos) << bound;

    struct Case {
        const char* name;
        std::optional<InterestScale> scale;
        std::string expected;
    };
    // With both bounds the "until" text with the upper bound is used, and with the lower bound
    // alone the "from" text. An upper bound alone gives an empty text, just like an empty or
    // absent scale.
    const Case cases[] = {
        {"both bounds", InterestScale{zero, hundredThousand},
         L10n::accounts_account_data_account_rate_until_label(bound)},
        {"only the lower bound", InterestScale{hundredThousand, std::nullopt},
         L10n::accounts_account_data_account_rate_from_label(bound)},
        {"only the upper bound", InterestScale{std::nullopt, hundredThousand}, ""},
        {"an empty scale", InterestScale{}, ""},
        {"no scale", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the scale is set, so the label must not depend on a type, percentage or frequency.
        InterestRate rate;
        rate.interestScale = c.scale;
        EXPECT_EQ(rate.scaleLabel(), c.expected);
    }
    // The lower bound is not shown when both are there.
    InterestRate rate;
    // A lower bound of 1 would show up as 1.00. The upper bound's text, 100,000.00, does not
    // contain that sequence, so the search can only hit the lower bound.
    rate.interestScale = InterestScale{Amount(dec("1"), "CHF"), hundredThousand};
    EXPECT_EQ(rate.scaleLabel().find("1.00"), std::string::npos);
}

TEST(InterestRate, DetailsRow) {
    CurrencyTableScope table({{"CHF", 2}});
    LocaleScope locale("en_US");
    const std::string credit = L10n::lookup("accounts_account_data_account_credit_interest_rate_label");
    const std::string debit = L10n::lookup("accounts_account_data_account_debit_interest_rate_label");
    const std::string from =
        L10n::accounts_account_data_account_rate_from_label(Amount(dec("100000"), "CHF").description());
    struct Case {
        const char* json;
        std::optional<std::pair<std::string, std::string>> row;
    };
    // The left text is the type label, a space and the scale label; the right one is the
    // percentage, "% " and the frequency. Both spaces stay when the part after them is empty. A
    // whole 1 is shown as 1.0, and 0.12345678919 is cut after ten decimals to 0.1234567891, where
    // rounding would end in 2. Without a percentage or a type there is no row, while a missing
    // frequency is accepted.
    const Case cases[] = {
        {R"({"interestType": "CREDIT", "percentage": 1, "frequency": "p.a."})",
         std::pair{credit + " ", std::string("1.0% p.a.")}},
        {R"({"interestType": "CREDIT", "percentage": 1})", std::pair{credit + " ", std::string("1.0% ")}},
        {R"({"interestType": "DEBIT", "percentage": 1.25, "frequency": "quarterly", "interestScale": {"from": {"value": 100000, "currency": "CHF"}}})",
         std::pair{debit + " " + from, std::string("1.25% quarterly")}},
        {R"({"interestType": "DEBIT", "percentage": 0.12345678919, "frequency": "p.a."})",
         std::pair{debit + " ", std::string("0.1234567891% p.a.")}},
        {R"({"interestType": "DEBIT", "frequency": "p.a."})", std::nullopt},
        {R"({"percentage": 1, "frequency": "p.a."})", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded<InterestRate>(c.json).detailsRow(), c.row) << c.json;
}

} // namespace interest_rate_tests
} // namespace hvk
