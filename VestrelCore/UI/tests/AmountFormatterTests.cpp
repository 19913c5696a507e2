/*
 * Drives an AmountFormatter the way a text field does and checks the text it holds, the amount it
 * commits and the reason it gives when there is none. The fixture sets the current locale to
 * en_US, because the meaning of commas and points depends on it, and tests about other regions
 * replace it before they build their formatter. A typical case switches isEditing on, pushes texts
 * through edit() and reads the published properties; some then switch isEditing off to see the
 * text that is left in the field. Limits, decimal counts and the spoken label are also changed or
 * read between edits, since they have to stay in step without a new keystroke.
 */
#include "VestrelCore/Extensions/Utf8Scalars.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "foundation/Locale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace hvk {
namespace {

// A literal that does not parse makes value() throw, so a typing error in a table fails the test
// instead of comparing a wrong amount. It is also called under de_DE and fr_FR, so it is relied on
// to read a point as the decimal separator whatever the current locale is.
Decimal dec(const char* text) {
    return Decimal::parse(text).value();
}

class AmountFormatterTest : public ::testing::Test {
protected:
    void SetUp() override { Locale::setCurrent(Locale("en_US")); }
    // Gives up the locale again, including one that a test body set over en_US, so that it does
    // not leak into the next test.
    void TearDown() override { Locale::setCurrent(std::nullopt); }

