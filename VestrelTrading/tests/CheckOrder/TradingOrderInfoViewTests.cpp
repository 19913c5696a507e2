// The check-order screen: buy and sell texts, which limit and amount rows show, the costs section
// only with costs, the profile rows, the legal-warning banner and switch gating the submit, an
// unreadable profile reported with a retry, the server-error page, and the summary it pushes
// through the trading module's route.
#include "CheckOrder/CheckOrderTestSupport.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/CheckOrder/TradingOrderInfoView.h"
#include "VestrelTrading/OrderSummary/TradingSummaryViewModel.h"
#include "VestrelTrading/TradingModule.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hvk {
namespace {

using namespace checkordertest;

// Puts the real view on top of the check-order harness, so a test can act on the screen and answer
// the calls behind it. The host is declared after the harness and is therefore destroyed first,
// while the harness and its scheduler still exist.
struct ShownCheckOrder {
    std::unique_ptr<CheckOrderHarness> harness;
    std::unique_ptr<TestHost> host;

    // The second argument has three states: true or false answers the profile with that value
    // before the test begins, and an empty optional leaves the request open. By default the
    // profile is answered with false, so the submit is enabled.
    explicit ShownCheckOrder(CheckOrderHarness::Setup setup = {}, std::optional<bool> fidleg = false) {
        // The summary opens through the trading module's route; other tests may have registered it.
        const auto& modules = AppCore::modules();
        // The module list belongs to the shared AppCore and outlives one test, so the module is
        // added only if no entry of its type is there yet.
        if (std::none_of(modules.begin(), modules.end(),
                         [](const Modular& m) { return m.type == typeid(TradingModule); }))
            AppCore::shared().register_<TradingModule>();
        fixtures::useDesignFonts();
        harness = std::make_unique<CheckOrderHarness>(std::move(setup));
        // The view's factory hands out this same shared model, so what the harness answers is what
        // the screen shows.
        auto model = harness->model;
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(TradingOrderInfoView{[model] { return model; }})))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(std::make_shared<NavigationModel>()));
        // Lets the screen appear with the profile still open before any answer arrives, as it
        // would for a user.
        settle();
        if (fidleg) {
            harness->answerProfile(*fidleg);
            settle();
        }
    }
    // Scheduled work can change the view, and drawing the view can schedule more work, so the two
    // are run in turn, scheduler first. The number of rounds is fixed: a longer chain of updates
    // would need more of them.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            harness->scheduler->advance();
            host->runUntilIdle();
        }
    }
    bool has(const std::string& id) { return host->exists(byIdentifier(id)); }
    std::string text(const std::string& id) { return host->find(byIdentifier(id)).text(); }
    // Looks for a part of the text, so labels and currencies around a value do not matter. An
    // empty part is found in any text and would prove nothing.
    bool contains(const std::string& id, const std::string& part) { return text(id).find(part) != std::string::npos; }
    bool submitEnabled() { return host->find(byIdentifier("trading_order_info_submit")).isEnabled(); }
    // Settles after the tap, so the next check sees its effect. Tests that tap or toggle through
    // the host directly have to settle themselves.
    void tap(const std::string& id) {
        host->find(byIdentifier(id)).tap();
        settle();
    }
};

