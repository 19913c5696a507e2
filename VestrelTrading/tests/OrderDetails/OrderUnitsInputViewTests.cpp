// The quantity block: which quantity the field edits and what follows it for each order kind,
// quantity kind and calculation type, the lower block of denomination, total and scheduled
// stock, new fields when the sell-all switch changes, the keystroke rules, the warning banner,
// and the one-line scheduled stock view; every security of the offline demo can be bought with
// what its field takes.
#include "OrderDetails/OrderDetailsViewTestSupport.h"
#include "VestrelCore/Extensions/NumberReading.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelTrading/Api/VeslApiTrading.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderScheduledStockView.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderUnitsInput.h"
#include "foundation/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace hvk::orderdetailstest {
namespace {

// Shows the quantity block and drives its text field. The helpers look the field up again on each
// call, because a change in the model can put a new field in place of the one found before.
struct ShownUnits : ShownOrderDetails {
    explicit ShownUnits(OrderKind kind = OrderKind::buy, TradingPositionData position = orderPosition())
        : ShownOrderDetails(TradingWizardOrderUnitsInput{}, kind, std::move(position)) {}

    // The identifier sits on a box around the control, so this takes the first text field found
    // inside it. It is empty when the box is missing or holds no text field, which the tests use
    // to check that no field is shown.
    std::optional<ElementRef> field() {
        return inside("trading_wizard_quantity_field", ElementKind::textField);
    }
    /// Types one character after the other, as a keyboard does; false when one was refused.
    bool typeKeys(const std::string& keys) {
        // Becomes false at the first refused key and stays false, whatever the later keys return.
        bool accepted = true;
        for (char key : keys) {
            // Looked up for each key, since the settling after the key before may have rendered
            // the block anew.
            const auto input = field();
            if (!input)
                throw std::runtime_error("no quantity field to type into");
            // The key is typed on the left of `&&`: with `accepted` first, one refused key would
            // stop the remaining keys from being typed at all.
            accepted = input->type(std::string(1, key)) && accepted;
            // The reactions to one key run out before the next is typed, so each key meets the
            // text and quantity that the one before left.
            settle();
        }
        return accepted;
    }
    // The text as it stands in the field, which can differ from the model's quantity. A missing
    // field gives "(no field)", so it cannot pass for an empty one.
    std::string fieldText() {
        const auto input = field();
        return input ? input->value() : "(no field)";
    }
};

TEST(OrderUnitsInputView, TheFieldEditsTheQuantityOfTheKindAndNamesItsCurrency) {
    // `inCurrency` is the switch the test sets; `editsAmount` says which of the two quantities
    // must then receive the typed number. `denomination` and `stock` say whether those rows of the
    // lower block are expected.
    struct Case {
        const char* name;
        OrderKind kind;
        CalculationType type;
        bool inCurrency;
        bool editsAmount;
        std::string after; // empty: no text after the field
        bool denomination, stock;
    };
    // The security is loaded in EUR for each row, so the text after the field tells two currencies
    // apart: an amount for a percent security names EUR, while the amounts of the quantity and
    // amount positions name CHF. Plain units name none.
    const std::vector<Case> cases{
        {"buy units", OrderKind::buy, CalculationType::QUANTITY, false, false, "", true, true},
        {"sell amount", OrderKind::sell, CalculationType::QUANTITY, true, true, "CHF", false, false},
        {"sell amount of a percent security", OrderKind::sell, CalculationType::PERCENT, true, true, "EUR",
         false, false},
        {"buy amount of an amount position", OrderKind::buy, CalculationType::AMOUNT, true, true, "CHF",
         false, true},
        {"buy nominal in percent", OrderKind::buy, CalculationType::PERCENT, false, false, "EUR", true, true},
        {"sell units", OrderKind::sell, CalculationType::QUANTITY, false, false, "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownUnits shown(c.kind, orderPosition(c.type));
        // Denomination 5 and total stock 40. The typed 12 is no multiple of 5, and the quantity is
        // still expected to be held as 12.
        shown.harness.loadAll(orderSecurity("[]", "5", "EUR"), "40");
        shown.model().valueInCurrencySelected = c.inCurrency;
        shown.settle();
        ASSERT_TRUE(shown.field());
        EXPECT_TRUE(shown.typeKeys("12"));
        // References to the model's two quantities, picked before they are read. For "sell
        // amount", `edited` is the equivalent amount and must be 12, while `other` is the units
        // quantity and must still be empty: typing into one never fills the other here.
        const auto& edited = c.editsAmount ? shown.model().equivalentAmount : shown.model().unitsQuantity;
        const auto& other = c.editsAmount ? shown.model().unitsQuantity : shown.model().equivalentAmount;
        EXPECT_EQ(edited.value(), dec("12"));
        EXPECT_EQ(other.value(), std::nullopt);
        if (c.after.empty())
            EXPECT_FALSE(shown.has("trading_wizard_quantity_currency"));
        else
            EXPECT_EQ(shown.text("trading_wizard_quantity_currency"), c.after);
        EXPECT_EQ(shown.has("trading_wizard_denomination"), c.denomination);
        EXPECT_EQ(shown.has("trading_wizard_total_stock"), c.stock);
        // The expected wording is taken from the model, so this checks that the visible label and
        // the field's accessibility label carry the same text, without fixing that text here.
        EXPECT_EQ(shown.text("trading_wizard_quantity_label"), shown.model().quantityLabelText());
        EXPECT_EQ(shown.field()->accessibilityLabel(), shown.model().quantityLabelText());
    }
}

TEST(OrderUnitsInputView, EverySecurityOfTheOfflineDemoIsBoughtWithTheQuantityItsFieldTakes) {
    // A buy started from the search takes its calculation type from the security's details: the
    // field must edit the quantity that the validation then counts, or the order never gets past it.
    const auto& bundle = VeslOfflineMocksTrading::tradingBundle();
    ASSERT_TRUE(bundle);
    const auto catalogue = tradingtest::decoded<SearchSecuritiesResponse>(
        bundle->contents("search_securities_response", "json").value_or(""));
    // With an empty catalogue the loop below would run zero times and the test would pass without
    // checking a security.
    ASSERT_FALSE(catalogue.results.empty());
    // Failures are collected and compared once at the end, so one run names each security that got
    // stuck, with its kind and the label its field had.
    std::vector<std::string> stuck;
    for (const auto& result : catalogue.results) {
        const auto details = tradingtest::decoded<SecurityDetailsResponse>(
            bundle->contents(VeslOfflineMocksTrading::securityDetailsFile(*bundle, result.id), "json")
                .value_or(""));
        // The same decoded details go into the position and into the answer the harness loads, so
        // the position and the loaded security agree.
        ShownUnits shown(OrderKind::buy, TradingPositionData("VST-0835-000100471501", std::nullopt, false,
                                                             details, std::nullopt, std::nullopt, true,
                                                             details.securityCurrencyId, {}, std::nullopt));
        shown.harness.loadAll(details);
        shown.settle();
        // A security is stuck when a key of "10" is refused, or when the keys are taken but the
        // model still counts the quantity as not entered, as it would if the field edited the
        // other quantity.
        if (!shown.typeKeys("10") || shown.model().tradeQuantityNotEntered.value())
            stuck.push_back(result.id + " " + details.kind.value_or("") + " (" +
                            shown.model().quantityLabelText() + ")");
    }
    EXPECT_EQ(stuck, std::vector<std::string>{});
}

TEST(OrderUnitsInputView, PercentPositionsShowDenominationAndStockAsAmountsInTheSecurityCurrency) {
    ShownUnits percent(OrderKind::buy, orderPosition(CalculationType::PERCENT));
    percent.harness.loadAll(orderSecurity("[]", "1000", "EUR"), "25000");
    // Looks for the currency alone, so the check does not depend on how the amount is grouped or
    // rounded.
    EXPECT_NE(percent.text("trading_wizard_denomination_value").find("EUR"), std::string::npos);
    EXPECT_NE(percent.text("trading_wizard_total_stock_value").find("EUR"), std::string::npos);

    // The same denomination and stock under the default position: the numbers appear without a
    // currency, so the comparison can be exact.
    ShownUnits units;
    units.harness.loadAll(orderSecurity("[]", "1000", "EUR"), "25000");
    EXPECT_EQ(units.text("trading_wizard_denomination_value"), "1000") << "plain, no grouping";
    EXPECT_EQ(units.text("trading_wizard_total_stock_value"), "25000");

    // Set after the count of 25000 has been loaded and shown, so the dash must come from the flag
    // and not from a missing count.
    units.model().showStockErrorBanner = true;
    units.settle();
    EXPECT_EQ(units.text("trading_wizard_total_stock_value"), "-") << "even with a count held";
}

TEST(OrderUnitsInputView, WithoutSecurityDetailsThereIsNoFieldAndNoDenomination) {
    ShownUnits percent(OrderKind::buy, orderPosition(CalculationType::PERCENT));
    // Answers the places and nothing else, so the view model has no security details. The label
    // must still be there, while the field, the denomination and the currency wait for the
    // details.
    percent.harness.answerPlaces({orderPlace("TP-SIX", {.isDefault = true})});
    percent.settle();
    EXPECT_FALSE(percent.field());
    EXPECT_FALSE(percent.has("trading_wizard_denomination"));
    EXPECT_TRUE(percent.has("trading_wizard_quantity_label"));
    EXPECT_FALSE(percent.has("trading_wizard_quantity_currency"))
        << "no details, no security currency to show";
}

TEST(OrderUnitsInputView, TheSellAllSwitchMakesANewFieldWithTheWholePosition) {
    // Grouping follows the current locale.
    struct EnglishLocale {
        // The locale is global to the process. The destructor resets it even when the test leaves
        // early, and as this object is declared before the shown view, it outlives the view and
        // covers its whole life.
        EnglishLocale() { Locale::setCurrent(Locale("en_US")); }
        ~EnglishLocale() { Locale::setCurrent(std::nullopt); }
    } english;
    ShownUnits shown(OrderKind::sell);
    shown.harness.loadAll(orderSecurity(), "1250000");
    // Gives the field a text of its own first, so the next step shows that the old "7" is replaced
    // and not kept.
    EXPECT_TRUE(shown.typeKeys("7"));
    EXPECT_EQ(shown.fieldText(), "7");

    // The test sets only the switch; the quantity of 1250000 checked below is filled in by the
    // view model from the loaded stock.
    shown.model().sellAllUnits = true;
    shown.settle();
    EXPECT_EQ(shown.model().unitsQuantity.value(), dec("1250000"));
    EXPECT_EQ(shown.fieldText(), "1,250,000") << "a new field with the whole position, grouped";

    // Both values change before one settle, so the new field starts from the emptied quantity and
    // not from the whole position that was there before.
    shown.model().sellAllUnits = false;
    shown.model().unitsQuantity = std::nullopt;
    shown.settle();
    EXPECT_EQ(shown.fieldText(), "") << "another new field, from the emptied quantity";
}

// A key that breaks a rule of the quantity stays as typed with no quantity behind it, so the keys
// after it never make another quantity; taken back, the quantity is read again.
TEST(OrderUnitsInputView, KeystrokesFollowTheAllowedDecimalPlacesAndTheDigitLimit) {
    {
        ShownUnits shown;
        shown.harness.loadAll();
        // The expectations below hold only for whole units, so the test stops here if the loaded
        // security allows fractions.
        ASSERT_EQ(shown.model().quantityAllowedDecimalPlaces(), 0);
        EXPECT_TRUE(shown.typeKeys("3"));
        // The keys are accepted although they break the rule. What changes is the quantity: it
        // goes from 3 to none, with "3.5" left in the field.
        EXPECT_TRUE(shown.typeKeys(".5"));
        EXPECT_EQ(shown.fieldText(), "3.5") << "whole units only: kept, never 35";
        EXPECT_EQ(shown.model().unitsQuantity.value(), std::nullopt);
        shown.field()->clear();
        shown.settle();
        // The two empty-looking states differ: 0 means the field was emptied, no value means its
        // text could not be read as an allowed quantity.
        EXPECT_EQ(shown.model().unitsQuantity.value(), dec("0")) << "an emptied field writes 0";
        EXPECT_TRUE(shown.typeKeys("007"));
        EXPECT_EQ(shown.model().unitsQuantity.value(), dec("7")) << "leading zeros change no number";
        shown.field()->clear();
        shown.settle();
        // Exactly the limit: 14 digits still give a quantity. The fifteenth key below is taken
        // into the text, and the quantity is dropped instead of keeping the first 14 digits.
        EXPECT_TRUE(shown.typeKeys("12345678901234"));
        EXPECT_EQ(shown.model().unitsQuantity.value(), dec("12345678901234"));
        EXPECT_TRUE(shown.typeKeys("5"));
        EXPECT_EQ(shown.fieldText(), "123456789012345");
        EXPECT_EQ(shown.model().unitsQuantity.value(), std::nullopt) << "14 digits at most";
    }
    {
        ShownUnits shown(OrderKind::buy);
        shown.harness.loadAll();
        // Switches to the equivalent amount, which allows two decimal places where units allow
        // none, so the same keys now meet other rules.
        shown.model().valueInCurrencySelected = true;
        shown.settle();
        ASSERT_EQ(shown.model().quantityAllowedDecimalPlaces(), 2);
        shown.typeKeys(".");
        EXPECT_EQ(shown.model().equivalentAmount.value(), std::nullopt) << "no separator first";
        shown.field()->clear();
        shown.settle();
        EXPECT_TRUE(shown.typeKeys("0.25"));
        EXPECT_EQ(shown.model().equivalentAmount.value(), dec("0.25"));
        // The third fraction digit leaves no amount at all: 0.259 is neither cut to 0.25 nor
        // rounded to 0.26.
        EXPECT_TRUE(shown.typeKeys("9"));
        EXPECT_EQ(shown.fieldText(), "0.259");
        EXPECT_EQ(shown.model().equivalentAmount.value(), std::nullopt) << "a third fraction digit";
    }
}

// What people type or paste for a quantity: the ways of writing a thousand all give 1000, and a
// text that is no quantity stays as it was put in, under the invalid quantity banner, with no
// quantity for the order (never the 5 of "-5" or the 13 of "1e3"), until it is corrected. The
// banner then says why, as every number field does, not that the quantity breaks its rules.
TEST(OrderUnitsInputView, AQuantityIsReadAsWrittenOrKeptAsTypedUnderTheBanner) {
    // `quantity` chooses the path through the loop: a row with one expects a value and no general
    // banner, a row without one expects kept text and a reason. Each row without a quantity must
    // name a `problem`, because the loop dereferences it.
    struct Case {
        const char* name;
        std::string input;
        bool pasted;
        const char* quantity;                 // none: no quantity, the text is kept
        std::optional<NumberProblem> problem; // what the banner says then
    };
    const std::vector<Case> cases{
        {"ten typed", "10", false, "10", std::nullopt},
        {"apostrophe grouping typed", "1'000", false, "1000", std::nullopt},
        {"blank grouping typed", "1 000", false, "1000", std::nullopt},
        {"apostrophe grouping pasted", "1'000", true, "1000", std::nullopt},
        {"blank grouping pasted", "1 000", true, "1000", std::nullopt},
        {"a minus typed", "-5", false, nullptr, NumberProblem::sign},
        {"an exponent typed", "1e3", false, nullptr, NumberProblem::exponent},
        {"a letter after the digits typed", "12a", false, nullptr, NumberProblem::notDigits},
        {"an exponent pasted", "1e3", true, nullptr, NumberProblem::exponent},
        {"a plus sign pasted", "+10", true, nullptr, NumberProblem::sign},
        {"decimals pasted into whole units", "1.5", true, nullptr, NumberProblem::wholeOnly},
        {"a decimal point typed into whole units", "1.5", false, nullptr, NumberProblem::wholeOnly},
        {"a grouping out of place pasted", "1'00", true, nullptr, NumberProblem::separator},
        {"fifteen digits pasted", "123456789012345", true, nullptr, NumberProblem::tooManyDigits},
    };
    // Searches the text of the whole block, since the banner is drawn around the field as part of
    // it.
    const auto showing = [](ShownUnits& shown, const std::string& message) {
        return shown.text("trading_wizard_units_input").find(message) != std::string::npos;
    };
    // True for the general invalid quantity text alone; a banner that gives a specific reason does
    // not count.
    const auto bannered = [&](ShownUnits& shown) {
        return showing(shown, L10n::trading_wizard_stock_quantity_invalid());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownUnits shown;
        shown.harness.loadAll();
        ASSERT_EQ(shown.model().quantityAllowedDecimalPlaces(), 0);
        // A paste puts the whole text in at once, while typing passes through each shorter text:
        // "1e3" is first "1", then "1e". Both ways must end in the same state. A paste must be
        // accepted even when its text is no quantity.
        if (c.pasted)
            EXPECT_TRUE(shown.field()->paste(c.input));
        else
            shown.typeKeys(c.input);
        shown.settle();
        if (c.quantity) {
            EXPECT_EQ(shown.model().unitsQuantity.value(), dec(c.quantity));
            EXPECT_FALSE(bannered(shown));
            continue;
        }
        EXPECT_EQ(shown.fieldText(), c.input) << "the text stays as it was put in";
        EXPECT_EQ(shown.model().unitsQuantity.value(), std::nullopt) << "no quantity of another value";
        // The model holds the reason next to the missing quantity, and the banner's message below
        // is derived from that same reason.
        EXPECT_EQ(shown.model().quantityTextProblem.value(), c.problem);
        EXPECT_TRUE(showing(shown, numberProblemMessage(*c.problem, 0)))
            << shown.text("trading_wizard_units_input");
        EXPECT_FALSE(bannered(shown)) << "the general text is for a quantity that was read";
        // Leaving the field keeps the text too.
        shown.field()->focus(false);
        shown.settle();
        EXPECT_EQ(shown.fieldText(), c.input);
        shown.field()->focus();
        // Corrected, it is read again and the banner goes.
        shown.field()->clear();
        shown.settle();
        // Clearing alone removes the problem, before a new digit is typed.
        EXPECT_FALSE(shown.model().quantityTextProblem.value());
        EXPECT_TRUE(shown.typeKeys("20"));
        EXPECT_EQ(shown.fieldText(), "20");
        EXPECT_EQ(shown.model().unitsQuantity.value(), dec("20"));
        EXPECT_FALSE(bannered(shown));
    }
    {
        SCOPED_TRACE("a quantity flagged by its rules, then a text that is none");
        ShownUnits shown;
        shown.harness.loadAll();
        // "0" can be read as a quantity but is flagged by the rules, so the general banner shows
        // first.
        shown.typeKeys("0");
        ASSERT_TRUE(shown.model().showInvalidAmountBanner.value());
        EXPECT_TRUE(bannered(shown));
        // Inserts the minus in front of the existing text, replacing nothing: "0" becomes "-0",
        // which can no longer be read. The flag from the rules is still set at that point, so two
        // reasons compete for one banner, and the one from the text must win.
        ASSERT_TRUE(shown.field()->edit(0, 0, "-"));
        shown.settle();
        EXPECT_EQ(shown.fieldText(), "-0");
        EXPECT_TRUE(shown.model().showInvalidAmountBanner.value())
            << "the rules' flag is kept without a quantity";
        EXPECT_TRUE(showing(shown, L10n::generic_amount_input_sign()))
            << "the text's reason is what holds now";
        EXPECT_FALSE(bannered(shown));
    }
    {
        SCOPED_TRACE("the sign taken out of the kept text");
        ShownUnits shown;
        shown.harness.loadAll();
        shown.typeKeys("-5");
        // Removes the first character, so "-5" becomes "5". The result carries the text and caret
        // after the edit; the caret is expected at 0, where the sign was, and not at the end of
        // the text.
        const auto edited = shown.field()->edit(0, 1, "");
        shown.settle();
        ASSERT_TRUE(edited);
        EXPECT_EQ(edited->text, "5");
        EXPECT_EQ(edited->caret, 0u);
        // Here 5 is right, because the sign was taken out by an edit and the remaining text is
        // read anew.
        EXPECT_EQ(shown.model().unitsQuantity.value(), dec("5"));
        EXPECT_FALSE(shown.model().quantityTextProblem.value());
        EXPECT_FALSE(bannered(shown));
    }
    {
        SCOPED_TRACE("an amount field keeps such a text the same way");
        ShownUnits shown(OrderKind::buy);
        shown.harness.loadAll();
        shown.model().valueInCurrencySelected = true;
        shown.settle();
        // One fraction digit is within the two an amount allows, so the sign is the sole reason
        // for the message expected below.
        shown.typeKeys("-12.5");
        EXPECT_EQ(shown.fieldText(), "-12.5");
        EXPECT_EQ(shown.model().equivalentAmount.value(), std::nullopt);
        EXPECT_TRUE(showing(shown, L10n::generic_amount_input_sign()));
        // Going back to units makes a new field for the other quantity. The kept text and its
        // problem belonged to the amount field and must not carry over; nothing was typed as
        // units, so the new field is empty.
        shown.model().valueInCurrencySelected = false;
        shown.settle();
        EXPECT_FALSE(shown.model().quantityTextProblem.value()) << "a new field starts readable";
        EXPECT_EQ(shown.fieldText(), "");
    }
}

TEST(OrderUnitsInputView, TheBannerShowsOnlyWhileTheQuantityIsFlagged) {
    struct Case {
        const char* name;
        bool invalid, notMultiple;
        std::string title; // empty: no banner
    };
    const std::vector<Case> cases{
        {"valid", false, false, ""},
        {"invalid", true, false, L10n::trading_wizard_stock_quantity_invalid()},
        {"not a multiple", false, true,
         L10n::trading_wizard_stock_quantity_multiple_of_denomination_invalid()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownUnits shown;
        shown.harness.loadAll();
        // The flags are set directly, without typing, so the test covers how the view shows them
        // and not how the view model arrives at them.
        shown.model().showInvalidAmountBanner = c.invalid;
        shown.model().isQuantityMultipleDenominationWarning = c.notMultiple;
        shown.settle();
        const auto block = shown.text("trading_wizard_units_input");
        // Each row checks both titles: the expected one must be found and the other must be
        // missing. For "invalid" the first comparison is true on both sides and the second false
        // on both; for "valid" neither title may appear.
        for (const auto& title : {L10n::trading_wizard_stock_quantity_invalid(),
                                  L10n::trading_wizard_stock_quantity_multiple_of_denomination_invalid()})
            EXPECT_EQ(block.find(title) != std::string::npos, title == c.title) << block;
        EXPECT_TRUE(shown.field()) << "the field stays inside the banner";
    }
}

TEST(OrderUnitsInputView, ATapOnTheBlockSetsTheInputFocusAndANewFieldTakesIt) {
    ShownUnits shown;
    shown.harness.loadAll();
    // Starts from an unfocused state, so the true value checked at the end can be credited to the
    // tap.
    shown.model().inputFocused = false;
    shown.settle();
    // The tap goes to the interactive element around the label, not to the field, which shows that
    // touching the block beside the field is enough.
    shown.host->find(byIdentifier("trading_wizard_quantity_label")).interactiveAncestor().tap(Point{1, 1});
    shown.settle();
    EXPECT_TRUE(shown.model().inputFocused.value());
}

TEST(OrderScheduledStockView, ShowsTheScheduledCountWithItsSignOrAsAnAmount) {
    // A positive count gets a plus and a blank; a negative one keeps its own minus behind a
    // leading blank. The decimals stay as given: 0.50 is not shortened to 0.5.
    EXPECT_EQ(scheduledStockCountText(dec("12")), "+ 12");
    EXPECT_EQ(scheduledStockCountText(dec("-3")), " -3");
    EXPECT_EQ(scheduledStockCountText(dec("0.50")), "+ 0.50");

    struct Case {
        const char* name;
        CalculationType type;
        const char* count;
        std::string shown; // empty: no row
    };
    // A count of zero shows no row, for units and for a nominal alike. An amount position writes
    // its count with the sign, as units do.
    const std::vector<Case> cases{
        {"none of units", CalculationType::QUANTITY, "0", ""},
        {"none of a nominal", CalculationType::PERCENT, "0", ""},
        {"units", CalculationType::QUANTITY, "12", "+ 12"},
        {"an amount position", CalculationType::AMOUNT, "-3", " -3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownOrderDetails shown(TradingWizardOrderScheduledStockView{}, OrderKind::sell,
                                orderPosition(c.type));
        shown.harness.loadAll();
        // Set after the load, so the row is judged by this count.
        shown.model().scheduledStockCount = dec(c.count);
        shown.settle();
        EXPECT_EQ(shown.has("trading_wizard_scheduled_stock"), !c.shown.empty());
        if (!c.shown.empty()) {
            EXPECT_EQ(shown.text("trading_wizard_scheduled_stock_value"), c.shown);
            EXPECT_TRUE(shown.shows(L10n::trading_wizard_scheduled_stock_text()));
        }
    }
    // A nominal is written as an amount in the security's currency, without the plus sign that a
    // positive count of units gets.
    ShownOrderDetails nominal(TradingWizardOrderScheduledStockView{}, OrderKind::sell,
                              orderPosition(CalculationType::PERCENT));
    nominal.harness.loadAll(orderSecurity("[]", "", "EUR"));
    nominal.model().scheduledStockCount = dec("5000");
    nominal.settle();
    EXPECT_NE(nominal.text("trading_wizard_scheduled_stock_value").find("EUR"), std::string::npos)
        << nominal.text("trading_wizard_scheduled_stock_value");
    EXPECT_EQ(nominal.text("trading_wizard_scheduled_stock_value").find('+'), std::string::npos);

    ShownOrderDetails withoutDetails(TradingWizardOrderScheduledStockView{}, OrderKind::sell,
                                     orderPosition(CalculationType::PERCENT));
    // Nothing is loaded here, so the count is present while the security's currency is unknown.
    withoutDetails.model().scheduledStockCount = dec("5000");
    withoutDetails.settle();
    const auto amount = withoutDetails.text("trading_wizard_scheduled_stock_value");
    // Looks for the leading digit alone, which holds however 5000 is grouped. The number must
    // still appear, and CHF must not step in for the unknown currency.
    EXPECT_NE(amount.find("5"), std::string::npos) << amount;
    EXPECT_EQ(amount.find("CHF"), std::string::npos)
        << "no security currency without the details: " << amount;
}

} // namespace
} // namespace hvk::orderdetailstest
