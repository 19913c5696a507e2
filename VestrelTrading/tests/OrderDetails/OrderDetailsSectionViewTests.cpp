// The order details section: the load-error banner instead of the form, the rows that apply to
// the order kind and the chosen limit type, the limit rows in the order of the order kind, the
// sell-all switch writing the quantity, the limit type menu, the units sign of the limit fields,
// the validity block and the trading place link with its picker.
#include "OrderDetails/OrderDetailsViewTestSupport.h"
#include "VestrelCore/Extensions/NumberReading.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderDetailsSection.h"
#include "foundation/Locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk::orderdetailstest {
namespace {

// Shows the section alone, by default for a buy order. The harness that answers the loads and the
// host that holds the rendered elements come from the base.
struct ShownSection : ShownOrderDetails {
    explicit ShownSection(OrderKind kind = OrderKind::buy, TradingPositionData position = orderPosition())
        : ShownOrderDetails(TradingWizardOrderDetailsSection{}, kind, std::move(position)) {}

    /// The identifiers of the limit rows and the divider, in the order they show.
    std::vector<std::string> limitRows() {
        // One query matches all three identifiers, so the result carries their relative order.
        // Separate lookups would only tell that each row exists.
        std::vector<std::string> order;
        for (const auto& ref : host->findAll(
                 ElementQuery{"limit rows", [](const Element& e) {
                                  return e.accessibilityIdentifier == "trading_wizard_rate_limit" ||
                                         e.accessibilityIdentifier == "trading_wizard_trigger_limit" ||
                                         e.accessibilityIdentifier == "trading_wizard_limits_divider";
                              }}))
            order.push_back(ref.element().accessibilityIdentifier);
        return order;
    }
};

TEST(OrderDetailsSectionView, ALoadErrorShowsOneBannerInsteadOfTheForm) {
    // The flags are written straight to the view model, so the rows can combine errors freely
    // without staging failed loads.
    struct Case {
        const char* name;
        bool places, limits, details, emptyPlaces;
        std::string title; // empty: nothing at all
    };
    // In the first row both errors are set and the trading places win. The limit types and the
    // security details share one title. Without an offered place the form goes too, but this
    // banner does not appear.
    const std::vector<Case> cases{
        {"places and limit types failed", true, true, false, false,
         L10n::trading_wizard_trading_places_not_available_text()},
        {"limit types failed", false, true, false, false,
         L10n::trading_wizard_limit_types_not_available_text()},
        {"security details failed", false, false, true, false,
         L10n::trading_wizard_limit_types_not_available_text()},
        {"no trading place offered", false, false, false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownSection shown;
        // The form has to be there before the flags are set. Otherwise its absence afterwards
        // could simply mean that loading had not finished.
        shown.harness.loadAll();
        shown.settle();
        ASSERT_TRUE(shown.has("trading_wizard_trading_place")) << "the form before the error";
        shown.model().showTradingPlacesEmptyBanner = c.emptyPlaces;
        shown.model().showTradingPlacesErrorBanner = c.places;
        shown.model().showRateLimitsErrorBanner = c.limits;
        shown.model().showSecurityDetailsErrorBanner = c.details;
        shown.host->runUntilIdle();
        EXPECT_FALSE(shown.has("trading_wizard_trading_place"));
        EXPECT_FALSE(shown.has("trading_wizard_units_input"));
        EXPECT_FALSE(shown.has("trading_wizard_validity"));
        // For the empty title the banner's identifier itself must be missing, not merely its text.
        if (c.title.empty()) {
            EXPECT_FALSE(shown.has("trading_wizard_load_error"));
        } else {
            // The title is searched for within the banner's text, since the banner may hold more
            // than the title.
            const auto banner = shown.text("trading_wizard_load_error");
            EXPECT_NE(banner.find(c.title), std::string::npos) << banner;
            if (c.places)
                EXPECT_EQ(banner.find(L10n::trading_wizard_limit_types_not_available_text()),
                          std::string::npos);
        }
    }
}

TEST(OrderDetailsSectionView, LimitRowsFollowTheLimitTypeInTheOrderOfTheOrderKind) {
    struct Case {
        const char* name;
        OrderKind kind;
        bool rate, trigger;
        std::vector<std::string> rows;
    };
    const std::string rate = "trading_wizard_rate_limit", trigger = "trading_wizard_trigger_limit",
                      divider = "trading_wizard_limits_divider";
    // A buy order puts the rate limit first and a sell order the trigger limit. The divider
    // belongs between two rows, so it is missing when only one shows.
    const std::vector<Case> cases{
        {"buy with both limits", OrderKind::buy, true, true, {rate, divider, trigger}},
        {"sell with both limits", OrderKind::sell, true, true, {trigger, divider, rate}},
        {"buy with a rate limit", OrderKind::buy, true, false, {rate}},
        {"sell with a trigger limit", OrderKind::sell, false, true, {trigger}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownSection shown(c.kind);
        shown.harness.loadAll();
        // Sets the selection directly. The identifier is made up, so the rows must follow the two
        // flags of the limit type and not a known id.
        shown.model().selectedRateLimit = orderLimit("LT-X", c.rate, c.trigger);
        shown.settle();
        EXPECT_EQ(shown.limitRows(), c.rows);
        // Read before the invalid-limits flag is set. The last check of the loop needs this
        // earlier text to show that the title was absent until then.
        const auto banner = shown.text("trading_wizard_limits");
        const auto& adjust = c.kind == OrderKind::sell ? L10n::trading_wizard_adjust_limits_sell_text()
                                                       : L10n::trading_wizard_adjust_limits_buy_text();
        // The wording of the opposite order kind, which must not turn up in the banner.
        const auto& other = c.kind == OrderKind::sell ? L10n::trading_wizard_adjust_limits_buy_text()
                                                      : L10n::trading_wizard_adjust_limits_sell_text();
        // The rows stay the same and only the flag changes, so the title that appears comes from
        // it.
        shown.model().showInvalidLimitsBanner = true;
        shown.host->runUntilIdle();
        const auto presented = shown.text("trading_wizard_limits");
        EXPECT_NE(presented.find(adjust), std::string::npos) << presented;
        EXPECT_EQ(presented.find(other), std::string::npos);
        EXPECT_EQ(banner.find(adjust), std::string::npos) << "no title while not presented: " << banner;
    }
}

TEST(OrderDetailsSectionView, WithoutALimitToEnterTheLimitsBlockIsAbsentAndWithoutALimitTypeTheMenuToo) {
    ShownSection shown;
    shown.harness.loadAll();
    // A limit type that asks for neither limit. The banner flag is set as well, to show that the
    // title cannot appear without the block that holds it.
    shown.model().selectedRateLimit = orderLimit("LT-MARKET", false, false);
    shown.model().showInvalidLimitsBanner = true;
    shown.settle();
    EXPECT_TRUE(shown.has("trading_wizard_limit_type"));
    EXPECT_FALSE(shown.has("trading_wizard_limits"));
    EXPECT_FALSE(shown.shows(L10n::trading_wizard_adjust_limits_buy_text()));

    // With no selection at all the limit type row disappears too, whereas the market type above
    // still kept it.
    shown.model().selectedRateLimit = std::nullopt;
    shown.settle();
    EXPECT_FALSE(shown.has("trading_wizard_limit_type"));
    EXPECT_FALSE(shown.has("trading_wizard_limits"));
}

TEST(OrderDetailsSectionView, TheMenuMarksOnlyTheEqualLimitTypeAndAChoiceSelectsIt) {
    ShownSection shown;
    shown.harness.loadAll();
    // The selection shares its id with an offered type but carries another name. It would be
    // marked if the menu compared ids only.
    const auto market = orderLimit("LT-MARKET", false, false);
    auto renamed = orderLimit("LT-LIMIT", true, false);
    shown.model().rateLimits = std::vector<RateLimit>{market, orderLimit("LT-LIMIT", true, false)};
    renamed.name = "Other name";
    shown.model().selectedRateLimit = renamed;
    shown.settle();
    auto menu = shown.find("trading_wizard_limit_type_menu");
    // Relies on the check mark being the only image shown here, so counting images counts the
    // marked entries.
    EXPECT_EQ(shown.host->findAll(byKind(ElementKind::image)).size(), 0u)
        << "same id, other name: no entry is marked";
    EXPECT_NE(menu.text().find("Other name"), std::string::npos) << "the label is the selection's name";

    // The menu's label reads "Other name" at this point, so this text belongs to the entry and not
    // to the label.
    shown.host->find(byText("Limit LT-LIMIT")).tap();
    shown.settle();
    ASSERT_TRUE(shown.model().selectedRateLimit.value());
    // Compares the whole value: the offered type with its own name has replaced the renamed one.
    EXPECT_EQ(*shown.model().selectedRateLimit.value(), orderLimit("LT-LIMIT", true, false));
    const auto marks = shown.host->findAll(byKind(ElementKind::image));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(shown.has("trading_wizard_limits")) << "the chosen type asks for a rate limit";
}

TEST(OrderDetailsSectionView, LimitFieldsWriteTheirInputsAndShowThePercentSignOrThePlaceCurrency) {
    {
        // Both limits are asked for, so both fields and both units are on screen.
        ShownSection shown;
        shown.harness.loadAll();
        shown.model().selectedRateLimit = orderLimit("LT-STOP", true, true);
        shown.settle();
        EXPECT_EQ(shown.text("trading_wizard_rate_limit_unit"), "CHF");
        EXPECT_EQ(shown.text("trading_wizard_trigger_limit_unit"), "CHF");
        const auto field = shown.inside("trading_wizard_rate_limit_field", ElementKind::textField);
        ASSERT_TRUE(field);
        // Untitled beside its row's text, each field is named by it for the reader.
        EXPECT_EQ(field->accessibilityLabel(), L10n::trading_wizard_rate_limit_text());
        EXPECT_EQ(
            shown.inside("trading_wizard_trigger_limit_field", ElementKind::textField)->accessibilityLabel(),
            L10n::trading_wizard_trigger_limit_text());
        // The field takes the focus before the keys arrive, as it would for a person typing.
        field->focus();
        shown.settle();
        for (const char* key : {"9", "5", ".", "5"})
            EXPECT_TRUE(field->type(key)) << key;
        shown.settle();
        EXPECT_EQ(shown.model().rateLimitInput.value(), dec("95.5"));
        // Only the rate limit was typed, so the trigger limit must still be unset. This would
        // catch two fields bound to the same input.
        EXPECT_EQ(shown.model().triggerLimitInput.value(), std::nullopt);

        // Without a place the unit's text is empty, while the rows keep their captions.
        shown.model().selectedTradingPlace = std::nullopt;
        shown.settle();
        EXPECT_EQ(shown.text("trading_wizard_rate_limit_unit"), "") << "no place, no currency";
        EXPECT_FALSE(shown.has("trading_wizard_trading_place_code")) << "the place row keeps its labels only";
        EXPECT_FALSE(shown.has("trading_wizard_trading_place_currency"));
        EXPECT_TRUE(shown.shows(L10n::trading_wizard_trading_currency_text()));
    }
    {
        // The same place currency is available here, but a security calculated in percent shows
        // the percent sign in its stead.
        ShownSection shown(OrderKind::buy, orderPosition(CalculationType::PERCENT));
        shown.harness.loadAll();
        shown.model().selectedRateLimit = orderLimit("LT-LIMIT", true, false);
        shown.settle();
        EXPECT_EQ(shown.text("trading_wizard_rate_limit_unit"), "%");
    }
}

// What people type or paste for a limit or a stop limit: a price written the region's way is the
// limit; a text that is no limit stays as it was put in, under its field's banner, with no limit
// for the order (never the 5 of "-5" or the 13 of "1e3"); a grouping that is no price has none.
// The banner then says why, as every number field does, not that the limit breaks its rules.
TEST(OrderDetailsSectionView, ALimitIsReadAsWrittenOrKeptAsTypedUnderItsBanner) {
    struct Case {
        const char* name;
        const char* locale;
        std::string input;
        bool pasted;
        const char* limit;                    // none: no limit for the order
        std::optional<NumberProblem> problem; // the text stays as put in, its banner says why
    };
    // Each row gives either a limit or a problem, not both. In "98,42" two digits follow the
    // comma, so it is read as 98.42 even in English, while "1,234" has three and becomes 1234. The
    // literal with the typographic apostrophe is split before 42 because a hex escape would
    // otherwise take in those digits as well.
    const std::vector<Case> cases{
        {"a Swiss price with a comma", "de_CH", "98,42", false, "98.42", std::nullopt},
        {"a Swiss price with a point", "de_CH", "98.42", false, "98.42", std::nullopt},
        {"an English price", "en_US", "98.42", false, "98.42", std::nullopt},
        {"an English comma before two digits is no grouping: decimals", "en_US", "98,42", false, "98.42",
         std::nullopt},
        {"an English comma before three digits groups", "en_US", "1,234", false, "1234", std::nullopt},
        {"an apostrophe out of place", "en_US", "98'42", false, nullptr, NumberProblem::separator},
        {"a typographic apostrophe out of place", "en_US",
         "98\xE2\x80\x99"
         "42",
         true, nullptr, NumberProblem::separator},
        {"an apostrophe out of place in German", "de_CH", "98'42", true, nullptr, NumberProblem::separator},
        {"a minus typed", "de_CH", "-5", false, nullptr, NumberProblem::sign},
        {"an exponent typed", "de_CH", "1e3", false, nullptr, NumberProblem::exponent},
        {"a letter after the digits typed", "en_US", "98a", false, nullptr, NumberProblem::notDigits},
        {"a second decimal point typed", "en_US", "98.4.2", false, nullptr, NumberProblem::separator},
        {"an exponent pasted", "de_CH", "1e3", true, nullptr, NumberProblem::exponent},
        {"a plus sign pasted", "en_US", "+98.5", true, nullptr, NumberProblem::sign},
        {"a sixth decimal typed", "en_US", "98.123456", false, nullptr, NumberProblem::tooManyDecimals},
        {"fourteen digits pasted", "de_CH", "12345678901234", true, nullptr, NumberProblem::tooManyDigits},
    };
    // The member pointers let one loop body check both limits: each entry names the field, the row
    // that carries its banner, and the view model's input and problem for it.
    struct Field {
        const char* id;
        const char* banner;
        Published<std::optional<Decimal>> TradingWizardOrderDetailsViewModel::*input;
        Published<std::optional<NumberProblem>> TradingWizardOrderDetailsViewModel::*unreadable;
        std::string message;
    };
    const std::vector<Field> fields{
        {"trading_wizard_rate_limit_field", "trading_wizard_rate_limit",
         &TradingWizardOrderDetailsViewModel::rateLimitInput,
         &TradingWizardOrderDetailsViewModel::rateLimitTextProblem,
         L10n::trading_wizard_rate_limit_invalid()},
        {"trading_wizard_trigger_limit_field", "trading_wizard_trigger_limit",
         &TradingWizardOrderDetailsViewModel::triggerLimitInput,
         &TradingWizardOrderDetailsViewModel::triggerLimitTextProblem,
         L10n::trading_wizard_trigger_limit_invalid()},
    };
    // Clears the locale override when the test ends, including when an ASSERT leaves it early.
    // Without it a failure here would pass its locale on to later tests.
    struct RestoredLocale {
        ~RestoredLocale() { Locale::setCurrent(std::nullopt); }
    } restored;
    for (const auto& f : fields) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(f.id) + ": " + c.name);
            // Set before the section is built, so nothing is created or formatted under the locale
            // of the previous row.
            Locale::setCurrent(Locale(c.locale));
            ShownSection shown;
            shown.harness.loadAll();
            // Both limits are asked for, so whichever field the outer loop is on exists.
            shown.model().selectedRateLimit = orderLimit("LT-STOP", true, true);
            shown.settle();
            // Reads the banner's text at each call, so the same lambda serves before and after the
            // correction.
            const auto bannered = [&](const std::string& message) {
                return shown.text(f.banner).find(message) != std::string::npos;
            };
            auto field = shown.inside(f.id, ElementKind::textField);
            ASSERT_TRUE(field);
            field->focus();
            shown.settle();
            if (c.pasted) {
                field->paste(c.input);
            } else {
                // The field is looked up again for each key, so the key goes to the field as it
                // stands after the last update. The loop sends single bytes, so typed inputs have
                // to be ASCII. That is why the typographic apostrophe, three bytes long, is
                // pasted.
                for (char key : c.input) {
                    shown.inside(f.id, ElementKind::textField)->type(std::string(1, key));
                    shown.settle();
                }
            }
            shown.settle();
            // Fetched anew after the input, because its value is compared below.
            field = shown.inside(f.id, ElementKind::textField);
            ASSERT_TRUE(field);
            const auto& limit = (shown.model().*f.input).value();
            // Where no limit is expected, unset and zero are both accepted. What must not happen
            // is another number, such as 98 from "98a".
            if (c.limit)
                EXPECT_EQ(limit, dec(c.limit));
            else
                EXPECT_TRUE(!limit || limit->isZero())
                    << "no limit of another value: " << limit->description();
            EXPECT_EQ((shown.model().*f.unreadable).value(), c.problem);
            // The exact text is required only for input that could not be read. A limit that was
            // read may be shown in another form.
            if (c.problem || !c.limit)
                EXPECT_EQ(field->value(), c.input) << "the text stays as it was put in";
            // Holds for the rows with a problem too: the reason appears instead of the general
            // message, not beside it.
            EXPECT_FALSE(bannered(f.message)) << "the general text is for a limit that was read";
            if (!c.problem)
                continue;
            // The 5 is the number of decimals allowed, which the message may need. It fits the row
            // with "98.123456", where the sixth decimal is one too many.
            const auto reason = numberProblemMessage(*c.problem, 5);
            EXPECT_TRUE(bannered(reason)) << shown.text(f.banner);
            // Corrected, it is read again and the banner goes.
            field->clear();
            shown.settle();
            // "61.5" suits each row because the point is read as the decimal sign in both locales
            // used, as the two "98.42" rows show.
            for (char key : std::string("61.5")) {
                shown.inside(f.id, ElementKind::textField)->type(std::string(1, key));
                shown.settle();
            }
            // Problem, value and banner are checked together, since a stale problem would leave
            // the banner above a valid limit.
            EXPECT_FALSE((shown.model().*f.unreadable).value());
            EXPECT_EQ((shown.model().*f.input).value(), dec("61.5"));
            EXPECT_FALSE(bannered(reason));
            EXPECT_FALSE(bannered(f.message));
        }
    }
    {
        // Follows one unreadable text through three limit types: with both fields, with none, and
        // with the rate field again.
        SCOPED_TRACE("a limit type without the field clears its flag");
        ShownSection shown;
        shown.harness.loadAll();
        shown.model().selectedRateLimit = orderLimit("LT-STOP", true, true);
        shown.settle();
        const auto field = shown.inside("trading_wizard_rate_limit_field", ElementKind::textField);
        field->focus();
        shown.settle();
        field->paste("-5");
        shown.settle();
        // Makes sure that the problem was there to begin with. Otherwise finding it cleared below
        // would prove nothing.
        ASSERT_TRUE(shown.model().rateLimitTextProblem.value());
        // This type has no rate field, so nobody could correct the text any more. The problem has
        // to go with the field, or it would remain without a visible cause.
        shown.model().selectedRateLimit = orderLimit("LT-MARKET", false, false);
        shown.settle();
        EXPECT_FALSE(shown.model().rateLimitTextProblem.value());
        shown.model().selectedRateLimit = orderLimit("LT-LIMIT", true, false);
        shown.settle();
        // The field returns empty, so the rejected "-5" is not carried over to the next limit
        // type.
        EXPECT_EQ(shown.inside("trading_wizard_rate_limit_field", ElementKind::textField)->value(), "");
        EXPECT_FALSE(
            shown.text("trading_wizard_rate_limit").find(L10n::trading_wizard_rate_limit_invalid()) !=
            std::string::npos);
    }
}

