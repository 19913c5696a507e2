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

Decimal number(const char* text) {
    return Decimal::parse(text).value();
}

class DecimalFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Locale::setCurrent(Locale("en_US"));
        fixtures::ensureFontProvider();
    }
    void TearDown() override { Locale::setCurrent(std::nullopt); }

    /// A field over `amount` that records every amount written to the binding.
    AnyView screen(DecimalField field) {
        auto written = this->written;
        auto value = amount;
        field.amount = Binding<std::optional<Decimal>>([value] { return value->value.get(); },
                                                       [value, written](std::optional<Decimal> a) {
                                                           written->push_back(a);
                                                           value->value = a;
                                                       });
        return NavigationStack(AnyView(field).accessibilityIdentifier("amount"));
    }
    static DecimalField trading(int maxNumberOfDigits) {
        return DecimalField{.amount = {}, .minimumDecimalPlaces = 0, .maximumDecimalPlaces = 5,
                            .maxNumberOfDigits = maxNumberOfDigits};
    }

    std::shared_ptr<fixtures::InputValue<std::optional<Decimal>>> amount =
        fixtures::makeInputValue(std::optional<Decimal>());
    std::shared_ptr<std::vector<std::optional<Decimal>>> written = std::make_shared<std::vector<std::optional<Decimal>>>();
};

struct FieldEdit {
    std::size_t start, end;
    std::string replacement;
    bool pasted;
    std::optional<std::string> text; // none: refused
    std::size_t caret;
    const char* amount;              // committed afterwards
};
struct FieldCase {
    std::string name;
    DecimalField field;
    std::vector<FieldEdit> edits;
};

TEST_F(DecimalFieldTest, KeystrokesKeepTextCaretAndCommittedAmountExact) {
    const std::vector<FieldCase> cases = {
        {"typed in the middle", trading(0),
         {{0, 0, "1", false, "1", 1, "1"},
          {1, 1, "2", false, "12", 2, "12"},
          {2, 2, "4", false, "124", 3, "124"},
          {2, 2, "3", false, "1234", 3, "1234"},
          {1, 1, ".", false, "1.234", 2, "1.234"},
          {5, 5, "5", false, "1.2345", 6, "1.2345"},
          {6, 6, "6", false, "1.23456", 7, "1.23456"},
          {7, 7, "7", false, std::nullopt, 0, "1.23456"}, // a sixth decimal
          {3, 3, "9", false, std::nullopt, 0, "1.23456"}}},
        {"deleted in the middle", trading(0),
         {{0, 0, "98765.4", true, "98765.4", 7, "98765.4"},
          {2, 3, "", false, "9865.4", 2, "9865.4"},
          {4, 5, "", false, "98654", 4, "98654"},
          {0, 1, "", false, "8654", 0, "8654"}}},
        {"pasted over a selection", trading(0),
         {{0, 0, "1000", true, "1000", 4, "1000"},
          // A comma between an incomplete group is no grouping yet: nothing is ordered.
          {1, 3, "2,5", true, "12,50", 4, "0"},
          {5, 5, "0", false, "12,500", 6, "12500"},
          {0, 6, "abc", true, std::nullopt, 0, "12500"}}},
        {"a pasted currency code and blanks", trading(0),
         {{0, 0, " CHF 1,234.5 ", true, "1,234.5", 7, "1234.5"},
          {7, 7, "x", false, std::nullopt, 0, "1234.5"},
          {7, 7, "6", false, "1,234.56", 8, "1234.56"}}},
        {"thirteen digits, the fourteenth at the end", trading(13),
         {{0, 0, "1234567890123", true, "1234567890123", 13, "1234567890123"},
          {13, 13, "4", false, std::nullopt, 0, "1234567890123"}}},
        {"thirteen digits, the fourteenth in the middle", trading(13),
         {{0, 0, "1234567890123", true, "1234567890123", 13, "1234567890123"},
          {5, 5, "9", false, std::nullopt, 0, "1234567890123"},
          {10, 10, ".", false, "1234567890.123", 11, "1234567890.123"}}},
        {"no digit limit", trading(0),
         {{0, 0, "12345678901234567", true, "12345678901234567", 17, "12345678901234567"}}},
        {"five digits with two decimals", DecimalField{.amount = {}, .minimumDecimalPlaces = 2,
                                                       .maximumDecimalPlaces = 2, .maxNumberOfDigits = 5},
         {{0, 0, "123.45", true, "123.45", 6, "123.45"},
          {6, 6, "6", false, std::nullopt, 0, "123.45"},
          {0, 0, "9", false, std::nullopt, 0, "123.45"},
          {5, 6, "", false, "123.4", 5, "123.4"}}},
        {"a paste beyond three digits", DecimalField{.amount = {}, .minimumDecimalPlaces = 2,
                                                     .maximumDecimalPlaces = 2, .maxNumberOfDigits = 3},
         {{0, 0, "1.234", true, std::nullopt, 0, nullptr}}},
    };
    for (const auto& c : cases) {
        amount->value = std::nullopt;
        written->clear();
        TestHost host(screen(c.field));
        auto field = host.find(byKind(ElementKind::textField));
        field.focus();
        for (const auto& e : c.edits) {
            const std::string before = field.value();
            auto result = field.edit(e.start, e.end, e.replacement, e.pasted);
            ASSERT_EQ(result.has_value(), e.text.has_value()) << c.name << ": " << e.replacement << " at " << e.start;
            if (result) {
                EXPECT_EQ(result->text, *e.text) << c.name;
                EXPECT_EQ(result->caret, e.caret) << c.name << ": " << e.replacement;
            }
            EXPECT_EQ(field.value(), e.text.value_or(before)) << c.name;
            if (e.amount) {
                ASSERT_TRUE(amount->value.get()) << c.name;
                EXPECT_EQ(*amount->value.get(), number(e.amount)) << c.name << ": " << e.replacement;
            } else {
                EXPECT_FALSE(amount->value.get()) << c.name;
            }
        }
        // No keystroke ever wrote an amount beyond the digit limit.
        if (c.field.maxNumberOfDigits > 0) {
            for (const auto& a : *written) {
                if (a) {
                    EXPECT_LE(decimalDigitCount(a->description()), static_cast<std::size_t>(c.field.maxNumberOfDigits))
                        << c.name;
                }
            }
        }
    }
}

