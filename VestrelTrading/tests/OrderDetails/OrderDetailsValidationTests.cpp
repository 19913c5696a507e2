// The rules of the order details: the limit rule and the order of two limits, the units bound of a
// sale, the decimals the denomination allows and its multiple (exact, whatever a double would
// say), the amount rule, which quantity counts, and the text of a quantity error.
#include "OrderDetails/OrderDetailsTestSupport.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

namespace hvk::orderdetailstest {
namespace {

using H = OrderDetailsHarness;

// A limit is valid when it is above 0, at most 999999.99999 and has no more than five decimals.
// 0.000001 lies within the range and fails on its six decimals alone.
TEST(OrderDetailsValidation, ALimitMustBeAboveZeroAtMostTheMaximumAndHaveAtMostFiveDecimals) {
    H h;
    h.answerLimits({orderLimit("LT-LIMIT", true, false), orderLimit("LT-STOP", false, true)});
    const std::vector<std::pair<const char*, bool>> cases{
        {"0", false},      {"-1", false},       {"999999.99999", true},   {"1000000", false},
        {"0.00001", true}, {"0.000001", false}, {"999999.999991", false}, {"12.5", true}};
    for (const auto& [limit, valid] : cases) {
        // One model serves all the cases, so the type is put back first; the rate assigned next
        // then decides the banner.
        h.model->selectedRateLimit = orderLimit("LT-LIMIT", true, false);
        h.model->rateLimitInput = dec(limit);
        EXPECT_EQ(h.model->showInvalidRateLimitBanner.value(), !valid) << "rate " << limit;
        // The rate just entered stays in place, for example -1. The banner goes only because
        // assigning the type checks again and this type takes no rate limit.
        h.model->selectedRateLimit = orderLimit("LT-STOP", false, true);
        EXPECT_FALSE(h.model->showInvalidRateLimitBanner.value()) << "a limit the type does not take";
        h.model->triggerLimitInput = dec(limit);
        EXPECT_EQ(h.model->showInvalidTriggerLimitBanner.value(), !valid) << "trigger " << limit;
        // Emptying the input clears its finding, unlike an emptied amount, which keeps it.
        h.model->triggerLimitInput = std::nullopt;
        EXPECT_FALSE(h.model->showInvalidTriggerLimitBanner.value()) << "an absent limit is no error";
    }
}

// For a buy the trigger must lie below the rate, for a sale above it; equal limits are wrong for
// both. So 9/10 passes as a buy and fails as a sale.
TEST(OrderDetailsValidation, TwoLimitsMustBeInTheOrderOfTheOrderKindOnceBothAreValid) {
    struct Case {
        OrderKind kind;
        const char *trigger, *rate;
        // The first flag is about the order of the two limits, the second about the trigger taken
        // alone. One model does not show both here: a trigger of 1000000 is over the maximum, so
        // the order is not judged.
        bool orderBanner, triggerBanner;
    };
    const std::vector<Case> cases{
        {OrderKind::buy, "10", "10", true, false},      {OrderKind::buy, "9", "10", false, false},
        {OrderKind::buy, "11", "10", true, false},      {OrderKind::sell, "10", "9", false, false},
        {OrderKind::sell, "9", "10", true, false},      {OrderKind::sell, "10", "10", true, false},
        {OrderKind::buy, "1000000", "10", false, true}, // a broken limit hides the order check
        {OrderKind::buy, "", "10", false, false},       // only one entered: no order check
    };
    for (const auto& c : cases) {
        // The order kind is fixed at creation, hence a new harness for each case.
        H h(c.kind);
        h.answerLimits({orderLimit("LT-STOP-LIMIT", true, true)});
        // Only the first character is tested; a text without one leaves the trigger absent.
        if (*c.trigger)
            h.model->triggerLimitInput = dec(c.trigger);
        h.model->rateLimitInput = dec(c.rate);
        const auto label =
            std::string(c.kind == OrderKind::buy ? "buy " : "sell ") + c.trigger + "/" + c.rate;
        EXPECT_EQ(h.model->showInvalidLimitsBanner.value(), c.orderBanner) << label;
        EXPECT_EQ(h.model->showInvalidTriggerLimitBanner.value(), c.triggerBanner) << label;
        EXPECT_EQ(h.model->hasInvalidLimitInput(), c.orderBanner || c.triggerBanner) << label;
    }
}

// Two bounds apply. Every quantity must be above 0 and at most 999999999999; a sale by units must
// also stay within the units held, but only when that count is above 0. With 10 held, 10.5 fails,
// while with 0 held 999999999999 passes.
TEST(OrderDetailsValidation, TheUnitsOfASaleAreBoundByTheUnitsHeldAndEveryQuantityByTwelveDigits) {
    struct Case {
        const char* name;
        OrderKind kind;
        const char* held;
        bool byValue;
        const char* quantity;
        bool valid;
    };
    const std::vector<Case> cases{
        {"sale of all", OrderKind::sell, "10", false, "10", true},
        {"sale above the units held", OrderKind::sell, "10", false, "10.5", false},
        {"sale while none are known", OrderKind::sell, "0", false, "999999999999", true},
        {"sale by value", OrderKind::sell, "10", true, "999999999999", true},
        {"buy at the bound", OrderKind::buy, "10", false, "999999999999", true},
        {"buy above it", OrderKind::buy, "0", false, "1000000000000", false},
        {"zero", OrderKind::buy, "0", false, "0", false},
        {"negative", OrderKind::sell, "10", false, "-1", false},
    };
    for (const auto& c : cases) {
        H h(c.kind);
        h.loadAll(orderSecurity(), c.held);
        // Set after the loads, because the arriving details decide this switch too and would
        // overwrite it.
        h.model->valueInCurrencySelected = c.byValue;
        h.model->unitsQuantity = dec(c.quantity);
        EXPECT_EQ(h.model->showInvalidAmountBanner.value(), !c.valid) << c.name;
        // The banner and the text must agree, so that an invalid quantity has an explanation.
        EXPECT_EQ(h.model->quantityErrorText().has_value(), !c.valid) << c.name;
    }
}

TEST(OrderDetailsValidation, TheDenominationLimitsTheDecimalsAndWarnsOfAnExactRemainder) {
    struct Case {
        const char* denomination; // "" for none
        const char* quantity;
        bool valid, warning;
    };
    const std::vector<Case> cases{
        {"0.01", "1.23", true, false},
        {"0.01", "1.234", false, true},
        {"5", "12", true, true},
        {"5", "10", true, false},
        {"0.1", "0.3", true, false}, // exactly three steps
        {"", "1.234567", true, false},
        // A quotient with more digits than a double holds: its remainder is still seen.
        {"1", "999999999999.00001", false, true},
        {"0.00001", "99999999999.99999", true, false},
    };
    for (const auto& c : cases) {
        H h;
        h.loadAll(orderSecurity("[]", c.denomination));
        h.model->unitsQuantity = dec(c.quantity);
        const auto label = std::string(c.quantity) + " of " + c.denomination;
        EXPECT_EQ(h.model->showInvalidAmountBanner.value(), !c.valid) << label;
        EXPECT_EQ(h.model->isQuantityMultipleDenominationWarning.value(), c.warning) << label;
        EXPECT_EQ(h.model->isMultipleOfDenomination(dec(c.quantity)), !c.warning) << label;
        // When both findings hold, as for 1.234 of 0.01, the text for an invalid quantity wins
        // over the warning.
        const auto expectedText =
            !c.valid ? std::optional(L10n::trading_wizard_stock_quantity_invalid())
            : c.warning
                ? std::optional(L10n::trading_wizard_stock_quantity_multiple_of_denomination_invalid())
                : std::nullopt;
        EXPECT_EQ(h.model->quantityErrorText(), expectedText) << label;
    }

    // Switching to an amount clears the warning and the finding; back to units brings the warning.
    H h;
    h.loadAll(orderSecurity("[]", "5"));
    // Gives both findings at once: below zero, and no multiple of 5.
    h.model->unitsQuantity = dec("-12");
    ASSERT_TRUE(h.model->showInvalidAmountBanner.value());
    h.model->valueInCurrencySelected = true;
    EXPECT_FALSE(h.model->showInvalidAmountBanner.value());
    EXPECT_FALSE(h.model->isQuantityMultipleDenominationWarning.value());
    // The quantity itself was kept while the amount was selected, so the warning returns without a
    // new entry.
    h.model->valueInCurrencySelected = false;
    EXPECT_TRUE(h.model->isQuantityMultipleDenominationWarning.value());
    // An absent quantity counts as a multiple, so an empty field does not warn.
    EXPECT_TRUE(h.model->isMultipleOfDenomination(std::nullopt));
}

TEST(OrderDetailsValidation, AnAmountMustBeAboveZeroWithinTwelveDigitsAndHaveAtMostTwoDecimals) {
    const std::vector<std::pair<const char*, bool>> cases{
        {"0", false},           {"1000.12", true},        {"1000.123", false},
        {"999999999999", true}, {"1000000000000", false}, {"-3", false}};
    for (const auto& [amount, valid] : cases) {
        H h;
        h.loadAll();
        // The amount is checked on assignment even though units are the selected kind in this
        // model.
        h.model->equivalentAmount = dec(amount);
        EXPECT_EQ(h.model->showInvalidAmountBanner.value(), !valid) << amount;
    }
    H h;
    h.loadAll();
    h.model->equivalentAmount = dec("0");
    // An absent amount is not checked, so the finding for 0 stays until a new value is entered.
    h.model->equivalentAmount = std::nullopt;
    EXPECT_TRUE(h.model->showInvalidAmountBanner.value()) << "emptying the amount keeps the finding";
}

// The flag for a missing quantity looks at a single input: the amount for an amount buy or when
// the amount is selected, otherwise the units.
TEST(OrderDetailsValidation, TheQuantityThatCountsIsTheAmountForAnAmountBuyOrAnAmountSaleTheProfileAllows) {
    H amountBuy(OrderKind::buy, orderPosition(CalculationType::AMOUNT));
    amountBuy.loadAll();
    // The 3 units do not help, since this position is bought by amount.
    amountBuy.model->unitsQuantity = dec("3");
    EXPECT_TRUE(amountBuy.model->tradeQuantityNotEntered.value());
    amountBuy.model->equivalentAmount = dec("500");
    EXPECT_FALSE(amountBuy.model->tradeQuantityNotEntered.value());

    H sale(OrderKind::sell, orderPosition(CalculationType::QUANTITY, true));
    sale.loadAll();
    // The sell parameter 0 is what lets a retirement sale choose between units and amount.
    sale.answerProfile(0);
    sale.model->equivalentAmount = dec("500");
    EXPECT_TRUE(sale.model->tradeQuantityNotEntered.value()) << "units still count";
    // The switch evaluates the flag again, so the 500 entered earlier counts now without being
    // typed again.
    sale.model->valueInCurrencySelected = true;
    EXPECT_FALSE(sale.model->tradeQuantityNotEntered.value());
    sale.model->equivalentAmount = std::nullopt;
    EXPECT_TRUE(sale.model->tradeQuantityNotEntered.value());
}

} // namespace
} // namespace hvk::orderdetailstest