// Titles and account headers are looked up by their text, rows by identifier. The buy screen uses
// the default setup, so the expected values are those of the shared fixtures.
TEST(TradingOrderInfoView, BuyAndSellUseTheirOwnTitlesAccountHeadersAndButtons) {
    ShownCheckOrder buy;
    EXPECT_TRUE(buy.host->exists(byText(L10n::trading_wizard_buy_title())));
    EXPECT_TRUE(buy.host->exists(byText(L10n::trading_module_stock_market_orders_details_debit_account_title_text())));
    EXPECT_TRUE(buy.contains("trading_order_info_submit", L10n::trading_check_order_submit_button_buy_text()));
    EXPECT_TRUE(buy.contains("trading_order_info_security_name", "Nestle N"));
    EXPECT_TRUE(buy.contains("trading_order_info_security_isin", "CH0038863350"));
    EXPECT_TRUE(buy.contains("trading_order_info_trading_place", "Zurich Exchange"));
    EXPECT_TRUE(buy.contains("trading_order_info_quantity", "10 " + L10n::trading_wizard_units_text()));
    EXPECT_TRUE(buy.contains("trading_order_info_rate_limit", "120.50"));
    EXPECT_TRUE(buy.contains("trading_order_info_valid_until", L10n::trading_wizard_date_until_revoked_text()));
    EXPECT_TRUE(buy.contains("trading_order_info_customer_segment", "Retail"));
    EXPECT_TRUE(buy.contains("trading_order_info_service_type", "Execution only"));

    // Only the order kind changes, so the different title, account header and button text can come
    // from nothing else.
    ShownCheckOrder sell({.kind = OrderKind::sell});
    EXPECT_TRUE(sell.host->exists(byText(L10n::trading_wizard_sell_title())));
    EXPECT_TRUE(sell.host->exists(byText(L10n::trading_wizard_credit_cash_account_text())));
    EXPECT_TRUE(sell.contains("trading_order_info_submit", L10n::trading_check_order_submit_button_sell_text()));
}

// The limit type decides whether a row is there, not the order's values: with both limits on, an
// order whose rate limit was removed still shows the row, with 0.00.
TEST(TradingOrderInfoView, LimitRowsFollowTheLimitTypeAndAnAbsentLimitShowsZero) {
    ShownCheckOrder market({.limit = summaryLimit(false, false)});
    EXPECT_FALSE(market.has("trading_order_info_rate_limit"));
    EXPECT_FALSE(market.has("trading_order_info_trigger_limit"));

    auto withoutLimit = summaryOrder();
    withoutLimit.rateLimit.reset();
    ShownCheckOrder zero({.order = withoutLimit, .limit = summaryLimit(true, true)});
    EXPECT_TRUE(zero.contains("trading_order_info_rate_limit", "0.00")) << zero.text("trading_order_info_rate_limit");
    EXPECT_TRUE(zero.contains("trading_order_info_trigger_limit", "0.00"));
}

// The order is placed at the limit as typed, also beyond the currency's decimals.
TEST(TradingOrderInfoView, ALimitShowsTheDecimalsItWasTypedWith) {
    // The limits are parsed from text because a binary floating-point number cannot hold 97.355
    // exactly.
    auto order = summaryOrder();
    order.rateLimit = Decimal::parse("97.355");
    order.triggerLimit = Decimal::parse("95.1");
    ShownCheckOrder shown({.order = order, .limit = summaryLimit(true, true)});
    // Two decimals are the least shown, not the most: 97.355 keeps its third digit instead of
    // being rounded, and 95.1 is filled up to 95.10.
    EXPECT_TRUE(shown.contains("trading_order_info_rate_limit", "97.355")) << shown.text("trading_order_info_rate_limit");
    EXPECT_TRUE(shown.contains("trading_order_info_trigger_limit", "95.10"))
        << shown.text("trading_order_info_trigger_limit");
}

TEST(TradingOrderInfoView, TheIndicativeAmountKeepsItsOwnCurrency) {
    // The back-end quotes the approximate amount in francs for an order on a euro place.
    ShownCheckOrder shown({.placeCurrency = "EUR"});
    ASSERT_TRUE(shown.has("trading_order_info_indicative_amount"));
    EXPECT_TRUE(shown.contains("trading_order_info_indicative_amount", "CHF"))
        << shown.text("trading_order_info_indicative_amount");
    // Finding CHF alone would also pass if both currencies were shown, so the place's EUR has to
    // be ruled out.
    EXPECT_FALSE(shown.contains("trading_order_info_indicative_amount", "EUR"));
    EXPECT_TRUE(shown.contains("trading_order_info_indicative_amount", "1205.00"));
    // The limit is in the place's currency.
    EXPECT_TRUE(shown.contains("trading_order_info_rate_limit", "EUR"));
}