TEST_F(DecimalFieldTest, EndingTheEditGroupsTheTextAndKeepsTheAmount) {
    auto events = std::make_shared<std::vector<std::string>>();
    DecimalField decimal = trading(0);
    decimal.onEditingChanged = [events](bool editing) { events->push_back(editing ? "begin" : "end"); };
    decimal.onCommit = [events] { events->push_back("commit"); };
    TestHost host(screen(decimal));
    auto field = host.find(byKind(ElementKind::textField));
    field.focus();
    ASSERT_TRUE(field.type("12345.678"));
    field.submit();
    field.focus(false);
    EXPECT_EQ(field.value(), "12,345.678");
    EXPECT_EQ(*amount->value.get(), number("12345.678"));
    EXPECT_EQ(*events, (std::vector<std::string>{"begin", "commit", "end"}));

    field.focus();
    EXPECT_EQ(field.value(), "12,345.678") << "editing starts from the text as it is";
    ASSERT_TRUE(field.edit(10, 10, "9").has_value());
    EXPECT_EQ(*amount->value.get(), number("12345.6789"));
}

TEST_F(DecimalFieldTest, CreatedWithAnAmountShowsItFormattedAndCommitsWhatItShows) {
    amount->value = number("1234567.125");
    TestHost host(screen(DecimalField::withDecimalPlaces({}, 2, std::nullopt, std::nullopt, 0, nullptr, nullptr,
                                                         KeyboardType::decimalPad, Color::clear, true)));
    EXPECT_EQ(host.find(byKind(ElementKind::textField)).value(), "1,234,567.12");
    EXPECT_EQ(*amount->value.get(), number("1234567.12")) << "the binding holds the shown amount";

    amount->value = number("5");
    host.runUntilIdle();
    EXPECT_EQ(host.find(byKind(ElementKind::textField)).value(), "1,234,567.12")
        << "the field does not read the binding again";
}

TEST_F(DecimalFieldTest, WithoutTextValueTheFieldIsEmptyUntilFocused) {
    DecimalField decimal = trading(0);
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
    EXPECT_FALSE(host.exists(byText(L10n::menu_done_button_text())));
    auto field = host.find(byKind(ElementKind::textField));
    field.focus();
    ASSERT_TRUE(field.type("1000"));
    host.find(byText(L10n::menu_done_button_text())).interactiveAncestor().tap();
    EXPECT_EQ(*events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(field.value(), "1,000");
    EXPECT_EQ(*field.element().attribute("focused"), "false");
    EXPECT_FALSE(host.exists(byText(L10n::menu_done_button_text())));

    field.focus();
    EXPECT_TRUE(host.exists(byText(L10n::menu_done_button_text())));
    field.focus(false);
    EXPECT_FALSE(host.exists(byText(L10n::menu_done_button_text()))) << "leaving the field takes the button away";
}

class AmountFilterItemTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::ensureFontProvider(); }
    AnyView screen() {
        auto value = amount;
        return AnyView(AmountFilterItem{.amount = fixtures::bindInput(value), .title = "From", .currency = std::nullopt});
    }
    std::shared_ptr<fixtures::InputValue<std::optional<std::int64_t>>> amount =
        fixtures::makeInputValue(std::optional<std::int64_t>());
};

TEST_F(AmountFilterItemTest, KeepsDigitsAndSetsTheAmountWhenLeft) {
    TestHost host(screen());
    EXPECT_TRUE(host.exists(byText("From")));
    auto field = host.find(byKind(ElementKind::textField));
    EXPECT_EQ(field.element().extras().placeholder, "0");
    EXPECT_EQ(field.element().textAlignment, TextAlignment::trailing);
    EXPECT_EQ(field.value(), "");
    field.focus();
    field.type("1a2");
    EXPECT_EQ(field.value(), "12");
    EXPECT_FALSE(amount->value.get()) << "nothing is written while editing";
    field.focus(false);
    EXPECT_EQ(amount->value.get(), std::optional<std::int64_t>(12));

    field.focus();
    auto pasted = field.edit(2, 2, "'345", true);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->text, "12345");
    EXPECT_EQ(pasted->caret, 5u) << "behind the pasted digits";
    field.clear();
    field.focus(false);
    EXPECT_FALSE(amount->value.get()) << "empty: no filter";

    field.focus();
    field.paste(std::string(25, '9'));
    field.focus(false);
    EXPECT_FALSE(amount->value.get()) << "too large a number";
}

