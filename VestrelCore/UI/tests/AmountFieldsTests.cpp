/*
 * Drives DecimalField and AmountFilterItem the way a person does, by key, paste, focus change and
 * done button, and checks text, caret and bound amount together. Each fixture keeps the bound
 * value in a shared InputValue behind the binding, so a test can read what an edit wrote. The rule
 * behind the tests is that the text stays as typed while it is edited, and that a text which does
 * not read as an amount sets the amount to none instead of being corrected. The locale decides
 * what a point or a comma means, so tests that depend on it set it before building the host.
 */
#include "InputTestSupport.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountFilterItem.h"
#include "VestrelCore/UI/DecimalField.h"
#include "foundation/Locale.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Expected amounts are parsed from text and so compared as exact decimals, with no floating-point
// literal in between. Pass only text that Decimal can parse.
Decimal number(const char* text) {
    return Decimal::parse(text).value();
}

class DecimalFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Locale::setCurrent(Locale("en_US"));
        fixtures::ensureFontProvider();
    }
    // Drops the en_US setting so that it does not reach the tests that follow.
    void TearDown() override { Locale::setCurrent(std::nullopt); }

    /// A field over `amount` that records every amount written to the binding.
    AnyView screen(DecimalField field) {
        // The binding captures these shared pointers and not the fixture, so screen and test look
        // at the same value and the same record.
        auto written = this->written;
        auto value = amount;
        // This replaces whatever binding the field came with, which is why trading can leave it
        // empty.
        field.amount = Binding<std::optional<Decimal>>([value] { return value->value.get(); },
                                                       [value, written](std::optional<Decimal> a) {
                                                           // Writes of none are recorded too, so the list shows
                                                           // each step and not just the last amount.
                                                           written->push_back(a);
                                                           value->value = a;
                                                       });
        return NavigationStack(AnyView(field).accessibilityIdentifier("amount"));
    }
    // A field with up to five decimals. A limit of 0 means that the field sets no digit limit of
    // its own; the table below still expects a sixteenth digit to read as no amount.
    static DecimalField trading(int maxNumberOfDigits) {
        return DecimalField{.amount = {},
                            .minimumDecimalPlaces = 0,
                            .maximumDecimalPlaces = 5,
                            .maxNumberOfDigits = maxNumberOfDigits};
    }

    // Starts as none, so the field is empty unless a test sets an amount before it builds the
    // host.
    std::shared_ptr<fixtures::InputValue<std::optional<Decimal>>> amount =
        fixtures::makeInputValue(std::optional<Decimal>());
    std::shared_ptr<std::vector<std::optional<Decimal>>> written =
        std::make_shared<std::vector<std::optional<Decimal>>>();
};

struct FieldEdit {
    // The range of the old text that is replaced. Equal values insert without removing anything,
    // and an empty replacement deletes.
    std::size_t start, end;
    std::string replacement;
    bool pasted;
    std::string text; // the text afterwards: always the one the edit leaves
    // The caret ends behind the replacement, at start plus its length: pasting "2,5" over 1 to 3
    // leaves it at 4, and a deletion leaves it at start.
    std::size_t caret;
    const char* amount; // committed afterwards; none: the text reads as no amount
};
// The edits of a case run in order on one field, so each starts from the text the one before left.
// A new edit has to take its offsets from that text.
struct FieldCase {
    std::string name;
    DecimalField field;
    std::vector<FieldEdit> edits;
};