// Missing data is handled in two ways: the costs section and the amount row disappear, while the
// customer segment and service type rows stay and show a dash.
TEST(TradingOrderInfoView, CostsShowOnlyWithCostsAndProfileRowsFallBackToDashes) {
    ShownCheckOrder costs;
    EXPECT_TRUE(costs.has("indicative_costs"));
    EXPECT_TRUE(costs.contains("indicative_costs_fees", "11.20"));

    // One answer has an entry without costs, the other has no entries. For the second the view
    // model returns an empty list rather than none, so the view has to hide the section for an
    // empty list as well.
    for (const char* json : {R"({"status": 428, "additionalInfo": [{"code": "A"}]})",
                             R"({"status": 428, "additionalInfo": []})"}) {
        ShownCheckOrder none({.refusal = tradingtest::decoded<APIError>(json)});
        EXPECT_FALSE(none.has("indicative_costs")) << json;
    }
    // Without a refusal there is neither an amount nor a segment or service type to show.
    ShownCheckOrder noAnswer({.refusal = std::nullopt});
    EXPECT_FALSE(noAnswer.has("indicative_costs"));
    EXPECT_FALSE(noAnswer.has("trading_order_info_indicative_amount"));
    EXPECT_TRUE(noAnswer.contains("trading_order_info_customer_segment", "-"));
    EXPECT_TRUE(noAnswer.contains("trading_order_info_service_type", "-"));
}

TEST(TradingOrderInfoView, TheSwitchGatesTheSubmitWhileTheWarningIsRequired) {
    // The profile is left unanswered: the submit is closed, but no switch is shown, since it is
    // not yet known whether a warning applies.
    ShownCheckOrder waiting({}, std::nullopt);
    EXPECT_FALSE(waiting.submitEnabled()) << "before the profile is known";
    EXPECT_FALSE(waiting.has("trading_order_info_accept_warning"));

    ShownCheckOrder required({}, true);
    ASSERT_TRUE(required.has("trading_order_info_accept_warning"));
    EXPECT_TRUE(required.contains("trading_order_info_accept_warning",
                                  L10n::trading_check_order_fidleg_warning_switch_text()));
    EXPECT_FALSE(required.submitEnabled());
    // Toggled through the host, so it must settle before the button's state is read.
    required.host->find(byIdentifier("trading_order_info_accept_warning")).toggle();
    required.settle();
    EXPECT_TRUE(required.submitEnabled());
    // Sending one order shows that the button really leads to the submit once the switch has
    // enabled it, not only that it looks enabled.
    required.tap("trading_order_info_submit");
    EXPECT_EQ(required.harness->sent.size(), 1u);

    ShownCheckOrder failed({}, std::nullopt);
    failed.harness->failProfile();
    failed.settle();
    EXPECT_TRUE(failed.has("trading_order_info_accept_warning")) << "an unreadable profile requires the warning";
    EXPECT_FALSE(failed.submitEnabled());

    // With false as the profile's answer there is no switch to set, and the button is open from
    // the start.
    ShownCheckOrder free({}, false);
    EXPECT_FALSE(free.has("trading_order_info_accept_warning"));
    EXPECT_TRUE(free.submitEnabled());
}