    /// What the field does for one keystroke: the new text, then `valueChanged`.
    static void edit(AmountFormatter& formatter, const std::string& text) {
        // The order matters: valueChanged() takes no argument, so the new text has to be in place
        // before it is called.
        formatter.value = text;
        formatter.valueChanged();
    }
};

// Each row of the table sets either an amount or a problem. A row that names only an amount leaves
// problem empty, which also demands that the reason given for an earlier text is gone: "12.34"
// after "12.345" has to clear tooManyDecimals.
struct Keystroke {
    std::string typed;                      // the text the edit leaves, which stays as typed
    std::optional<std::string> amount;      // the committed amount afterwards
    std::optional<NumberProblem> problem{}; // why the text reads as none
};
// The steps of one case run in order on the same formatter, so each starts from the state the one
// before it left.
struct KeystrokeCase {
    std::string name;
    int maximumDecimalPlaces;
    std::vector<Keystroke> steps;
};

// A key never changes the text behind the customer's back: it commits the number the text reads
// as, or the text stays as typed, without an amount and saying why, so the keys after a refused
// one never join the digits into another number.
TEST_F(AmountFormatterTest, EveryKeystrokeKeepsTheTextAndCommitsItsNumberOrSaysWhy) {
    using enum NumberProblem;
    // In en_US a comma is judged by the digits behind it: "1,2" and "1,23" commit 1.2 and 1.23,
    // one more digit turns "1,234" into 1234, and a point after that starts the decimals, as in
    // "1,234.5". A separator at the end is harmless even without decimals, so "12." commits 12,
    // while "12.5" is refused as wholeOnly and not cut to 12.
    const std::vector<KeystrokeCase> cases = {
        {"two decimals",
         2,
         {{"1", "1"},
          {"12", "12"},
          {"12.", "12"},
          {"12.3", "12.3"},
          {"12.34", "12.34"},
          {"12.345", std::nullopt, tooManyDecimals},
          {"12.34", "12.34"}}},
        {"a second separator",
         2,
         {{"1.2", "1.2"}, {"1.2.", std::nullopt, separator}, {"1.2.3", std::nullopt, separator}}},
        {"a separator first", 2, {{".5", std::nullopt, separator}}},
        {"a sign", 2, {{"-5", std::nullopt, sign}, {"5-", std::nullopt, sign}, {"+5", std::nullopt, sign}}},
        {"letters and exponents",
         2,
         {{"1", "1"}, {"1a", std::nullopt, notDigits}, {"1e3", std::nullopt, exponent}}},
        {"grouping", 2, {{"1,234.5", "1234.5"}, {"1 234", "1234"}, {"1 2", std::nullopt, separator}}},
        {"a comma typed before decimals",
         2,
         {{"1", "1"}, {"12", "12"}, {"12,", "12"}, {"12,5", "12.5"}, {"12,50", "12.50"}}},
        {"a comma grouping the thousands",
         2,
         {{"1,", "1"},
          {"1,2", "1.2"},
          {"1,23", "1.23"},
          {"1,234", "1234"},
          {"1,234.", "1234"},
          {"1,234.5", "1234.5"}}},
        {"no decimals",
         0,
         {{"12", "12"},
          {"12.", "12"},
          {"12.5", std::nullopt, wholeOnly},
          {"12.50", std::nullopt, wholeOnly}}},
        {"leading zeros", 2, {{"0", "0"}, {"00", "0"}, {"007", "7"}, {"0.05", "0.05"}}},
        {"twenty digits", 2, {{"12345678901234567890", std::nullopt, tooManyDigits}}},
        {"emptied", 2, {{"5", "5"}, {"", "0"}}},
    };
    for (const auto& c : cases) {
        // The explicit counts, 0 as the minimum and the case's own maximum, take the place of the
        // fixed count 2. That is why "no decimals" refuses "12.5" although the second argument is
        // 2.
        AmountFormatter formatter(std::nullopt, 2, 0, c.maximumDecimalPlaces);
        // Has to come before the first edit: outside editing, a text that arrives is replaced by
        // the formatted amount if there is one.
        formatter.isEditing = true;
        for (const auto& step : c.steps) {
            edit(formatter, step.typed);
            const std::string label = c.name + ": typed " + step.typed;
            EXPECT_EQ(formatter.value.get(), step.typed) << label;
            // last() follows refused texts as well as accepted ones.
            EXPECT_EQ(formatter.last().get(), step.typed) << label;
            EXPECT_EQ(formatter.inputProblem.get(), step.problem) << label;
            // Stops the test on a mismatch, since the branch below dereferences the amount.
            ASSERT_EQ(formatter.amount.get().has_value(), step.amount.has_value()) << label;
            if (step.amount) {
                // The expected text is parsed and printed as well, so the table does not depend on
                // how description() writes a number.
                EXPECT_EQ(formatter.amount.get()->description(), dec(step.amount->c_str()).description())
                    << label;
            } else {
                EXPECT_TRUE(formatter.isInvalidAmount.get()) << label;
                // Being set does not mean that an amount exists: the flag is true here while
                // amount is empty, so the two must not be used in place of each other.
                EXPECT_TRUE(formatter.isAmountSet.get()) << label << ": the screen shows why";
            }
        }
        formatter.isEditing = false;
        // Only a refused last text is compared after leaving. An accepted one is formatted at that
        // moment and need not equal what was typed.
        if (!c.steps.back().amount) {
            EXPECT_EQ(formatter.value.get(), c.steps.back().typed) << c.name << ": the text stays once left";
        }
    }
}

// An emptied field differs from one that never had an amount: it holds zero and counts as set,
// where a formatter built from nothing reports isAmountSet as false.
TEST_F(AmountFormatterTest, EmptyingTheFieldCommitsZeroAndFlagsIt) {
    AmountFormatter formatter(std::nullopt, 2);
    formatter.isEditing = true;
    edit(formatter, "5");
    EXPECT_FALSE(formatter.isInvalidAmount.get());
    edit(formatter, "");
    EXPECT_EQ(formatter.amount.get(), std::optional<Decimal>(Decimal()));
    EXPECT_TRUE(formatter.isAmountSet.get());
    EXPECT_TRUE(formatter.isInvalidAmount.get());
}

// A text outside both limits stays and is flagged rather than undone without a word.
TEST_F(AmountFormatterTest, BothLimitsFlagTextsOutsideThemAndKeepThem) {
    // Neither explicit decimal count is given, so the fixed count 0 applies; the last two
    // arguments are the minimum 10 and the maximum 100, in that order.
    AmountFormatter formatter(std::nullopt, 0, std::nullopt, std::nullopt, Decimal(10), Decimal(100));
    formatter.isEditing = true;
    edit(formatter, "5");
    EXPECT_EQ(formatter.value.get(), "5");
    EXPECT_TRUE(formatter.isInvalidAmount.get()) << "5 is below the minimum";
    edit(formatter, "50");
    EXPECT_FALSE(formatter.isInvalidAmount.get());
    edit(formatter, "500");
    // Out of range is not the same as unreadable: 500 is committed like a valid number and the
    // flag alone tells them apart. Code that uses the amount has to look at isInvalidAmount too.
    EXPECT_EQ(*formatter.amount.get(), Decimal(500));
    EXPECT_TRUE(formatter.isInvalidAmount.get()) << "500 is above the maximum";
    // isValid() judges the text handed to it and not the field's own, so "50" passes while the
    // field still holds "500".
    EXPECT_FALSE(formatter.isValid("500", "."));
    EXPECT_TRUE(formatter.isValid("50", "."));
}

TEST_F(AmountFormatterTest, OnlyAMaximumAcceptsLargerAmountsAndFlagsThem) {
    AmountFormatter formatter(std::nullopt, 2, std::nullopt, std::nullopt, std::nullopt, Decimal(100));
    formatter.isEditing = true;
    edit(formatter, "150");
    EXPECT_EQ(*formatter.amount.get(), Decimal(150));
    EXPECT_TRUE(formatter.isInvalidAmount.get());
    // Going from "150" to "15" is what deleting one digit does, and the flag has to fall with it.
    edit(formatter, "15");
    EXPECT_FALSE(formatter.isInvalidAmount.get());
}

TEST_F(AmountFormatterTest, ValidityOfCommittedAmounts) {
    struct Case {
        std::string text;
        std::optional<Decimal> minValue, maxValue;
        bool invalid;
    };
    // Without limits of its own the formatter still has bounds: 999,999,999.99 passes and
    // 1,000,000,000 does not, and zero is invalid however it is written. Given limits belong to
    // the range, so 10 passes a minimum of 10 and 9.99 fails it, while 100 passes a maximum of 100
    // and 100.01 fails it.
    const std::vector<Case> cases = {
        {"999,999,999.99", std::nullopt, std::nullopt, false},
        {"1,000,000,000", std::nullopt, std::nullopt, true},
        {"0", std::nullopt, std::nullopt, true},
        {"0.00", std::nullopt, std::nullopt, true},
        {"0.01", std::nullopt, std::nullopt, false},
        {"10", Decimal(10), std::nullopt, false},
        {"9.99", Decimal(10), std::nullopt, true},
        {"100", std::nullopt, Decimal(100), false},
        {"100.01", std::nullopt, Decimal(100), true},
    };
    for (const auto& c : cases) {
        AmountFormatter formatter(std::nullopt, 2, std::nullopt, std::nullopt, c.minValue, c.maxValue);
        formatter.isEditing = true;
        edit(formatter, c.text);
        // Checked first and fatally, because the flag below says something about the row only if
        // its text was kept.
        ASSERT_EQ(formatter.value.get(), c.text) << "accepted as typed";
        EXPECT_EQ(formatter.isInvalidAmount.get(), c.invalid) << c.text;
    }
}

TEST_F(AmountFormatterTest, ChangingALimitValidatesAgain) {
    AmountFormatter formatter(std::nullopt, 2);
    formatter.isEditing = true;
    edit(formatter, "50");
    ASSERT_FALSE(formatter.isInvalidAmount.get());
    // No edit() follows: assigning the limit alone has to bring the flag up to date. The text
    // stays 50 throughout, so it is invalid against 40, valid without a maximum, and valid against
    // a minimum of 50.
    formatter.maxValue = Decimal(40);
    EXPECT_TRUE(formatter.isInvalidAmount.get());
    formatter.maxValue = std::nullopt;
    EXPECT_FALSE(formatter.isInvalidAmount.get());
    formatter.minValue = Decimal(50);
    EXPECT_FALSE(formatter.isInvalidAmount.get()) << "equal to the limit is in range";
}

TEST_F(AmountFormatterTest, ConstructionFormatsTheAmountAndKeepsOnlyTheShownDecimals) {
    // Rounding to the nearest would give 1,234.57; the third decimal is cut instead, so the amount
    // never grows by being shown.
    AmountFormatter formatter(dec("1234.567"), 2);
    EXPECT_EQ(formatter.value.get(), "1,234.56") << "rounded towards zero";
    EXPECT_EQ(formatter.last().get(), "1,234.56");
    EXPECT_TRUE(formatter.isAmountSet.get());
    // The committed amount is the one the user sees, not a hidden third decimal.
    EXPECT_EQ(*formatter.amount.get(), dec("1234.56"));
    // Trailing zeros the text does not show are dropped too: the amount's digits are the text's.
    for (const auto& [amount, decimals, shown, scale] :
         {std::tuple{"2.0", 0, "2", 0}, std::tuple{"12.500", 2, "12.50", 2},
          std::tuple{"7.10", 1, "7.1", 1}}) {
        // The scale is the number of decimals the amount carries. It is checked separately because
        // 12.500 and 12.50 have the same value, yet a text of "12.50" calls for a scale of 2.
        AmountFormatter zeros(dec(amount), decimals);
        EXPECT_EQ(zeros.value.get(), shown);
        EXPECT_EQ(zeros.amount.get()->scale(), scale) << amount;
    }

    // At construction zero is treated like no amount and leaves the field empty, unlike a typed
    // "0", which keeps its text and commits zero.
    for (const auto& none : {std::optional<Decimal>(), std::optional<Decimal>(Decimal())}) {
        AmountFormatter empty(none, 2);
        EXPECT_EQ(empty.value.get(), "");
        EXPECT_FALSE(empty.isAmountSet.get());
    }
}

TEST_F(AmountFormatterTest, ExplicitDecimalCountsPadAndCut) {
    // The third and fourth arguments are the smallest and largest number of decimals, and they win
    // over the 0 before them. With 2 and 2, 12.5 is padded to "12.50"; with 0 and 5,
    // 1234567.123456 loses its sixth decimal and 5 gets none.
    AmountFormatter padded(dec("12.5"), 0, 2, 2);
    EXPECT_EQ(padded.value.get(), "12.50");
    AmountFormatter ranged(dec("1234567.123456"), 0, 0, 5);
    EXPECT_EQ(ranged.value.get(), "1,234,567.12345");
    EXPECT_EQ(*ranged.amount.get(), dec("1234567.12345"));
    AmountFormatter whole(dec("5"), 0, 0, 5);
    EXPECT_EQ(whole.value.get(), "5");
}

TEST_F(AmountFormatterTest, EditingDropsGroupingAndEndingRestoresIt) {
    AmountFormatter formatter(dec("1234.5"), 2);
    ASSERT_EQ(formatter.value.get(), "1,234.50");
    // Entering the field changes nothing by itself: the comma and the padding zero stay until an
    // edit brings another text.
    formatter.isEditing = true;
    EXPECT_EQ(formatter.value.get(), "1,234.50") << "the text is left as it is";
    edit(formatter, "1,234.5");
    edit(formatter, "1,234.56");
    EXPECT_EQ(*formatter.amount.get(), dec("1234.56"));
    edit(formatter, "12345.6");
    // Leaving the field is what formats it: "12345.6" gains its comma and a second decimal, while
    // the amount keeps its value of 12345.6.
    formatter.isEditing = false;
    EXPECT_EQ(formatter.value.get(), "12,345.60");
    EXPECT_EQ(*formatter.amount.get(), dec("12345.6"));
}

TEST_F(AmountFormatterTest, FixedDecimalPlacesDriveFormatterOnlyWithoutExplicitCounts) {
    AmountFormatter fixed(dec("1.5"), 2);
    ASSERT_EQ(fixed.value.get(), "1.50");
    // Saved before the change, to show that a new decimal count rebuilds the label although the
    // amount is still 1.5.
    const std::string spokenBefore = fixed.voiceOverAmountLabel.get();
    fixed.fixedDecimalPlaces = 3;
    EXPECT_EQ(fixed.formatter.minimumFractionDigits, 3);
    EXPECT_EQ(fixed.formatter.maximumFractionDigits, 3);
    EXPECT_EQ(fixed.maximumDecimalPlaces.get(), 3);
    EXPECT_EQ(fixed.value.get(), "1.500") << "re-formatted while not editing";
    EXPECT_NE(fixed.voiceOverAmountLabel.get(), spokenBefore) << "the spoken decimals changed";
    // The number is spoken without its padding zeros, so "1.500" is announced as 1.5; the three
    // decimals are told by the second phrase.
    EXPECT_EQ(fixed.voiceOverAmountLabel.get(),
              L10n::generic_amount_voice("1.5") + " " +
                  L10n::payment_wizard_amount_voice_over_decimal_places_plural(3));

    // With explicit counts the fixed count is without effect: 3 is assigned, but both the
    // formatter and maximumDecimalPlaces stay at 2.
    AmountFormatter counted(dec("1.5"), 0, 2, 2);
    counted.fixedDecimalPlaces = 3;
    EXPECT_EQ(counted.formatter.maximumFractionDigits, 2);
    EXPECT_EQ(counted.maximumDecimalPlaces.get(), 2);
    EXPECT_EQ(counted.value.get(), "1.50");
}

// Fewer decimals (another currency) never cut an amount: a text with more of them stays and says
// why, one without them is formatted with the new count.
TEST_F(AmountFormatterTest, FewerDecimalsKeepATextWithMoreOfThemAndSayWhy) {
    AmountFormatter formatter(dec("1.234"), 3);
    ASSERT_EQ(formatter.value.get(), "1.234");
    std::vector<std::optional<Decimal>> published;
    // The sink writes to published through a reference. The subscription is declared after the
    // vector and is therefore destroyed before it.
    auto subscription =
        formatter.amount.publisher().sink([&](const std::optional<Decimal>& a) { published.push_back(a); });
    // Nobody is editing here, yet the text is not formatted anew: cutting it to "1.23" would
    // change the amount unnoticed.
    formatter.fixedDecimalPlaces = 2;
    EXPECT_EQ(formatter.value.get(), "1.234");
    EXPECT_FALSE(formatter.amount.get());
    EXPECT_EQ(formatter.inputProblem.get(), NumberProblem::tooManyDecimals);
    EXPECT_TRUE(formatter.isInvalidAmount.get());
    // back() may not be called on an empty vector, so a missing notification has to end the test
    // here.
    ASSERT_FALSE(published.empty());
    EXPECT_FALSE(published.back()) << "observers of the amount learn that there is none";
    // Going back to three decimals recovers the amount from the text, which works only because the
    // text was kept whole in between.
    formatter.fixedDecimalPlaces = 3;
    EXPECT_EQ(formatter.value.get(), "1.234");
    EXPECT_EQ(*formatter.amount.get(), dec("1.234")) << "read again with three decimals";
    EXPECT_FALSE(formatter.inputProblem.get());

    // Typed "12.5" where the currency then takes no decimals: never 125, never 12.
    AmountFormatter editing(std::nullopt, 2);
    editing.isEditing = true;
    edit(editing, "12.5");
    // The count drops in the middle of an edit, and the text is judged again without waiting for
    // the next key.
    editing.fixedDecimalPlaces = 0;
    EXPECT_EQ(editing.value.get(), "12.5");
    EXPECT_FALSE(editing.amount.get());
    EXPECT_EQ(editing.inputProblem.get(), NumberProblem::wholeOnly);
    edit(editing, "12");
    EXPECT_EQ(*editing.amount.get(), Decimal(12));
    EXPECT_FALSE(editing.inputProblem.get());

    // An amount whose decimals are zeros loses none of its value.
    AmountFormatter zeros(dec("12"), 2);
    ASSERT_EQ(zeros.value.get(), "12.00");
    // Unlike 1.234 above, "12.00" has decimals in its text but none in its value, so it can be
    // shown as "12" and keep its amount.
    zeros.fixedDecimalPlaces = 0;
    EXPECT_EQ(zeros.value.get(), "12");
    EXPECT_EQ(*zeros.amount.get(), Decimal(12));
}

TEST_F(AmountFormatterTest, ProgrammaticTextWhileNotEditingIsReplacedByTheFormattedAmount) {
    AmountFormatter formatter(dec("20"), 2);
    // isEditing was never switched on, so this stands for a text set by code. The amount 20
    // outranks it and is written back as "20.00".
    edit(formatter, "abc");
    EXPECT_EQ(formatter.value.get(), "20.00");
    AmountFormatter empty(std::nullopt, 2);
    edit(empty, "abc");
    EXPECT_EQ(empty.value.get(), "abc") << "without an amount nothing replaces it";
    EXPECT_FALSE(empty.amount.get());
}

TEST_F(AmountFormatterTest, SpokenLabelFollowsEveryCommitAndTheDecimals) {
    AmountFormatter formatter(dec("20"), 0);
    // The label is the spoken amount, one space and a phrase about the decimals. The phrase
    // depends on the count: one of its own for 0, a singular for 1, and a plural that takes the
    // number, as with 2 below.
    EXPECT_EQ(formatter.voiceOverAmountLabel.get(),
              L10n::generic_amount_voice("20") + " " +
                  L10n::payment_wizard_amount_voice_over_no_decimal_places());
    formatter.isEditing = true;
    edit(formatter, "500");
    EXPECT_EQ(formatter.voiceOverAmountLabel.get(),
              L10n::generic_amount_voice("500") + " " +
                  L10n::payment_wizard_amount_voice_over_no_decimal_places())
        << "the amount typed, not the one the field was made with";
    // Only the count changes, not the text, and the label still has to be rebuilt with the
    // singular phrase.
    formatter.maximumDecimalPlaces = 1;
    EXPECT_EQ(formatter.voiceOverAmountLabel.get(),
              L10n::generic_amount_voice("500") + " " +
                  L10n::payment_wizard_amount_voice_over_decimal_places_singular());
    // A refused text leaves no amount, and the label then speaks 0 instead of keeping the 500
    // committed before.
    edit(formatter, "-500");
    EXPECT_EQ(formatter.voiceOverAmountLabel.get(),
              L10n::generic_amount_voice("0") + " " +
                  L10n::payment_wizard_amount_voice_over_decimal_places_singular())
        << "a text that reads as no amount is no 500 either";

    AmountFormatter twelve(std::nullopt, 2);
    twelve.isEditing = true;
    edit(twelve, "12.50");
    EXPECT_EQ(twelve.voiceOverAmountLabel.get(),
              L10n::generic_amount_voice("12.5") + " " +
                  L10n::payment_wizard_amount_voice_over_decimal_places_plural(2));
}

TEST_F(AmountFormatterTest, SeparatorsFollowTheLocale) {
    struct Case {
        const char* locale;
        std::string typed;
        const char* amount; // none: no amount, and why
    };
    // The same characters read differently by region: in de_DE the comma starts the decimals, so
    // "12,345" has three of them and is refused with two allowed, where en_US reads a thousand.
    // The separators outside ASCII stand in literals of their own because a hex escape takes in
    // every hex digit that follows and would swallow the 2 of 234.
    const std::vector<Case> cases = {
        {"de_DE", "1.234,5", "1234.5"},
        {"de_DE", "12,34", "12.34"},
        {"de_DE", "12,345", nullptr},
        {"de_CH",
         "1\xE2\x80\x99"
         "234.5",
         "1234.5"},
        {"fr_FR",
         "1\xE2\x80\xAF"
         "234,5",
         "1234.5"},
    };
    for (const auto& c : cases) {
        // Set before the formatter is built, so the result does not hang on how an existing
        // formatter reacts to a change of locale.
        Locale::setCurrent(Locale(c.locale));
        AmountFormatter formatter(std::nullopt, 2);
        formatter.isEditing = true;
        edit(formatter, c.typed);
        EXPECT_EQ(formatter.value.get(), c.typed) << c.locale << " " << c.typed;
        // A row without an amount must come with a reason, and a row with one must not.
        EXPECT_EQ(formatter.inputProblem.get().has_value(), !c.amount) << c.locale << " " << c.typed;
        if (c.amount) {
            ASSERT_TRUE(formatter.amount.get()) << c.locale << " " << c.typed;
            EXPECT_EQ(*formatter.amount.get(), dec(c.amount)) << c.locale << " " << c.typed;
        }
    }
}

// Amounts typed key by key or pasted the way people of each region write them, then the field
// left: the text stays as typed while editing; once left it shows the committed amount, or it
// stays as typed with no amount and the reason.
TEST_F(AmountFormatterTest, RegionalHabitsGiveTheShownAmountOrNone) {
    using enum NumberProblem;
    const std::string apostrophe = "\xE2\x80\x99"; // the typographic one the Swiss format shows
    const std::string nbsp = "\xC2\xA0";
    // Rows are filled by position and may stop early, which leaves no problem and two decimals. A
    // row that needs another number of decimals therefore has to spell out its problem as well.
    struct Case {
        const char* locale;
        std::string input;
        bool pasted;
        std::string shown;                      // the text once it is left
        const char* amount;                     // committed; none: no amount
        std::optional<NumberProblem> problem{}; // why there is none
        int decimals = 2;
    };
    // Where two different signs occur, the later one starts the decimals: "1.234,50" is 1234.5
    // even in de_CH and en_US, which do not show it that way. Groups need three digits, so
    // "1,23.4" and "1'5" are refused. A lone comma before three digits could mean either, and
    // "1,234" pasted in de_CH gives no amount. A currency code or space around a pasted number is
    // ignored, but a letter between digits is not.
    const std::vector<Case> cases = {
        {"de_CH", "1,5", false, "1.50", "1.5"},
        {"de_CH", "1'234.50", false, "1" + apostrophe + "234.50", "1234.5"},
        {"de_CH", "1" + apostrophe + "234.50", false, "1" + apostrophe + "234.50", "1234.5"},
        {"de_CH", "1,234.5", false, "1" + apostrophe + "234.50", "1234.5"},
        {"de_CH", "1,234,567.89", false, "1" + apostrophe + "234" + apostrophe + "567.89", "1234567.89"},
        {"de_CH", "1,234", true, "1,234", nullptr, separator},
        {"de_CH", "12,50", false, "12.50", "12.5"},
        {"de_CH", "1,2345", false, "1,2345", nullptr, tooManyDecimals},
        {"de_CH", "12,5", false, "12,5", nullptr, wholeOnly, 0},
        {"de_CH", "1.234,50", false, "1" + apostrophe + "234.50", "1234.5"},
        {"de_CH", "1.234,50", true, "1" + apostrophe + "234.50", "1234.5"},
        {"de_CH", "1 234,50", true, "1" + apostrophe + "234.50", "1234.5"},
        {"de_CH", "CHF 1,234.50", true, "1" + apostrophe + "234.50", "1234.5"},
        {"de_CH", " 42", true, "42.00", "42"},
        {"de_CH", "12a3", false, "12a3", nullptr, notDigits},
        {"de_CH", "1e9", false, "1e9", nullptr, exponent},
        {"de_CH", "-50", false, "-50", nullptr, sign},
        {"de_CH", "12.3456", false, "12.3456", nullptr, tooManyDecimals},
        {"de_CH", "12.3456", true, "12.3456", nullptr, tooManyDecimals},
        {"de_CH", "1'5", false, "1'5", nullptr, separator},
        {"de_CH", "12 345", true, "12" + apostrophe + "345.00", "12345"},
        {"en_CH", "1,5", false, "1.50", "1.5"},
        {"en_CH", "1'234.50", false, "1" + apostrophe + "234.50", "1234.5"},
        {"en_CH", "CHF 1,234.50", true, "1" + apostrophe + "234.50", "1234.5"},
        {"en_CH", "250.5 CHF", true, "250.50", "250.5"},
        {"en_CH", "1,234.50", false, "1" + apostrophe + "234.50", "1234.5"},
        {"en_US", "1,5", false, "1.50", "1.5"},
        {"en_US", "12,5", true, "12.50", "12.5"},
        {"en_US", "1234,5", false, "1,234.50", "1234.5"},
        {"en_US", "1 234,50", false, "1,234.50", "1234.5"},
        {"en_US", "1" + nbsp + "234,50", true, "1,234.50", "1234.5"},
        {"en_US", "1.234,50", false, "1,234.50", "1234.5"},
        {"en_US", "1,234.50", false, "1,234.50", "1234.5"},
        {"en_US", "1,23.4", false, "1,23.4", nullptr, separator},
        {"en_US", "1'234", false, "1,234.00", "1234"},
        {"en_US", "98" + apostrophe + "42", false, "98" + apostrophe + "42", nullptr, separator, 5},
        {"en_US", "USD 1,234.50", true, "1,234.50", "1234.5"},
        {"en_US", "+50", false, "+50", nullptr, sign},
        {"de_DE", "1,5", false, "1,50", "1.5"},
        {"de_DE", "1.234,50", false, "1.234,50", "1234.5"},
        {"de_DE", "1.5", false, "1,50", "1.5"},
        {"de_DE", "EUR 1.234,50", true, "1.234,50", "1234.5"},
        {"de_DE", "1'234", false, "1.234,00", "1234"},
    };
    for (const auto& c : cases) {
        Locale::setCurrent(Locale(c.locale));
        AmountFormatter formatter(std::nullopt, c.decimals);
        formatter.isEditing = true;
        if (c.pasted) {
            // A paste arrives as one edit, so the formatter never sees the shorter texts that
            // typing the same characters would pass through.
            edit(formatter, c.input);
        } else {
            // Each key, one Unicode scalar, lands on the text the formatter holds, as the page sends it.
            for (const auto& key : utf8::scalarTexts(c.input))
                edit(formatter, formatter.value.get() + key);
        }
        const std::string label = std::string(c.locale) + " " + (c.pasted ? "pasted " : "typed ") + c.input;
        EXPECT_EQ(formatter.value.get(), c.input) << label;
        // Everything checked from here on is the state after leaving the field; for a refused
        // text, shown repeats the input.
        formatter.isEditing = false;
        EXPECT_EQ(formatter.value.get(), c.shown) << label;
        EXPECT_EQ(formatter.inputProblem.get(), c.problem) << label;
        if (!c.amount) {
            EXPECT_FALSE(formatter.amount.get()) << label;
            EXPECT_TRUE(formatter.isInvalidAmount.get()) << label;
            // The checks below dereference the amount, which this row does not have.
            continue;
        }
        ASSERT_TRUE(formatter.amount.get()) << label;
        EXPECT_EQ(*formatter.amount.get(), dec(c.amount)) << label;
        EXPECT_FALSE(formatter.isInvalidAmount.get()) << label;
    }
}

TEST_F(AmountFormatterTest, DigitsOfOtherScriptsAreAllowed) {
    AmountFormatter formatter(std::nullopt, 2);
    formatter.isEditing = true;
    edit(formatter, "\xD9\xA1\xD9\xA2"); // Arabic-Indic 1 2
    EXPECT_EQ(formatter.value.get(), "\xD9\xA1\xD9\xA2");
    // Only the presence of an amount is checked, not its value.
    EXPECT_TRUE(formatter.amount.get());
}

TEST_F(AmountFormatterTest, HugeTextsDoNotBreakIt) {
    AmountFormatter formatter(std::nullopt, 2);
    formatter.isEditing = true;
    // This is a number of 301 digits, far beyond the twenty that are already refused as too many
    // in the keystroke test.
    edit(formatter, "1" + std::string(300, '0'));
    EXPECT_TRUE(formatter.isInvalidAmount.get());
    // Nothing is compared afterwards: the line runs the step of leaving the field on the huge
    // text, which has to get through without a crash.
    formatter.isEditing = false;
}

} // namespace
} // namespace hvk