TEST(OrderDetailsSectionView, TheSellAllBlockIsForSellOrdersInUnitsOnly) {
    {
        // A buy order in units, so the order kind alone keeps the block away.
        ShownSection shown(OrderKind::buy);
        shown.harness.loadAll();
        EXPECT_FALSE(shown.has("trading_wizard_sell_all"));
    }
    ShownSection shown(OrderKind::sell);
    shown.harness.loadAll();
    EXPECT_TRUE(shown.has("trading_wizard_sell_all"));
    // The order stays a sell order and only the input changes from units to an amount in currency,
    // which is enough to remove the block.
    shown.model().valueInCurrencySelected = true;
    shown.settle();
    EXPECT_FALSE(shown.has("trading_wizard_sell_all"));
}

TEST(OrderDetailsSectionView, TheSellAllSwitchFillsAndEmptiesTheQuantityAndIsOffWithoutStockCounts) {
    ShownSection shown(OrderKind::sell);
    // The second argument is the position held, 25 units. It is the number the switch has to fill
    // in below.
    shown.harness.loadAll(orderSecurity(), "25");
    // Finds the switch afresh at each use, so its state is the one after the latest update. The
    // kind is part of the query because the identifier alone names the block around it.
    auto toggle = [&] {
        return shown.host->find(byIdentifier("trading_wizard_sell_all") && byKind(ElementKind::toggle));
    };
    EXPECT_FALSE(toggle().isOn());
    EXPECT_TRUE(toggle().isEnabled());

    toggle().toggle();
    shown.settle();
    EXPECT_TRUE(shown.model().sellAllUnits.value());
    // The test never types a quantity, so 25 can only come from switching on.
    EXPECT_EQ(shown.model().unitsQuantity.value(), dec("25")) << "the view model fills in the position";
    EXPECT_TRUE(toggle().isOn());

    toggle().toggle();
    shown.settle();
    EXPECT_FALSE(shown.model().sellAllUnits.value());
    // Switching off leaves the quantity unset, which is neither zero nor the 25 from before.
    EXPECT_EQ(shown.model().unitsQuantity.value(), std::nullopt) << "off empties the quantity";

    // Without a known stock the switch is disabled, and a dash takes the place of the count in its
    // text.
    shown.model().showStockErrorBanner = true;
    shown.settle();
    EXPECT_FALSE(toggle().isEnabled());
    EXPECT_NE(toggle().text().find(L10n::trading_wizard_sell_all_units_text("-")), std::string::npos)
        << toggle().text();
}