TEST(TradingOrderInfoView, AnUnreadableProfileIsReportedWithARetry) {
    ShownCheckOrder shown({}, std::nullopt);
    // A running request must not look like a failed one; the error appears only after the failure
    // below.
    EXPECT_FALSE(shown.has("trading_order_info_profile_error")) << "while the profile loads";
    shown.harness->failProfile();
    shown.settle();
    ASSERT_TRUE(shown.has("trading_order_info_profile_error"));
    EXPECT_TRUE(
        shown.contains("trading_order_info_profile_error", L10n::general_data_cant_be_loaded_screen_title()));
    EXPECT_TRUE(shown.contains("trading_order_info_profile_error",
                               L10n::general_data_cant_be_loaded_screen_description()));

    shown.tap("error_cell_retry");
    // The first request was made when the screen was built, so the retry makes it two. Without the
    // second one there would be nothing for the next line to answer.
    ASSERT_EQ(shown.harness->profile.requests.size(), 2u);
    shown.harness->answerProfile(false);
    shown.settle();
    // The failure had forced the warning on. A profile answered with false takes away both the
    // error and the switch, so the submit opens without any acceptance.
    EXPECT_FALSE(shown.has("trading_order_info_profile_error"));
    EXPECT_FALSE(shown.has("trading_order_info_accept_warning")) << "the contract does not ask for it";
    EXPECT_TRUE(shown.submitEnabled());
}

// Removing the error from the page must not rebuild the switch below it. If the switch got a new
// identity, a touch meant for the old one would be lost.
TEST(TradingOrderInfoView, TheSwitchTouchedAsTheProfileErrorGoesStillTakesTheTouch) {
    ShownCheckOrder shown({}, std::nullopt);
    shown.harness->failProfile();
    shown.settle();
    ASSERT_TRUE(shown.has("trading_order_info_profile_error"));
    // The handle is taken while the error is still on the page and is used again after it has
    // gone.
    const auto toggle = shown.host->find(byIdentifier("trading_order_info_accept_warning"));
    const auto before = toggle.id();

    // The retried profile's answer takes the error away between the user's look and the touch.
    shown.tap("error_cell_retry");
    // The answer is true so that the switch stays on the page; with false it would disappear and
    // leave nothing to compare.
    shown.harness->answerProfile(true);
    shown.settle();
    ASSERT_FALSE(shown.has("trading_order_info_profile_error"));
    EXPECT_EQ(shown.host->find(byIdentifier("trading_order_info_accept_warning")).id(), before);
    // Uses the handle from before the change and does not look the switch up again, which is what
    // makes this the user's late touch.
    toggle.toggle();
    shown.settle();
    EXPECT_TRUE(shown.submitEnabled());
}

TEST(TradingOrderInfoView, TheBannerNeedsItsTextAndTheDocumentLinkOpensTheSheetWithoutABankPage) {
    const auto relevant = summarySecurity("[]", R"(, "isBibRelevant": true, "hasBibDocument": true)");
    // The bank link is plain text and not a URL, so the key information link has no page to open
    // and shows the sheet instead.
    ShownCheckOrder withDocument({.security = relevant, .bankLink = "Legal information"}, true);
    ASSERT_TRUE(withDocument.has("trading_order_info_fidleg_banner"));
    EXPECT_TRUE(withDocument.contains("trading_order_info_fidleg_banner",
                                      L10n::trading_check_order_fidleg_warning_with_bib_title()));
    EXPECT_TRUE(withDocument.contains("trading_order_info_accept_warning",
                                      L10n::trading_check_order_fidleg_warning_with_bib_switch_text()));
    withDocument.tap("trading_order_info_key_information");
    EXPECT_TRUE(withDocument.has("trading_order_info_key_information_sheet"));
    withDocument.tap("trading_order_info_sheet_cancel");
    EXPECT_FALSE(withDocument.has("trading_order_info_key_information_sheet"));

    // Without the text no banner, even while the switch is shown; its label may then be empty.
    const auto documentOnly = summarySecurity("[]", R"(, "hasBibDocument": true)");
    // The required warning still brings up the switch, since the submit depends on it. The empty
    // warning text removes only the banner and the switch's usual label.
    ShownCheckOrder silent({.security = documentOnly, .bankLink = "", .warningText = ""}, true);
    EXPECT_FALSE(silent.has("trading_order_info_fidleg_banner"));
    ASSERT_TRUE(silent.has("trading_order_info_accept_warning"));
    EXPECT_FALSE(silent.contains("trading_order_info_accept_warning",
                                 L10n::trading_check_order_fidleg_warning_switch_text()));

    // Without security details the banner falls back to the title without a document, and the rows
    // that need the security, its name and the information link, are left out.
    ShownCheckOrder noDetails({.security = std::nullopt}, true);
    EXPECT_TRUE(noDetails.contains("trading_order_info_fidleg_banner", L10n::trading_check_order_fidleg_warning_title()));
    EXPECT_FALSE(noDetails.has("trading_order_info_key_information"));
    EXPECT_FALSE(noDetails.has("trading_order_info_security_name"));
}