// Typed key by key or pasted as people of each region write amounts, then the field left: the
// amount is the number written, or none with the text kept under the note.
TEST_F(AmountFilterItemTest, RegionalAmountsGiveTheNumberWrittenOrNone) {
    struct Case {
        const char* locale;
        std::string input;
        bool pasted;
        std::string shown;                  // the field's text once the field is left
        std::optional<std::int64_t> amount; // none: no filter, and the note shows
    };
    const std::string narrowBlank = "\u202F";
    const std::vector<Case> cases = {
        {"de_CH", "1'000", true, "1000", 1000},
        {"de_CH", "1'000", false, "1000", 1000},
        {"de_CH", "1\u2019000", true, "1000", 1000},
        {"de_CH", "1 000", true, "1000", 1000},
        {"de_CH", "1" + narrowBlank + "000", true, "1000", 1000},
        {"de_CH", "CHF 1'000", true, "1000", 1000},
        {"de_CH", "1'000,50", true, "1'000,50", std::nullopt},
        {"de_CH", "1'000,50", false, "1000,50", std::nullopt},
        {"de_CH", "1.000", true, "1.000", std::nullopt},
        {"de_CH", "12,5", false, "12,5", std::nullopt},
        {"de_CH", "12.5", false, "12.5", std::nullopt},
        {"de_CH", "1'000.\u2013", true, "1'000.\u2013", std::nullopt},
        {"de_CH", "10'00", true, "10'00", std::nullopt},
        {"de_CH", "-5", true, "-5", std::nullopt},
        {"en_CH", "1'000", true, "1000", 1000},
        {"en_CH", "1'000,50", true, "1'000,50", std::nullopt},
        {"en_CH", "1'000.50", true, "1'000.50", std::nullopt},
        {"en_US", "1,000", true, "1000", 1000},
        {"en_US", "1,000", false, "1000", 1000},
        {"en_US", "1'000", true, "1000", 1000},
        {"en_US", "1,000.50", true, "1,000.50", std::nullopt},
        {"en_US", "1,5", false, "1,5", std::nullopt},
        {"de_DE", "1.000", true, "1000", 1000},
        {"de_DE", "1.000,50", true, "1.000,50", std::nullopt},
    };
    for (const auto& c : cases) {
        Locale::setCurrent(Locale(c.locale));
        amount->value = std::nullopt;
        TestHost host(screen());
        auto field = host.find(byKind(ElementKind::textField));
        field.focus();
        field.type(c.input, c.pasted);
        field.focus(false);
        const std::string label = std::string(c.locale) + (c.pasted ? " pasted " : " typed ") + c.input;
        EXPECT_EQ(field.value(), c.shown) << label;
        EXPECT_EQ(amount->value.get(), c.amount) << label;
        EXPECT_EQ(host.exists(byText(L10n::documents_filter_invalid_amount_input_text())), !c.amount) << label;
    }
    Locale::setCurrent(std::nullopt);
}

TEST_F(AmountFilterItemTest, AKeptTextReadsAgainOnceItIsAWholeNumber) {
    Locale::setCurrent(Locale("de_CH"));
    TestHost host(screen());
    auto field = host.find(byKind(ElementKind::textField));
    field.focus();
    field.type("12,5");
    EXPECT_TRUE(host.exists(byText(L10n::documents_filter_invalid_amount_input_text())));
    auto edited = field.edit(2, 4, "");
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->text, "12");
    EXPECT_FALSE(host.exists(byText(L10n::documents_filter_invalid_amount_input_text())));
    field.type("a");
    EXPECT_EQ(field.value(), "12") << "a letter typed drops out";
    field.focus(false);
    EXPECT_EQ(amount->value.get(), std::optional<std::int64_t>(12));
    Locale::setCurrent(std::nullopt);
}

TEST_F(AmountFilterItemTest, TheKeyboardDoneButtonLeavesTheFieldAndSetsTheAmount) {
    TestHost host(NavigationStack(screen()));
    auto field = host.find(byKind(ElementKind::textField));
    field.focus();
    field.type("42");
    host.find(byText(L10n::menu_done_button_text())).interactiveAncestor().tap();
    EXPECT_EQ(amount->value.get(), std::optional<std::int64_t>(42));
    EXPECT_EQ(*field.element().attribute("focused"), "false");
}

TEST_F(AmountFilterItemTest, ShowsTheAmountWhenItAppears) {
    amount->value = 500;
    TestHost host(screen());
    EXPECT_EQ(host.find(byKind(ElementKind::textField)).value(), "500");
}

} // namespace
} // namespace hvk