TEST(OrderDetailsSectionView, TheAmountSegmentNamesTheSecurityTradingCurrencyAndWritesTheChoice) {
    // The picker appears only when the security can be ordered both by quantity and by amount,
    // hence the two calculation types.
    const auto severalTypes =
        orderSecurity(R"([{"calculationType": "QUANTITY"}, {"calculationType": "AMOUNT"}])");
    ShownSection shown;
    shown.harness.loadAll(severalTypes);
    ASSERT_TRUE(shown.model().showQuantityKindPicker()) << "the fixture offers both kinds";
    auto picker = [&] {
        return shown.host->find(byIdentifier("trading_wizard_quantity_kind") && byKind(ElementKind::picker));
    };
    // Gives the labels in the order of the segments, amount first and units second.
    auto segments = [&] {
        std::vector<std::string> labels;
        for (const auto& option : picker().element().extras().options)
            labels.push_back(option.label);
        return labels;
    };
    // The label with an empty currency, which is expected as long as the security names no default
    // one.
    const auto empty = L10n::trading_module_stock_market_orders_details_value_in_text("");
    const auto& units = L10n::trading_module_stock_market_orders_details_quantity_text();
    EXPECT_EQ(segments(), (std::vector<std::string>{empty, units})) << "no default currency";
    // The picker's value is the position of the segment as text, counted from 0, so "1" is the
    // units.
    EXPECT_EQ(picker().value(), "1") << "units first";

    // Picks by label and checks the flag in both directions, so a choice that only ever sets it
    // would be noticed.
    picker().pick(empty);
    shown.settle();
    EXPECT_TRUE(shown.model().valueInCurrencySelected.value());
    picker().pick(units);
    shown.settle();
    EXPECT_FALSE(shown.model().valueInCurrencySelected.value());

    // Changes a copy of the details and hands it to the model, after which the label must follow
    // without the section being built anew.
    auto withCurrency = severalTypes;
    withCurrency.defaultTradingCurrencyId = "EUR";
    shown.model().securityDetails = withCurrency;
    shown.settle();
    EXPECT_EQ(segments().front(), L10n::trading_module_stock_market_orders_details_value_in_text("EUR"));
}