// A 500 is reported by this page itself. Going back then closes the page through infoActive only,
// so the wizard is not told of an error that the user has already seen.
TEST(TradingOrderInfoView, AServerErrorReplacesThePageAndBackLeavesTheWizardsErrorAlone) {
    ShownCheckOrder shown({}, false);
    shown.tap("trading_order_info_submit");
    shown.harness->failOrder(500);
    shown.settle();
    ASSERT_TRUE(shown.harness->model->hasServerError());
    ASSERT_TRUE(shown.has("trading_order_info_server_error"));
    // The error takes the place of the order page, so the same order cannot be submitted again
    // from here.
    EXPECT_FALSE(shown.has("trading_order_info_submit"));
    shown.host->find(byText(L10n::generic_back())).tap();
    shown.settle();
    EXPECT_FALSE(*shown.harness->infoActive);
    EXPECT_FALSE(*shown.harness->wizardErrorExists);
    EXPECT_EQ(*shown.harness->wizardError, std::nullopt);
}

TEST(TradingOrderInfoView, ACreatedOrderPushesTheSummaryWithTheCheckStepsValues) {
    ShownCheckOrder shown({}, false);
    shown.tap("trading_order_info_submit");
    // This answer carries only an id, so the 1205.00 expected in the summary can come from nowhere
    // but the check step.
    shown.harness->orders.answer(CreateTradingOrderResponse{.id = "ORD-1"});
    shown.settle();
    EXPECT_TRUE(shown.harness->model->navigateToTradingOrderSummaryView.value());
    // The model's flag alone does not prove that the summary opened; it appears only if the
    // module's route accepts the model it is given.
    ASSERT_TRUE(shown.has("trading_summary"));
    EXPECT_TRUE(shown.host->exists(byText(L10n::trading_summary_buy_order_registered_title("Nestle N"))));
    EXPECT_TRUE(shown.contains("trading_summary_order", "1205.00"));
}

// Each route takes exactly one type of view model and answers nothing for other data, so a wrong
// call yields no view instead of a broken one.
TEST(TradingOrderInfoView, TheRoutesAnswerOnlyTheirOwnViewModels) {
    ShownCheckOrder shown;
    // Copying this pointer into std::any drops the const, so the stored type is the plain shared
    // pointer that a type check on the other side has to match exactly.
    const auto info = shown.harness->model;
    EXPECT_TRUE(TradingModule::response(DataURL::Trading::tradingOrderInfo(), std::any(info)));
    EXPECT_TRUE(TradingModule::response(DataURL::Trading::tradingOrderSummary(),
                                        std::any(info->tradingSummaryViewModel())));
    // The last entry has the right type but is null, so a check of the type alone would let it
    // through. The others are no data, an unrelated type and the other route's model.
    for (const auto& wrong : {std::any(), std::any(std::string("x")), std::any(info->tradingSummaryViewModel()),
                              std::any(std::shared_ptr<TradingOrderInfoViewModel>())})
        EXPECT_FALSE(TradingModule::response(DataURL::Trading::tradingOrderInfo(), wrong));
    // The same check the other way round: here the order info model is the wrong one.
    for (const auto& wrong : {std::any(), std::any(info), std::any(std::shared_ptr<TradingSummaryViewModel>())})
        EXPECT_FALSE(TradingModule::response(DataURL::Trading::tradingOrderSummary(), wrong));
}

} // namespace
} // namespace hvk