// Every edit stays as typed, caret and all; the bound amount is the number the text reads as, or
// none while it reads as none, so a refused key never lets the keys after it change the amount.
TEST_F(DecimalFieldTest, KeystrokesKeepTextCaretAndCommittedAmountExact) {
    // The comma shows why the whole text is read again after each edit: "2,5" pasted over the
    // middle of 1000 gives "12,50", read as 12.5, and one more 0 gives "12,500", read as 12500.
    // Going over a limit works the same way: 1.234567 has six decimals and reads as none, a 9 in
    // the middle changes nothing about that, and the amount returns once two deletions have
    // brought the text back to 1.23456.
    const std::vector<FieldCase> cases = {
        {"typed in the middle",
         trading(0),
         {{0, 0, "1", false, "1", 1, "1"},
          {1, 1, "2", false, "12", 2, "12"},
          {2, 2, "4", false, "124", 3, "124"},
          {2, 2, "3", false, "1234", 3, "1234"},
          {1, 1, ".", false, "1.234", 2, "1.234"},
          {5, 5, "5", false, "1.2345", 6, "1.2345"},
          {6, 6, "6", false, "1.23456", 7, "1.23456"},
          {7, 7, "7", false, "1.234567", 8, nullptr}, // a sixth decimal
          {3, 3, "9", false, "1.2934567", 4, nullptr},
          {3, 4, "", false, "1.234567", 3, nullptr},
          {7, 8, "", false, "1.23456", 7, "1.23456"}}},
        {"deleted in the middle",
         trading(0),
         {{0, 0, "98765.4", true, "98765.4", 7, "98765.4"},
          {2, 3, "", false, "9865.4", 2, "9865.4"},
          {4, 5, "", false, "98654", 4, "98654"},
          {0, 1, "", false, "8654", 0, "8654"}}},
        {"pasted over a selection",
         trading(0),
         {{0, 0, "1000", true, "1000", 4, "1000"},
          {1, 3, "2,5", true, "12,50", 4, "12.5"},
          {5, 5, "0", false, "12,500", 6, "12500"},
          {0, 6, "abc", true, "abc", 3, nullptr}}},
        {"a pasted currency code and blanks",
         trading(0),
         {{0, 0, " CHF 1,234.5 ", true, " CHF 1,234.5 ", 13, "1234.5"},
          {11, 11, "x", false, " CHF 1,234.x5 ", 12, nullptr},
          {11, 12, "6", false, " CHF 1,234.65 ", 12, "1234.65"}}},
        {"a sign or an exponent is never dropped",
         trading(0),
         {{0, 0, "-5", false, "-5", 2, nullptr},
          {0, 1, "", false, "5", 0, "5"},
          {1, 1, "e3", true, "5e3", 3, nullptr}}},
        {"thirteen digits, the fourteenth at the end",
         trading(13),
         {{0, 0, "1234567890123", true, "1234567890123", 13, "1234567890123"},
          {13, 13, "4", false, "12345678901234", 14, nullptr},
          {13, 14, "", false, "1234567890123", 13, "1234567890123"}}},
        {"thirteen digits, the fourteenth in the middle",
         trading(13),
         {{0, 0, "1234567890123", true, "1234567890123", 13, "1234567890123"},
          {5, 5, "9", false, "12345967890123", 6, nullptr},
          {5, 6, "", false, "1234567890123", 5, "1234567890123"},
          {10, 10, ".", false, "1234567890.123", 11, "1234567890.123"}}},
        {"no digit limit of the field's own",
         trading(0),
         {{0, 0, "123456789012345", true, "123456789012345", 15, "123456789012345"},
          {15, 15, "6", false, "1234567890123456", 16, nullptr}}},
        {"five digits with two decimals",
         DecimalField{
             .amount = {}, .minimumDecimalPlaces = 2, .maximumDecimalPlaces = 2, .maxNumberOfDigits = 5},
         {{0, 0, "123.45", true, "123.45", 6, "123.45"},
          {6, 6, "6", false, "123.456", 7, nullptr},
          {6, 7, "", false, "123.45", 6, "123.45"},
          {0, 0, "9", false, "9123.45", 1, nullptr},
          {0, 1, "", false, "123.45", 0, "123.45"},
          {5, 6, "", false, "123.4", 5, "123.4"}}},
        {"a paste beyond three digits",
         DecimalField{
             .amount = {}, .minimumDecimalPlaces = 2, .maximumDecimalPlaces = 2, .maxNumberOfDigits = 3},
         {{0, 0, "1.234", true, "1.234", 5, nullptr}}},
    };
    for (const auto& c : cases) {
        // The fixture is shared by all cases of the loop. A leftover amount would appear as the
        // next field's starting text, and leftover writes would be measured against the wrong
        // digit limit.
        amount->value = std::nullopt;
        written->clear();
        TestHost host(screen(c.field));
        auto field = host.find(byKind(ElementKind::textField));
        field.focus();
        for (const auto& e : c.edits) {
            auto result = field.edit(e.start, e.end, e.replacement, e.pasted);
            // The edit has to be accepted even where the text then reads as no amount. The result
            // is dereferenced below, so a refused edit ends the test.
            ASSERT_TRUE(result.has_value()) << c.name << ": " << e.replacement << " at " << e.start;
            EXPECT_EQ(result->text, e.text) << c.name;
            EXPECT_EQ(result->caret, e.caret) << c.name << ": " << e.replacement;
            // Compares the field after the edit with the same text, in case the edit's result and
            // what the field holds drift apart.
            EXPECT_EQ(field.value(), e.text) << c.name;
            if (e.amount) {
                ASSERT_TRUE(amount->value.get()) << c.name;
                EXPECT_EQ(*amount->value.get(), number(e.amount)) << c.name << ": " << e.replacement;
            } else {
                // The earlier amount must be gone: a bound 1.23456 beside the text 1.234567 would
                // be a number the person no longer sees.
                EXPECT_FALSE(amount->value.get()) << c.name;
            }
        }
        // No keystroke ever wrote an amount beyond the digit limit.
        if (c.field.maxNumberOfDigits > 0) {
            // The checks above see the amount only after each edit has settled; the record also
            // holds what was written in between.
            for (const auto& a : *written) {
                if (a) {
                    // Digits on both sides of the point count: 123.45 has five and just fits a
                    // limit of five, while 9123.45 has six. The cast is sound because the limit is
                    // above 0 here.
                    EXPECT_LE(decimalDigitCount(a->description()),
                              static_cast<std::size_t>(c.field.maxNumberOfDigits))
                        << c.name;
                }
            }
        }
    }
}