TEST(OrderDetailsSectionView, TheValidityBlockOffersTheDateOnlyWhereThePlaceHasOne) {
    struct Case {
        const char* name;
        PlaceFlags flags;
        bool picker, enabled;
    };
    // The end date decides whether there is a picker, and the editable flag whether it can be
    // used. With neither, the text for an order valid until cancelled stands in its place.
    const std::vector<Case> cases{
        {"valid until cancelled", {}, false, false},
        {"a fixed date", {.validToDate = tradingtest::at("2027-01-15T00:00:00Z")}, true, false},
        {"an editable date",
         {.validToDateEditable = true, .validToDate = tradingtest::at("2027-01-15T00:00:00Z")},
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownSection shown;
        // Answers the three loads one by one, because the place needs the flags of the row.
        shown.harness.answerDetails(orderSecurity());
        auto flags = c.flags;
        // Makes the only place the default one, so it is selected without a tap and its validity
        // is the one shown.
        flags.isDefault = true;
        shown.harness.answerPlaces({orderPlace("TP-SIX", flags)});
        shown.harness.answerLimits({orderLimit("LT-MARKET", false, false)});
        shown.settle();
        // Checks the view model first, so a failure further down points to the view and not to the
        // rule behind it.
        ASSERT_EQ(shown.model().showValidToDate(), c.picker);
        // The picker may rightly be missing, so this lookup returns an optional instead of
        // failing.
        const auto picker = shown.host->findIfAny(byKind(ElementKind::datePicker));
        EXPECT_EQ(picker.has_value(), c.picker);
        EXPECT_EQ(shown.has("trading_wizard_valid_until_cancelled"), !c.picker);
        if (picker) {
            EXPECT_EQ(picker->isEnabled(), c.enabled);
            EXPECT_NE(picker->element().attribute("min"), nullptr) << "from today on";
            EXPECT_EQ(picker->element().attribute("max"), nullptr) << "no last day";
        }
    }
}

TEST(OrderDetailsSectionView, TheTradingPlaceLinkShowsTheSelectionAndItsPickerWritesTheChoice) {
    ShownSection shown;
    shown.harness.answerDetails(orderSecurity());
    // Place A comes twice with different currencies, so the code alone does not identify a place.
    // The answer is deliberately out of order, and the default is not the first one in the sorted
    // list.
    shown.harness.answerPlaces({orderPlace("B", {.isDefault = true}, "EUR"), orderPlace("A", {}, "USD"),
                                orderPlace("A", {}, "CHF")});
    shown.harness.answerLimits({orderLimit("LT-MARKET", false, false)});
    shown.settle();
    EXPECT_EQ(shown.text("trading_wizard_trading_place_code"), "B");
    EXPECT_EQ(shown.text("trading_wizard_trading_place_currency"), "EUR");

    shown.host->find(byIdentifier("trading_wizard_trading_place") && byKind(ElementKind::navigationLink))
        .tap();
    shown.settle();
    std::vector<std::string> rows;
    // The prefix also fits the picker itself, its search field and the check mark, so these are
    // left out to keep the rows alone. Another element with this prefix would have to be excluded
    // here too.
    for (const auto& ref : shown.host->findAll(
             ElementQuery{"place rows", [](const Element& e) {
                              return e.accessibilityIdentifier.starts_with("trading_place_") &&
                                     e.accessibilityIdentifier != "trading_place_picker" &&
                                     e.accessibilityIdentifier != "trading_place_search" &&
                                     e.accessibilityIdentifier != "trading_place_checkmark";
                          }}))
        rows.push_back(ref.element().accessibilityIdentifier);
    // Sorted by code and then by currency: both A places come before B, and CHF before USD.
    EXPECT_EQ(rows, (std::vector<std::string>{"trading_place_A_CHF", "trading_place_A_USD",
                                              "trading_place_B_EUR"}));

    // Taps the second of the two A rows. A choice written by code alone could end up with CHF.
    shown.host->find(byIdentifier("trading_place_A_USD")).tap();
    shown.settle();
    ASSERT_TRUE(shown.model().selectedTradingPlace.value());
    EXPECT_EQ(shown.model().selectedTradingPlace.value()->tradingCurrency, "USD");
    EXPECT_TRUE(shown.has("trading_place_picker")) << "the picker stays open";
    // The link is out of sight while the picker is open, so the test goes back before it reads the
    // new code and currency.
    shown.host->goBack();
    shown.settle();
    EXPECT_EQ(shown.text("trading_wizard_trading_place_code"), "A");
    EXPECT_EQ(shown.text("trading_wizard_trading_place_currency"), "USD");
}

TEST(OrderDetailsSectionView, TapsOnTheInputBlocksSetTheInputFocusButNotOnThePlaceOrTheValidity) {
    ShownSection shown(OrderKind::sell);
    shown.harness.loadAll(orderSecurity(), "25");
    // A rate limit is selected so that its row exists. Together with the sell order in units, each
    // label of the table is then on screen.
    shown.model().selectedRateLimit = orderLimit("LT-LIMIT", true, false);
    shown.settle();
    struct Case {
        std::string label;
        bool focuses;
    };
    // The sell-all label contains the number of units, so it is taken from the view model and not
    // put together here.
    const std::vector<Case> cases{
        {shown.model().sellAllUnitsText(), true},
        {L10n::trading_wizard_limit_type_text(), true},
        {L10n::trading_wizard_rate_limit_text(), true},
        {L10n::trading_wizard_valid_until_text(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The flag stays true after a case that focuses, so it is reset each time. Otherwise the
        // next case could pass without its tap doing anything.
        shown.model().inputFocused = false;
        shown.settle();
        const auto label = shown.host->find(byText(c.label));
        if (c.focuses) {
            // The label does not handle the tap itself. The test climbs to the nearest element
            // that does and taps it there.
            label.interactiveAncestor().tap(Point{1, 1});
            shown.settle();
            EXPECT_TRUE(shown.model().inputFocused.value());
        } else {
            // The tap has to fail as such. Checking the flag alone would not tell a block without
            // a handler from one whose handler does something else.
            EXPECT_THROW(label.tap(), UiTestFailure) << "nothing there answers a tap";
            EXPECT_FALSE(shown.model().inputFocused.value());
        }
    }
}

} // namespace
} // namespace hvk::orderdetailstest
