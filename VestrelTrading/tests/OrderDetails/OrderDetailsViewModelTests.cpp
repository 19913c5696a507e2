// The order details view model: what it loads at creation, which trading place the default
// selection leaves, the stock counts of the chosen place and their failures, the quantity kind and
// the texts the details derive, and the reactions that run after each assignment (also of an equal
// value, after the subscribers saw the new value, and re-entering where the rules say so).
#include "OrderDetails/OrderDetailsTestSupport.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

namespace hvk::orderdetailstest {
namespace {

using H = OrderDetailsHarness;

// Comparing the whole recorded vectors also proves that each load ran once. The order kind goes
// out as the text BUY or SELL.
TEST(OrderDetailsViewModel, CreationLoadsTheDetailsPlacesLimitTypesAndProfileOnceForTheOrderKind) {
    H buy;
    EXPECT_EQ(buy.detailsInputs, std::vector<std::string>{"SEC-1201"});
    ASSERT_EQ(buy.placesInputs.size(), 1u);
    EXPECT_EQ(buy.placesInputs[0], H::Model::TradingPlacesInput("SEC-1201", std::string("CHF")));
    EXPECT_EQ(buy.limitsInputs, std::vector<std::string>{"BUY"});
    EXPECT_EQ(buy.profile.requests.size(), 1u);
    EXPECT_TRUE(buy.countsInputs.empty()) << "no stock load before a place is chosen";
    EXPECT_TRUE(buy.model->tradeQuantityNotEntered.value());
    // Until a date is chosen, the valid-to date is the moment given by the clock.
    EXPECT_EQ(buy.model->selectedValidToDate.value(), buy.clock);

    // The last argument marks the position as found by search; the place load then carries no
    // currency and so is not narrowed to one.
    H search(OrderKind::sell, orderPosition(CalculationType::QUANTITY, false, true));
    EXPECT_EQ(search.placesInputs.at(0).second, std::nullopt) << "a security found by search: every place";
    EXPECT_EQ(search.limitsInputs, std::vector<std::string>{"SELL"});
}

// The selection walks the list in order: a default place is assigned and the walk goes on, a
// selected place is assigned and ends it. In the first case A is assigned, then B, and C is not
// reached. With two defaults both are assigned and the later one stays.
TEST(OrderDetailsViewModel, TheFirstSelectedPlaceWinsElseTheLastDefaultEachDefaultBeforeItAssignedInTurn) {
    struct Case {
        const char* name;
        std::vector<TradingPlace> places;
        std::vector<std::string> assigned; // as the place's observers see them
        std::optional<std::string> selected;
    };
    const std::vector<Case> cases{
        {"default, selected, default",
         {orderPlace("A", {.isDefault = true}), orderPlace("B", {.isSelected = true}),
          orderPlace("C", {.isDefault = true})},
         {"A", "B"},
         "B"},
        {"two defaults",
         {orderPlace("A", {.isDefault = true}), orderPlace("C", {.isDefault = true})},
         {"A", "C"},
         "C"},
        {"no flags", {orderPlace("A"), orderPlace("B")}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        H h;
        std::vector<std::string> assigned;
        // Samples the flag inside the subscriber, because it is down again by the time the answer
        // has settled.
        std::vector<bool> duringDefault;
        // Subscribing delivers the current value at once, which is still absent here; the check
        // below keeps it out of the list.
        auto watch =
            h.model->selectedTradingPlace.publisher().sink([&](const std::optional<TradingPlace>& place) {
                if (!place)
                    return;
                assigned.push_back(place->id);
                duringDefault.push_back(h.model->isSettingDefault);
            });
        h.answerPlaces(c.places);
        EXPECT_EQ(assigned, c.assigned) << c.name;
        // The flag must be up during each of the assignments, not just the last one.
        EXPECT_EQ(duringDefault, std::vector<bool>(c.assigned.size(), true)) << c.name;
        EXPECT_FALSE(h.model->isSettingDefault) << c.name;
        const auto& selected = h.model->selectedTradingPlace.value();
        EXPECT_EQ(selected ? std::optional<std::string>(selected->id) : std::nullopt, c.selected) << c.name;
        EXPECT_EQ(h.model->isTradingPlaceMissing(), !c.selected) << c.name;
        // The stock counts are loaded for the winning place only once the selection is over.
        EXPECT_EQ(h.countsInputs.empty(), !c.selected) << c.name;
        // The load input names the position, the security and the place's trading currency, not
        // the place id.
        if (c.selected)
            EXPECT_EQ(h.countsInputs.back(), H::Model::PositionsCountInput("VST-5", "SEC-1201", "CHF"))
                << c.name;
    }
}

// Assigning a place has an immediate part, the dates, and a queued part, the rate and the stock
// load. The checks before the first settle pin down that split.
TEST(OrderDetailsViewModel, ThePlaceGivesItsDatesAtOnceAndItsRateOnlyOnceTheChangeIsOver) {
    H h;
    auto place = orderPlace("TP-SIX", {.validToDate = tradingtest::at("2027-01-08T00:00:00Z")});
    place.rate = dec("104.26");
    // Assigned directly, as a user's choice would be, so the default selection is not involved.
    h.model->selectedTradingPlace = place;
    EXPECT_EQ(h.model->initialValidToDate.value(), place.validToDate) << "the dates at once";
    EXPECT_EQ(h.model->rate.value(), Decimal(0)) << "the rate waits for its turn on the queue";
    EXPECT_TRUE(h.countsInputs.empty());
    h.settle();
    EXPECT_EQ(h.countsInputs.size(), 1u);
    EXPECT_EQ(h.model->rate.value(), dec("104.26"));
    EXPECT_EQ(h.model->dateOfRate.value(), tradingtest::at("2026-12-23T16:30:00Z"));
    EXPECT_EQ(h.model->selectedTradingCurrency(), "CHF");

    // The dates: proposed by the place, or the current moment for an editable place without one.
    const auto proposed = tradingtest::at("2027-01-29T00:00:00Z");
    struct Case {
        PlaceFlags flags;
        std::optional<Date> validToDate;
        bool shown;
    };
    // A plain place has no date to show, an editable one without a proposal uses the clock, and a
    // proposed date is shown even when it cannot be edited.
    for (const auto& c : std::vector<Case>{{{}, std::nullopt, false},
                                           {{.validToDateEditable = true}, h.clock, true},
                                           {{.validToDate = proposed}, proposed, true}}) {
        // No settle is needed, since the dates follow the assignment at once. Each round also has
        // to replace the date of the place before it.
        h.model->selectedTradingPlace = orderPlace("TP-X", c.flags);
        EXPECT_EQ(h.model->validToDate(), c.validToDate);
        EXPECT_EQ(h.model->showValidToDate(), c.shown);
    }
    h.model->selectedTradingPlace = orderPlace("TP-E", {.validToDateEditable = true});
    const auto chosen = tradingtest::at("2027-02-15T00:00:00Z");
    // Lowered first, so that the focus seen below can only come from choosing the date.
    h.model->inputFocused = false;
    h.model->selectedValidToDate = chosen;
    EXPECT_EQ(h.model->validToDate(), chosen);
    EXPECT_TRUE(h.model->inputFocused.value()) << "choosing a date focuses the input";
}

// An empty list is a successful answer, yet it raises the error banner besides the empty one and
// counts as a loading error. Nothing is selected, so no stock load follows.
TEST(OrderDetailsViewModel, LoadFailuresAndAnEmptyPlaceListRaiseTheirBanners) {
    H empty;
    empty.answerPlaces({});
    EXPECT_TRUE(empty.model->showTradingPlacesEmptyBanner);
    EXPECT_TRUE(empty.model->showTradingPlacesErrorBanner.value()) << "raised once the load completes";
    EXPECT_FALSE(empty.model->isSettingDefault);
    EXPECT_TRUE(empty.model->hasLoadingError());
    EXPECT_TRUE(empty.model->isTradingPlaceMissing());
    EXPECT_TRUE(empty.countsInputs.empty());

    H failing;
    // Loads that are still open are not errors; this is the state the failures below start from.
    EXPECT_FALSE(failing.model->hasLoadingError());
    // The stock counts are left out, because no place has been chosen and so there is no request
    // to fail.
    failing.places.fail(statusError(500));
    failing.limits.fail(statusError(500));
    failing.details.fail(statusError(503));
    failing.profile.fail(statusError(500));
    failing.settle();
    EXPECT_TRUE(failing.model->showTradingPlacesErrorBanner.value());
    EXPECT_TRUE(failing.model->showRateLimitsErrorBanner.value());
    EXPECT_TRUE(failing.model->showSecurityDetailsErrorBanner.value());
    EXPECT_FALSE(failing.model->securityDetails.value());
    // The sell parameter stays absent, which for a retirement sale means that the picker remains
    // hidden.
    EXPECT_FALSE(failing.model->actAnlProdSell.value()) << "a failed profile sets nothing";
    EXPECT_TRUE(failing.model->hasLoadingError());
}

// For a buy, a 404 hides the section, raises no banner and keeps the last counts. Another status,
// or a 404 on a sale, keeps the section, raises the banner and sets both counts to 0.
TEST(OrderDetailsViewModel, AStockCountFailureHidesTheStockOfABuyOnlyForANotFoundAnswer) {
    struct Case {
        OrderKind kind;
        std::int64_t status;
        bool sectionShown, banner;
    };
    for (const auto& c : std::vector<Case>{{OrderKind::buy, 404, false, false},
                                           {OrderKind::buy, 500, true, true},
                                           {OrderKind::sell, 404, true, true}}) {
        H h(c.kind);
        h.answerPlaces({orderPlace("TP-SIX", {.isDefault = true})});
        // A first successful load gives counts of 12 and 3, so that the failure of the second
        // shows whether they are kept or cleared.
        h.answerCounts("12", "3");
        EXPECT_TRUE(h.model->showStockCounts());
        h.model->selectedTradingPlace = orderPlace("TP-LSE", {}, "GBP");
        // The second stock load is queued by the change of place; without this step the failure
        // below would go to the first request, which is already finished.
        h.settle();
        ASSERT_EQ(h.countsInputs.size(), 2u);
        EXPECT_EQ(std::get<2>(h.countsInputs.back()), "GBP");
        h.counts.fail(statusError(c.status));
        h.settle();
        const auto label = std::to_string(c.status) + (c.kind == OrderKind::buy ? " buy" : " sell");
        EXPECT_EQ(h.model->showStockSection.value(), c.sectionShown) << label;
        EXPECT_EQ(h.model->showStockErrorBanner.value(), c.banner) << label;
        if (c.banner) {
            EXPECT_EQ(h.model->allUnitsCount.value(), Decimal(0)) << label;
            EXPECT_EQ(h.model->scheduledStockCount.value(), Decimal(0)) << label;
            // A dash stands in for the number, so that the 0 left by the failure does not read as
            // a holding of none.
            EXPECT_EQ(h.model->sellAllUnitsText(), L10n::trading_wizard_sell_all_units_text("-")) << label;
            EXPECT_TRUE(h.model->showStockCounts()) << label;
        } else {
            EXPECT_EQ(h.model->allUnitsCount.value(), Decimal(12)) << "counts unchanged";
        }
    }

    H recovered(OrderKind::sell);
    recovered.answerPlaces({orderPlace("TP-SIX", {.isDefault = true})});
    recovered.counts.fail(statusError(500));
    recovered.settle();
    // The same place again starts a new stock load, because an equal value runs the reaction too.
    // This gives the answer below an open request.
    recovered.model->selectedTradingPlace = orderPlace("TP-SIX", {.isDefault = true});
    recovered.settle();
    recovered.answerCounts("7");
    EXPECT_FALSE(recovered.model->showStockErrorBanner.value()) << "a later stock load clears the banner";
}

// The link runs both ways: turning the switch on writes the units held into the quantity, and each
// new quantity sets the switch by comparing it with the units held. With 7 held, 6 turns it off
// and 7.0 turns it on again.
TEST(OrderDetailsViewModel, SellAllUnitsFollowsTheQuantityAndSetsItToTheUnitsHeld) {
    H h(OrderKind::sell);
    h.loadAll(orderSecurity(), "7");
    h.model->sellAllUnits = true;
    EXPECT_EQ(h.model->unitsQuantity.value(), Decimal(7));
    EXPECT_TRUE(h.model->sellAllUnits.value());
    EXPECT_TRUE(h.model->inputFocused.value());
    h.model->unitsQuantity = dec("6");
    EXPECT_FALSE(h.model->sellAllUnits.value());
    h.model->unitsQuantity = dec("7.0");
    EXPECT_TRUE(h.model->sellAllUnits.value()) << "equal by value";

    // Stock counts of 7 arrive while 10 units are entered: the quantity is invalid at once.
    H late(OrderKind::sell);
    late.answerPlaces({orderPlace("TP-SIX", {.isDefault = true})});
    // The units held are not known yet, so there is nothing to bound the sale and 10 passes.
    late.model->unitsQuantity = dec("10");
    EXPECT_FALSE(late.model->showInvalidAmountBanner.value());
    // The arriving counts check the quantity already entered, so 10 against 7 is found without a
    // new entry.
    late.answerCounts("7");
    EXPECT_TRUE(late.model->showInvalidAmountBanner.value());

    // While the counts are unknown the switch is left alone.
    H unknown(OrderKind::sell);
    unknown.answerPlaces({orderPlace("TP-SIX", {.isDefault = true})});
    unknown.counts.fail(statusError(500));
    unknown.settle();
    // The failure left the count at 0. A plain comparison would find 0 equal to 0 and turn the
    // switch on, which is why the unknown state is checked.
    unknown.model->unitsQuantity = dec("0");
    EXPECT_FALSE(unknown.model->sellAllUnits.value());
}

// A change goes to the subscribers first and to the model's own reaction second. Since reactions
// assign further properties, the test also records that the chain between quantity and switch
// comes to an end.
TEST(OrderDetailsViewModel, SubscribersSeeEachAssignmentBeforeItsReactionAndTheReentrantOnesSettle) {
    H h(OrderKind::sell);
    h.loadAll(orderSecurity(), "7");
    std::vector<std::pair<std::optional<Decimal>, bool>> seenByQuantity; // value, switch at that moment
    std::vector<bool> switchValues;
    // Reads the switch from inside the subscriber, as this is the only moment at which the order
    // of notice and reaction shows.
    auto quantityWatch = h.model->unitsQuantity.publisher().sink([&](const std::optional<Decimal>& value) {
        seenByQuantity.emplace_back(value, h.model->sellAllUnits.peek());
    });
    auto switchWatch =
        h.model->sellAllUnits.publisher().sink([&](bool value) { switchValues.push_back(value); });
    // Subscribing already delivered the current values; they are dropped so that the lists hold
    // only what follows.
    seenByQuantity.clear();
    switchValues.clear();

    h.model->sellAllUnits = true;
    // The switch sets the quantity, whose reaction sets the switch again, which then finds both
    // equal; the quantity's subscriber saw its value while the switch still stood as assigned.
    EXPECT_EQ(switchValues, (std::vector<bool>{true, true}));
    ASSERT_EQ(seenByQuantity.size(), 1u);
    EXPECT_EQ(seenByQuantity[0].first, std::optional<Decimal>(Decimal(7)));
    EXPECT_TRUE(seenByQuantity[0].second);

    // An equal value runs the reaction again.
    switchValues.clear();
    // The quantity does not change, yet its reaction sets the switch once more; that assignment
    // finds both equal and goes no further.
    h.model->unitsQuantity = dec("7");
    EXPECT_EQ(switchValues, std::vector<bool>{true});

    // The flag a reaction sets is still the old one when the subscriber hears the new quantity.
    H fresh;
    fresh.loadAll();
    std::vector<bool> notEnteredWhenHeard;
    auto watch = fresh.model->unitsQuantity.publisher().sink([&](const std::optional<Decimal>&) {
        notEnteredWhenHeard.push_back(fresh.model->tradeQuantityNotEntered.peek());
    });
    fresh.model->unitsQuantity = dec("3");
    // The first entry comes from subscribing, the second from hearing the 3 before the reaction
    // has lowered the flag.
    EXPECT_EQ(notEnteredWhenHeard, (std::vector<bool>{true, true}));
    EXPECT_FALSE(fresh.model->tradeQuantityNotEntered.value());
}

TEST(OrderDetailsViewModel, TheFirstLimitTypeIsChosenAndChecksNothingWhenItTakesALimit) {
    // An empty list of limit types leaves none selected, and then no limit is needed.
    H none;
    none.answerLimits({});
    EXPECT_FALSE(none.model->selectedRateLimit.value());
    EXPECT_FALSE(none.model->needsAnyLimit());

    H h;
    // 0 is an invalid limit, entered early on purpose so that there is something to find once a
    // type is there.
    h.model->triggerLimitInput = dec("0"); // no limit type yet: nothing to check
    EXPECT_FALSE(h.model->showInvalidTriggerLimitBanner.value());
    h.answerLimits({orderLimit("LT-STOP", false, true), orderLimit("LT-MARKET", false, false)});
    // The position in the list decides; nothing in the types marks a default.
    EXPECT_EQ(h.model->selectedRateLimit.value()->id, "LT-STOP");
    EXPECT_TRUE(h.model->needsAnyLimit());
    EXPECT_FALSE(h.model->needsBothLimits());
    EXPECT_FALSE(h.model->showInvalidTriggerLimitBanner.value()) << "the first assignment checks nothing";
    // Only the first assignment, from no type to one, skips the check. Assigning the same type
    // again runs it, and the waiting 0 is found.
    h.model->selectedRateLimit = h.model->selectedRateLimit.value(); // the same type again checks
    EXPECT_TRUE(h.model->showInvalidTriggerLimitBanner.value());
    EXPECT_TRUE(h.model->hasInvalidLimitInput());
}

// A selected item wins over a default one, so the first case stays on units although the amount is
// the default. With none selected the default decides, and without items units remain. More than
// one item makes a choice.
TEST(OrderDetailsViewModel, TheSecurityDetailsDecideTheQuantityKindAndItsDecimals) {
    struct Case {
        const char* name;
        std::string items;
        bool inCurrency;
        // Three states: absent before the details arrive, false for one item or none, true for
        // several.
        std::optional<bool> several;
    };
    const std::vector<Case> cases{
        {"units selected, amount default",
         R"([{"unit": "QUANTITY", "isSelected": true}, {"unit": "AMOUNT", "isDefault": true}])", false, true},
        {"amount default, none selected", R"([{"unit": "AMOUNT", "isDefault": true}])", true, false},
        {"no items", "[]", false, false},
    };
    for (const auto& c : cases) {
        H h;
        EXPECT_FALSE(h.model->hasSeveralCalculationTypes()) << "absent before the details";
        EXPECT_FALSE(h.model->quantityAllowedDecimalPlaces()) << c.name;
        h.answerDetails(orderSecurity(c.items, "0.01"));
        EXPECT_EQ(h.model->valueInCurrencySelected.value(), c.inCurrency) << c.name;
        EXPECT_EQ(h.model->hasSeveralCalculationTypes(), c.several) << c.name;
        EXPECT_EQ(h.model->showQuantityKindPicker(), c.several.value_or(false)) << c.name;
        // The number of decimals comes from the denomination: 0.01 has two, a whole number such as
        // 5 has none.
        EXPECT_EQ(h.model->unitsQuantityAllowedDecimalPlaces.value(), std::optional<std::int64_t>(2))
            << c.name;
        EXPECT_EQ(h.model->quantityAllowedDecimalPlaces(), std::optional<std::int64_t>(2)) << c.name;
    }
    H whole;
    whole.answerDetails(orderSecurity("[]", "5"));
    EXPECT_EQ(whole.model->quantityAllowedDecimalPlaces(), std::optional<std::int64_t>(0));
    H noDenomination;
    // A missing denomination also gives 0 here, although the quantity check does not apply it: the
    // validation tests accept 1.234567 in that case.
    noDenomination.answerDetails(orderSecurity());
    EXPECT_EQ(noDenomination.model->unitsQuantityAllowedDecimalPlaces.value(),
              std::optional<std::int64_t>(0));

    // A retirement sale offers the picker only when the profile's sell parameter is 0.
    for (auto [parameter, picker] : std::vector<std::pair<std::int64_t, bool>>{{0, true}, {1, false}}) {
        H retirement(OrderKind::sell, orderPosition(CalculationType::QUANTITY, true));
        // The details carry no items, so the picker can only come from the sell parameter of the
        // profile.
        retirement.answerDetails(orderSecurity());
        EXPECT_FALSE(retirement.model->showQuantityKindPicker()) << "unknown before the profile";
        retirement.answerProfile(parameter);
        EXPECT_EQ(retirement.model->showQuantityKindPicker(), picker) << parameter;
    }
}

// The details are absent twice, with different effects: at the start nothing is derived from them,
// while after a session their loss resets what they had decided.
TEST(OrderDetailsViewModel, TheSessionsEndTakesTheSecurityDetailsAwayButTheFirstAbsentAnswerIsNotTaken) {
    H h;
    EXPECT_FALSE(h.model->unitsQuantityAllowedDecimalPlaces.value()) << "no details yet: nothing derived";
    // Moves the model away from its starting values, to an amount with two decimals, so that the
    // reset below can be seen.
    h.answerDetails(orderSecurity(R"([{"unit": "AMOUNT", "isDefault": true}])", "0.01"));
    ASSERT_TRUE(h.model->securityDetails.value());
    ASSERT_TRUE(h.model->valueInCurrencySelected.value());

    // Changes the shared state directly; the model learns of it by itself, and settling lets the
    // reaction run.
    AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    h.settle();
    EXPECT_FALSE(h.model->securityDetails.value()) << "the previous customer's security stays behind";
    EXPECT_FALSE(h.model->valueInCurrencySelected.value());
    // Now 0 rather than absent as at the start, because this time the absent details went through
    // the derivation.
    EXPECT_EQ(h.model->unitsQuantityAllowedDecimalPlaces.value(), std::optional<std::int64_t>(0));
    // What the input field may use is absent without details, whatever the stored number for units
    // says.
    EXPECT_FALSE(h.model->quantityAllowedDecimalPlaces());
}

// While the picker is shown, the selected kind names the label and the position's type does not
// matter: a percent position with two items reads as units or as an amount. Without a picker the
// type decides, except that a retirement sale of a percent position is labelled as units.
TEST(OrderDetailsViewModel, TheLabelsFollowThePickerOrThePositionsCalculationType) {
    struct Case {
        const char* name;
        OrderKind kind;
        CalculationType type;
        bool retirement;
        std::string items;
        bool inCurrency;
        std::string label;
    };
    // Two items are what brings up the picker for an ordinary order.
    const std::string several = R"([{"unit": "QUANTITY", "isDefault": true}, {"unit": "AMOUNT"}])";
    const std::vector<Case> cases{
        {"percent", OrderKind::buy, CalculationType::PERCENT, false, "[]", false,
         L10n::trading_wizard_nominal_text()},
        {"units", OrderKind::buy, CalculationType::QUANTITY, false, "[]", false,
         L10n::trading_wizard_units_text()},
        {"amount", OrderKind::buy, CalculationType::AMOUNT, false, "[]", false,
         L10n::trading_wizard_equivalent_value_text()},
        {"picker on amount", OrderKind::buy, CalculationType::PERCENT, false, several, true,
         L10n::trading_wizard_equivalent_value_text()},
        {"picker on units", OrderKind::buy, CalculationType::PERCENT, false, several, false,
         L10n::trading_wizard_units_text()},
        {"retirement sale", OrderKind::sell, CalculationType::PERCENT, true, "[]", false,
         L10n::trading_wizard_units_text()},
    };
    for (const auto& c : cases) {
        H h(c.kind, orderPosition(c.type, c.retirement));
        h.answerDetails(orderSecurity(c.items));
        // Assigned after the details, since their arrival sets the switch from the items.
        h.model->valueInCurrencySelected = c.inCurrency;
        EXPECT_EQ(h.model->quantityLabelText(), c.label) << c.name;
    }
    H amountBuy(OrderKind::buy, orderPosition(CalculationType::AMOUNT));
    // 0.001 would allow three decimals for units, so the 2 expected below shows that an amount
    // keeps its own limit.
    amountBuy.answerDetails(orderSecurity("[]", "0.001"));
    EXPECT_TRUE(amountBuy.model->isQuantityInCurrency());
    EXPECT_EQ(amountBuy.model->quantityAllowedDecimalPlaces(), std::optional<std::int64_t>(2));
}

// The currency follows the number only for a percent position, where the holding is a nominal
// value. For units the blank after the number remains, hence "12 " with a trailing space.
TEST(OrderDetailsViewModel, TheSellAllTextNamesTheUnitsHeldAndForANominalValueTheCurrency) {
    H percent(OrderKind::sell, orderPosition(CalculationType::PERCENT));
    percent.loadAll(orderSecurity(), "1000");
    EXPECT_EQ(percent.model->sellAllUnitsText(), L10n::trading_wizard_sell_all_units_text("1000 CHF"));
    H units(OrderKind::sell);
    units.loadAll(orderSecurity(), "12");
    EXPECT_EQ(units.model->sellAllUnitsText(), L10n::trading_wizard_sell_all_units_text("12 "));
    EXPECT_EQ(units.model->securityCurrency(), "CHF");
}

// Queued work must neither keep the model alive nor act once it is gone.
TEST(OrderDetailsViewModel, AViewModelGoneBeforeItsQueuedWorkRunsIsNotReached) {
    H h;
    h.model->selectedTradingPlace = orderPlace("TP-SIX"); // its rate and stock load wait on the queue
    // The harness holds the only other reference the test knows of, so expiry after the reset
    // proves that the queued work does not own the model.
    auto weak = std::weak_ptr<H::Model>(h.model);
    h.model.reset();
    EXPECT_TRUE(weak.expired());
    // Runs the work left behind. The service functions are still able to record, so a stock load
    // started by it would show up in the inputs.
    h.settle();
    EXPECT_TRUE(h.countsInputs.empty());
}

} // namespace
} // namespace hvk::orderdetailstest