TEST_F(DecimalFieldTest, EndingTheEditGroupsTheTextAndKeepsTheAmount) {
    auto events = std::make_shared<std::vector<std::string>>();
    DecimalField decimal = trading(0);
    // One list takes the events of both callbacks, so their order is checked along with their
    // number.
    decimal.onEditingChanged = [events](bool editing) { events->push_back(editing ? "begin" : "end"); };
    decimal.onCommit = [events] { events->push_back("commit"); };
    TestHost host(screen(decimal));
    auto field = host.find(byKind(ElementKind::textField));
    field.focus();
    ASSERT_TRUE(field.type("12345.678"));
    // Submitting reports the commit and losing the focus reports the end. Each may appear once, so
    // the two calls together must not end the edit twice.
    field.submit();
    field.focus(false);
    // Grouping is applied when the edit ends and not while typing, so it cannot move the caret
    // under the person's hands.
    EXPECT_EQ(field.value(), "12,345.678");
    EXPECT_EQ(*amount->value.get(), number("12345.678"));
    EXPECT_EQ(*events, (std::vector<std::string>{"begin", "commit", "end"}));

    field.focus();
    EXPECT_EQ(field.value(), "12,345.678") << "editing starts from the text as it is";
    // "12,345.678" has ten characters, so offset 10 is its end. The grouping comma stays in the
    // text and is still read as grouping, which gives 12345.6789.
    ASSERT_TRUE(field.edit(10, 10, "9").has_value());
    EXPECT_EQ(*amount->value.get(), number("12345.6789"));
}

// The screen hears why a text reads as no amount, so that it can say so, and none once it reads again.
TEST_F(DecimalFieldTest, TheScreenHearsWhyATextIsNoAmount) {
    using enum NumberProblem;
    // A case names the text, the digit limit and the problem the screen should hear last; none
    // stands for a text that reads as an amount.
    struct Case {
        const char* text;
        int maxNumberOfDigits;
        std::optional<NumberProblem> problem;
    };
    // Each problem has its own cause: 98'42 has a mark that is not followed by three digits,
    // 1.234567 has six decimals where five are allowed, and the last number has fourteen digits
    // against a limit of thirteen.
    const std::vector<Case> cases{
        {"-5", 0, sign},
        {"+5", 0, sign},
        {"1e3", 0, exponent},
        {"12a", 0, notDigits},
        {"98'42", 0, separator},
        {"1.234567", 0, tooManyDecimals},
        {"12345678901234", 13, tooManyDigits},
        {"1,234.5", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto heard = std::make_shared<std::vector<std::optional<NumberProblem>>>();
        DecimalField decimal = trading(c.maxNumberOfDigits);
        decimal.onUnreadableText = [heard](std::optional<NumberProblem> problem) {
            heard->push_back(problem);
        };
        TestHost host(screen(decimal));
        auto field = host.find(byKind(ElementKind::textField));
        field.focus();
        ASSERT_TRUE(field.paste(c.text));
        // back() on an empty vector is undefined, so the test must stop if the callback never
        // came.
        ASSERT_FALSE(heard->empty());
        EXPECT_EQ(heard->back(), c.problem);
        // Clearing has to report none again; a screen that shows a message for the last problem
        // would otherwise keep it over an empty field.
        field.clear();
        EXPECT_EQ(heard->back(), std::nullopt) << "an empty text is no problem";
    }
}

TEST_F(DecimalFieldTest, CreatedWithAnAmountShowsItFormattedAndCommitsWhatItShows) {
    amount->value = number("1234567.125");
    // The factory gets an empty binding here because screen puts the recording one in its place.
    TestHost host(
        screen(DecimalField::withDecimalPlaces({}, 2, std::nullopt, std::nullopt, 0, nullptr, nullptr,
                                               KeyboardType::decimalPad, Color::clear, true)));
    // With two decimals the last 5 of 1234567.125 is dropped and .12 remains, not .13. The next
    // check expects the bound amount to have changed with it, so what is shown and what is stored
    // agree.
    EXPECT_EQ(host.find(byKind(ElementKind::textField)).value(), "1,234,567.12");
    EXPECT_EQ(*amount->value.get(), number("1234567.12")) << "the binding holds the shown amount";

    amount->value = number("5");
    // Lets pending updates run first, so the unchanged text below is a decision of the field and
    // not just a screen that has not caught up.
    host.runUntilIdle();
    EXPECT_EQ(host.find(byKind(ElementKind::textField)).value(), "1,234,567.12")
        << "the field does not read the binding again";
}

TEST_F(DecimalFieldTest, WithoutTextValueTheFieldIsEmptyUntilFocused) {
    DecimalField decimal = trading(0);
    // The field starts empty with this switched off, but typing works as usual after the focus,
    // and the text stays when the focus leaves.
    decimal.textValueEnabled = false;
    TestHost host(screen(decimal));
    auto field = host.find(byKind(ElementKind::textField));
    EXPECT_EQ(field.value(), "");
    field.focus();
    ASSERT_TRUE(field.type("7"));
    field.focus(false);
    EXPECT_EQ(field.value(), "7");
}

TEST_F(DecimalFieldTest, InFocusTakesTheFocusOnAppearing) {
    DecimalField decimal = trading(0);
    decimal.inFocus = true;
    TestHost host(screen(decimal));
    auto field = host.find(byKind(ElementKind::textField));
    // attribute gives a pointer, and the next line dereferences it, so a missing attribute has to
    // end the test here. Its value is the text "true" or "false".
    ASSERT_NE(field.element().attribute("focused"), nullptr);
    EXPECT_EQ(*field.element().attribute("focused"), "true");
    ASSERT_TRUE(field.type("1.5")) << "typing edits at once, with no tap first";
    EXPECT_EQ(*amount->value.get(), number("1.5"));
}

TEST_F(DecimalFieldTest, KeyboardDoneButtonEndsEditing) {
    auto events = std::make_shared<std::vector<std::string>>();
    DecimalField decimal = trading(0);
    decimal.onEditingChanged = [events](bool editing) { events->push_back(editing ? "begin" : "end"); };
    TestHost host(screen(decimal));
    // The button belongs to the editing state: it is absent before the focus, there during the
    // edit and gone after it.
    EXPECT_FALSE(host.exists(byText(L10n::menu_done_button_text())));
    auto field = host.find(byKind(ElementKind::textField));
    field.focus();
    ASSERT_TRUE(field.type("1000"));
    // The search finds the label, so the tap goes to the element around it that reacts to taps.
    host.find(byText(L10n::menu_done_button_text())).interactiveAncestor().tap();
    // The button ends the edit in the same way as losing the focus does: one end event, the text
    // grouped to "1,000" and the focus gone.
    EXPECT_EQ(*events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(field.value(), "1,000");
    EXPECT_EQ(*field.element().attribute("focused"), "false");
    EXPECT_FALSE(host.exists(byText(L10n::menu_done_button_text())));

    field.focus();
    EXPECT_TRUE(host.exists(byText(L10n::menu_done_button_text())));
    // The second way out, with no tap on the button, has to remove it as well.
    field.focus(false);
    EXPECT_FALSE(host.exists(byText(L10n::menu_done_button_text())))
        << "leaving the field takes the button away";
}

class AmountFilterItemTest : public ::testing::Test {
protected:
    // Sets no locale. The tests here that depend on a region set one themselves and put it back at
    // their end.
    void SetUp() override { fixtures::ensureFontProvider(); }
    AnyView screen() {
        auto value = amount;
        return AnyView(AmountFilterItem{
            .amount = fixtures::bindInput(value), .title = "From", .currency = std::nullopt});
    }
    // The amount is a whole 64-bit number, so a text with a fraction that counts has no value to
    // store and gives none.
    std::shared_ptr<fixtures::InputValue<std::optional<std::int64_t>>> amount =
        fixtures::makeInputValue(std::optional<std::int64_t>());
};

TEST_F(AmountFilterItemTest, KeepsTheTextAndSetsTheAmountOnEveryEdit) {
    TestHost host(screen());
    EXPECT_TRUE(host.exists(byText("From")));
    auto field = host.find(byKind(ElementKind::textField));
    EXPECT_EQ(field.element().extras().placeholder, "0");
    EXPECT_EQ(field.element().textAlignment, TextAlignment::trailing);
    EXPECT_EQ(field.value(), "");
    field.focus();
    // If the letter were dropped, the remaining keys would read as 12, an amount nobody typed. The
    // text stays instead, the amount is none and a note explains it.
    field.type("1a2");
    EXPECT_EQ(field.value(), "1a2") << "a letter is not dropped, so the digits never join";
    EXPECT_FALSE(amount->value.get());
    EXPECT_TRUE(host.exists(byText(L10n::generic_amount_input_digits_only())));
    field.clear();
    field.type("12");
    EXPECT_EQ(amount->value.get(), std::optional<std::int64_t>(12)) << "written at once, not a key late";
    field.focus(false);
    EXPECT_EQ(amount->value.get(), std::optional<std::int64_t>(12));

    field.focus();
    // The paste goes in behind "12" and makes 12'345. The caret moves from 2 by the four pasted
    // characters to 6, counting the apostrophe.
    auto pasted = field.edit(2, 2, "'345", true);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->text, "12'345");
    EXPECT_EQ(pasted->caret, 6u) << "behind the pasted digits";
    EXPECT_EQ(amount->value.get(), std::optional<std::int64_t>(12345));
    field.clear();
    field.focus(false);
    EXPECT_FALSE(amount->value.get()) << "empty: no filter";

    field.focus();
    // A 64-bit signed number has at most nineteen digits, so twenty-five nines do not fit. The
    // amount becomes none instead of wrapping round or stopping at the largest value.
    field.paste(std::string(25, '9'));
    field.focus(false);
    EXPECT_FALSE(amount->value.get()) << "too large a number";
    EXPECT_TRUE(host.exists(byText(L10n::generic_amount_input_too_long())));
}

// Typed key by key or pasted as people of each region write amounts, then the field left: the
// amount is the whole number meant, or none with the text kept under a note that says why.
TEST_F(AmountFilterItemTest, RegionalAmountsGiveTheNumberWrittenOrNone) {
    // The note is needed only where the amount is none, so the rows that read as a number leave it
    // at its default.
    struct Case {
        const char* locale;
        std::string input;
        bool pasted;
        std::optional<std::int64_t> amount; // none: no filter, and the note shows
        std::string note = {};
    };
    // U+202F is the narrow no-break space, which looks like a blank between groups of digits but
    // is a different character from the one on the space bar.
    const std::string narrowBlank = "\u202F";
    const auto& whole = L10n::generic_amount_input_whole_only();
    const auto& separator = L10n::generic_amount_input_separator();
    const auto& sign = L10n::generic_amount_input_sign();
    const auto& exponent = L10n::generic_amount_input_exponent();
    // The same text can differ by region: "1.000" is 1000 in de_DE, where the point groups, and
    // none in de_CH. A fraction of zeros loses nothing, so "1'000.00" gives 1000, while "1'000,50"
    // gives none and is not cut to 1000. "10'00" fails on the mark itself, because two digits
    // follow it.
    const std::vector<Case> cases = {
        {"de_CH", "1'000", true, 1000},
        {"de_CH", "1'000", false, 1000},
        {"de_CH", "1\u2019000", true, 1000},
        {"de_CH", "1 000", true, 1000},
        {"de_CH", "1" + narrowBlank + "000", true, 1000},
        {"de_CH", "CHF 1'000", true, 1000},
        {"de_CH", "1000 CHF", true, 1000},
        {"de_CH", "1'000.00", true, 1000},
        {"de_CH", "1'000,50", true, std::nullopt, whole},
        {"de_CH", "1'000,50", false, std::nullopt, whole},
        {"de_CH", "12,50", false, std::nullopt, whole},
        {"de_CH", "1000.50", false, std::nullopt, whole},
        {"de_CH", "1.000", true, std::nullopt, whole},
        {"de_CH", "12,5", false, std::nullopt, whole},
        {"de_CH", "12.5", false, std::nullopt, whole},
        {"de_CH", "10'00", true, std::nullopt, separator},
        {"de_CH", "-5", true, std::nullopt, sign},
        {"de_CH", "-50", false, std::nullopt, sign},
        {"de_CH", "1e3", false, std::nullopt, exponent},
        {"en_CH", "1'000", true, 1000},
        {"en_CH", "1'000,50", true, std::nullopt, whole},
        {"en_CH", "1'000.50", true, std::nullopt, whole},
        {"en_US", "1,000", true, 1000},
        {"en_US", "1,000", false, 1000},
        {"en_US", "1'000", true, 1000},
        {"en_US", "1,000.50", true, std::nullopt, whole},
        {"en_US", "12.50", false, std::nullopt, whole},
        {"en_US", "1,5", false, std::nullopt, whole},
        {"en_US", "+5", false, std::nullopt, sign},
        {"en_US", "1e3", false, std::nullopt, exponent},
        {"de_DE", "1.000", true, 1000},
        {"de_DE", "1.000,50", true, std::nullopt, whole},
    };
    for (const auto& c : cases) {
        // Set before the host is built, so that the item appears and reads its text under the same
        // locale.
        Locale::setCurrent(Locale(c.locale));
        // Clears the amount of the previous case, which the new item would otherwise show when it
        // appears, in front of the text typed here.
        amount->value = std::nullopt;
        TestHost host(screen());
        auto field = host.find(byKind(ElementKind::textField));
        field.focus();
        // The flag chooses between a paste in one piece and typing key by key. Typed text passes
        // through unfinished states such as "1'0", and these must not disturb the final reading.
        field.type(c.input, c.pasted);
        field.focus(false);
        const std::string label = std::string(c.locale) + (c.pasted ? " pasted " : " typed ") + c.input;
        // The text is compared after the focus has left: unlike DecimalField, this item does not
        // regroup it.
        EXPECT_EQ(field.value(), c.input) << label;
        EXPECT_EQ(amount->value.get(), c.amount) << label;
        // The message is there exactly when the amount is none, so a note beside a readable amount
        // fails as well as a missing one.
        EXPECT_EQ(host.exists(byIdentifier("amount_filter_item_message")), !c.amount) << label;
        if (!c.amount) {
            EXPECT_TRUE(host.exists(byText(c.note))) << label;
        }
    }
    // This fixture has no TearDown, so the test puts the locale back itself.
    Locale::setCurrent(std::nullopt);
}

TEST_F(AmountFilterItemTest, AKeptTextReadsAgainOnceItIsAWholeNumber) {
    Locale::setCurrent(Locale("de_CH"));
    auto unreadable = std::make_shared<std::vector<bool>>();
    auto value = amount;
    TestHost host(AnyView(AmountFilterItem{
        .amount = fixtures::bindInput(value), .title = "From", .onUnreadableText = [unreadable](bool now) {
            unreadable->push_back(now);
        }}));
    auto field = host.find(byKind(ElementKind::textField));
    field.focus();
    field.type("12,5");
    EXPECT_TRUE(host.exists(byText(L10n::generic_amount_input_whole_only())));
    EXPECT_FALSE(amount->value.get());
    ASSERT_FALSE(unreadable->empty());
    EXPECT_TRUE(unreadable->back()) << "the screen hears that the text reads as no amount";
    // Removes ",5" from "12,5". The focus stays in the field, so note, callback and amount all
    // have to follow the edit itself and cannot wait for the end of editing.
    auto edited = field.edit(2, 4, "");
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->text, "12");
    EXPECT_FALSE(host.exists(byIdentifier("amount_filter_item_message")));
    EXPECT_FALSE(unreadable->back());
    EXPECT_EQ(amount->value.get(), std::optional<std::int64_t>(12));
    Locale::setCurrent(std::nullopt);
}

TEST_F(AmountFilterItemTest, TheKeyboardDoneButtonLeavesTheFieldAndSetsTheAmount) {
    // Of the tests in this fixture, this one alone puts the screen into a NavigationStack, as the
    // DecimalField screens do, and it is also the one that looks for the done button.
    TestHost host(NavigationStack(screen()));
    auto field = host.find(byKind(ElementKind::textField));
    field.focus();
    field.type("42");
    host.find(byText(L10n::menu_done_button_text())).interactiveAncestor().tap();
    EXPECT_EQ(amount->value.get(), std::optional<std::int64_t>(42));
    // The tap has to take the focus away too, besides leaving 42 as the amount.
    EXPECT_EQ(*field.element().attribute("focused"), "false");
}

TEST_F(AmountFilterItemTest, ShowsTheAmountWhenItAppears) {
    // The amount is set before the host exists, so the text can only come from the item reading
    // its binding as it appears.
    amount->value = 500;
    TestHost host(screen());
    EXPECT_EQ(host.find(byKind(ElementKind::textField)).value(), "500");
}

} // namespace
} // namespace hvk
