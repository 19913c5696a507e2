// The order wizard screen over its view model: title, headers and price by order kind and
// calculation type, the sections a loading error removes, the cash account choice, the back-end's
// messages below the validate button, and the hidden links that hand the order to the check-order
// step and the summary with the data their routes need.
#include "TradingWizard/TradingWizardTestSupport.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/CheckOrder/TradingOrderInfoViewModel.h"
#include "VestrelTrading/OrderSummary/TradingSummaryViewModel.h"
#include "VestrelTrading/TradingModule.h"
#include "VestrelTrading/TradingWizard/TradingWizardView.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace hvk::wizardtest {
namespace {

/// Stands in for the check-order step and the summary: keeps the routes it was asked to show, with
/// their data. Put first, so it answers before any other module.
struct WizardDestinationRoutes {
    // One list for the whole process, created on first use. Entries stay until a new
    // ScopedWizardDestinations clears them, so a test reads its latest route with back().
    static std::vector<std::pair<std::string, std::any>>& shown() {
        static std::vector<std::pair<std::string, std::any>> list;
        return list;
    }
    // Only the URL decides; the data is ignored here and kept by response(), so that a test can
    // examine its type and content itself.
    static bool canHandle(const URL& url, const std::any&) {
        return url == DataURL::Trading::tradingOrderInfo() || url == DataURL::Trading::tradingOrderSummary();
    }
    // Each call for a handled URL adds an entry, also when the same screen is asked for again. The
    // view's identifier is built from the last part of the path, for example
    // wizard_destination_tradingOrderInfo, which is how tests see that a step was pushed.
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        shown().emplace_back(url.lastPathComponent(), data);
        return ModularResponse::makeView(
            Text("destination " + url.lastPathComponent())
                .accessibilityIdentifier("wizard_destination_" + url.lastPathComponent()));
    }
    static void registerDependencies() {}
    static void prepareForSearch() {}
};

struct ScopedWizardDestinations {
    ScopedWizardDestinations() {
        WizardDestinationRoutes::shown().clear();
        auto& modules = AppCore::modules();
        modules.insert(modules.begin(), Modular::of<WizardDestinationRoutes>());
    }
    ~ScopedWizardDestinations() {
        // Entries are removed by type, not by position, because the list may have changed since
        // the insertion. With two guards alive at once, the first to end removes the entries of
        // both.
        std::erase_if(AppCore::modules(),
                      [](const Modular& m) { return m.type == typeid(WizardDestinationRoutes); });
    }
    // A copy would remove the module at the end of its own life, while the first guard still
    // relies on it.
    ScopedWizardDestinations(const ScopedWizardDestinations&) = delete;
    ScopedWizardDestinations& operator=(const ScopedWizardDestinations&) = delete;
};

/// The button of an account picker's row: it lies beside the row's content.
ElementRef pickerRowButton(TestHost& host, const std::string& text) {
    // Takes the first stack whose combined text contains the wanted part, so the text must be
    // specific to one row. The button is expected as the stack's first child; with no children,
    // at(0) throws.
    for (const auto& row : host.findAll(byKind(ElementKind::zstack)))
        if (row.element().allText().find(text) != std::string::npos)
            return ElementRef(host, row.element().children.at(0).id);
    // There is no return after this line, so the function depends on fail() not coming back.
    host.fail("no picker row of " + text);
}

/// The bullets in front of the back-end's messages.
std::size_t messageBullets(TestHost& host) {
    // Counts over the entire screen, not just the error section: another system image named
    // circle.fill elsewhere would be included in the number.
    const auto images = host.findAll(byKind(ElementKind::image));
    return static_cast<std::size_t>(std::ranges::count_if(images, [](const ElementRef& image) {
        const auto& source = image.element().image;
        return source && source->kind == ImageSource::Kind::system && source->name == "circle.fill";
    }));
}

// Security details that are relevant and have a document, the combination for which the document
// row is expected. The summary also needs these details before it can be built.
constexpr const char* kWizardDetails = R"({"id": "SEC-1", "description": "Nestle N", "kind": "Aktie",
    "tradingAllowed": true, "isBibRelevant": true, "hasBibDocument": true, "allowedAccountTypes": [],
    "securityCurrencyId": "CHF", "calculationTypes": []})";

// Runs the real wizard screen over the harness's model, so that a test can act on either side and
// read the result on the other.
struct ShownWizard {
    ScopedWizardDestinations destinations;
    std::unique_ptr<WizardHarness> harness;
    std::unique_ptr<TestHost> host;

    explicit ShownWizard(OrderKind kind = OrderKind::buy, TradingPositionData position = wizardPosition()) {
        // Set before the host is created, because the screen is laid out with these fonts and one
        // test compares a line's font.
        fixtures::useDesignFonts();
        harness = std::make_unique<WizardHarness>(kind, std::move(position));
        auto model = harness->model;
        host = std::make_unique<TestHost>(wizardScreen(*harness));
        settle();
    }
    static AnyView wizardScreen(const WizardHarness& harness) {
        auto model = harness.model;
        // The factory hands out the harness's own model, so view and test share one state. The
        // lambda holds its own copy of the pointer.
        return AnyView(NavigationStack(AnyView(TradingWizard{[model] { return model; }})))
            .environmentObject(AppCore::sharedPointer())
            .environmentObject(std::make_shared<NavigationModel>())
            .environment<MainQueueSchedulerKey>(harness.scheduler);
    }
    ~ShownWizard() {
        // The screen goes before the harness, since it still refers to the harness's model and
        // scheduler.
        host.reset();
        harness.reset();
    }
    ShownWizard(const ShownWizard&) = delete;
    ShownWizard& operator=(const ShownWizard&) = delete;

    WizardHarness& h() { return *harness; }
    TradingWizardViewModel& model() { return *harness->model; }
    // Alternates scheduler and screen, because a turn can change state that the screen must draw,
    // and drawing can schedule further work. The number of rounds is fixed at six and there is no
    // check for quiet, so a longer chain needs another call.
    void settle() {
        for (int i = 0; i < 6; ++i) {
            harness->scheduler->advance();
            host->runUntilIdle();
        }
    }
    /// Accounts, best match, places, limits and the security: 10 units of a complete order.
    void prepareCompleteOrder() {
        // Answered before the rest, so the security is already known when the order's inputs are
        // filled in.
        harness->details.answer(tradingtest::decoded<SecurityDetailsResponse>(kWizardDetails));
        harness->prepareCompleteOrder();
        // The last loads, so no loading overlay covers the screen.
        if (!harness->profile.requests.empty())
            harness->profile.answer(WizardHarness::Details::ProfileParameters{});
        if (!harness->counts.requests.empty())
            harness->counts.answer(PositionsCount{wizardDec("50"), wizardDec("0")});
        settle();
        // A failing ASSERT leaves only this helper and not the calling test, so the test goes on
        // and may report further failures that follow from this one.
        ASSERT_FALSE(model().isLoading.value());
    }
    // Moves time past the button's firing interval after the tap. Without that, a second
    // validate() in the same test would fall into the interval and its tap would be ignored.
    void validate() {
        host->find(byIdentifier("trading_wizard_validate")).tap();
        settle();
        harness->scheduler->advance(GeneralButton::firingInterval); // the button takes taps again
        settle();
    }
    // Fails the running order request, so an order must have been sent before. The extra settle()
    // lets the screen draw the refusal.
    void refuse(const char* json) {
        harness->failOrder(wizardRefusal(json));
        settle();
    }
    bool has(const std::string& id) { return host->exists(byIdentifier(id)); }
    std::string text(const std::string& id) { return host->find(byIdentifier(id)).text(); }
    // Matches a whole text; for a part of a longer line use showsPart().
    bool shows(const std::string& text) { return host->exists(byText(text)); }
    bool showsPart(const std::string& part) { return host->exists(byTextContaining(part)); }
};

TEST(TradingWizardView, TitleHeadersAndPriceFollowTheOrderKind) {
    struct Case {
        OrderKind kind;
        std::string title, cashHeader;
        bool price;
    };
    // Buy and sale differ in title, cash account header, price line and the font of the security's
    // name, so each row carries what its kind must show.
    for (const auto& c : std::vector<Case>{
             {OrderKind::buy, L10n::trading_wizard_buy_title(),
              L10n::trading_module_stock_market_orders_details_debit_account_title_text(), true},
             {OrderKind::sell, L10n::trading_wizard_sell_title(),
              L10n::trading_wizard_credit_cash_account_text(), false},
         }) {
        ShownWizard shown(c.kind);
        shown.prepareCompleteOrder();
        EXPECT_TRUE(shown.shows(c.title)) << c.title;
        EXPECT_TRUE(shown.shows(c.cashHeader)) << c.cashHeader;
        EXPECT_EQ(shown.has("trading_wizard_price"), c.price) << c.title;
        EXPECT_TRUE(shown.has("trading_wizard_price_date")) << "the date line always shows";
        // The name is set in the strong font when no price line follows it, and in the regular one
        // when the price is shown.
        EXPECT_EQ(shown.host->find(byIdentifier("trading_wizard_security_name")).font(),
                  c.price ? Typography::bodyRegularM() : Typography::bodyStrongL());
        if (c.price) {
            // Number and currency are looked for separately, so the formatting between them is not
            // pinned by this test.
            EXPECT_NE(shown.text("trading_wizard_price").find("97.42"), std::string::npos)
                << shown.text("trading_wizard_price");
            EXPECT_NE(shown.text("trading_wizard_price").find("CHF"), std::string::npos);
        }
        EXPECT_TRUE(shown.has("trading_wizard_document_row")) << "relevant with a document";
    }
}

TEST(TradingWizardView, PercentPositionsShowThePriceAsAPercentageAndNamelessOnesNoName) {
    auto position = wizardPosition({}, CalculationType::PERCENT);
    // Without a name the line must be missing altogether, not drawn empty; the date line below it
    // is unaffected.
    position.positionName = std::nullopt;
    ShownWizard shown(OrderKind::buy, position);
    shown.prepareCompleteOrder();
    ASSERT_TRUE(shown.has("trading_wizard_price"));
    const auto price = shown.text("trading_wizard_price");
    // Both directions are checked: the percent sign is there and the currency is not, so a price
    // showing both would fail.
    EXPECT_NE(price.find("%"), std::string::npos) << price;
    EXPECT_EQ(price.find("CHF"), std::string::npos) << price;
    EXPECT_FALSE(shown.has("trading_wizard_security_name"));
    EXPECT_TRUE(shown.has("trading_wizard_price_date"));
}

TEST(TradingWizardView, ALoadingErrorLeavesOnlyTheSecurityAndTheOrder) {
    ShownWizard shown;
    // Accounts and best match load normally, so the sections that vanish below do so because of
    // the places alone.
    shown.h().answerPlainAccounts();
    shown.h().answerBestMatch("CASH-1");
    shown.h().places.answer(TradingPlaceResponse{{}}); // an empty list counts as a loading error
    shown.settle();
    EXPECT_TRUE(shown.has("trading_wizard_security"));
    EXPECT_TRUE(shown.shows(L10n::trading_wizard_order_text()));
    // Even the sections whose own data has arrived are removed, together with the validate button,
    // so no order can be started from this state.
    for (const char* gone :
         {"trading_wizard_custody_account", "trading_wizard_cash_account", "trading_wizard_validate"})
        EXPECT_FALSE(shown.has(gone)) << gone;
    EXPECT_FALSE(shown.has("trading_wizard_price")) << "no place: no price line";
}

TEST(TradingWizardView, WithoutACashAccountTheChooseRowOpensThePicker) {
    ShownWizard shown;
    shown.h().answerPlainAccounts();
    shown.h().answerBestMatch("ELSEWHERE"); // not a cash account the customer may use
    shown.h().answerPlacesAndLimits();
    shown.settle();
    ASSERT_TRUE(shown.has("trading_wizard_choose_cash_account"));
    EXPECT_TRUE(shown.shows(L10n::trading_wizard_choose_credit_cash_account_text()));
    EXPECT_FALSE(shown.host->find(byIdentifier("trading_wizard_validate")).isEnabled());

    // The identifier belongs to the row's content, while the tap is handled by an element around
    // it, hence the step up to the interactive ancestor.
    shown.host->find(byIdentifier("trading_wizard_choose_cash_account")).interactiveAncestor().tap();
    shown.settle();
    ASSERT_TRUE(shown.has("trading_wizard_cash_picker"));
    // The picker shows the account as CH-CASH-2, while the model knows it by the id CASH-2. The
    // row is therefore found by one and checked by the other.
    pickerRowButton(*shown.host, "CH-CASH-2").tap();
    shown.settle();
    ASSERT_TRUE(shown.model().selectedDebitCashAccount.value());
    EXPECT_EQ((*shown.model().selectedDebitCashAccount.value())->id(), "CASH-2");
    // The choice is in the model while the picker is still open. Going back shows that the wizard
    // has replaced the choose row with the chosen account.
    shown.host->goBack();
    shown.settle();
    EXPECT_FALSE(shown.has("trading_wizard_choose_cash_account"));
    EXPECT_TRUE(shown.showsPart("CH-CASH-2"));
}

TEST(TradingWizardView, CustodySectionNeedsAnAccountAndASaleFromAPlainCustodyAccountHasNoPicker) {
    ShownWizard none;
    // Just a cash account is answered, so the section must be absent together with its header.
    none.h().answerAccounts({wizardAccount("CASH-1", AccountType::account)});
    none.h().answerPlacesAndLimits();
    none.settle();
    EXPECT_FALSE(none.has("trading_wizard_custody_account"));
    EXPECT_FALSE(none.shows(L10n::trading_wizard_custody_account_text()));

    for (const auto kind : {OrderKind::buy, OrderKind::sell}) {
        ShownWizard shown(kind);
        // Two custody accounts are needed here: with a single one, a missing picker would say
        // nothing about the order kind.
        shown.h().answerAccounts({wizardAccount("CUST-1", AccountType::custodyAccount),
                                  wizardAccount("CUST-2", AccountType::custodyAccount),
                                  wizardAccount("CASH-1", AccountType::account)});
        shown.h().answerPlacesAndLimits();
        shown.settle();
        ASSERT_TRUE(shown.has("trading_wizard_custody_account"));
        auto row = shown.host->find(byIdentifier("trading_wizard_custody_account"));
        // One piece of code serves both kinds: for the sale the lookup or the tap may throw, and
        // that is accepted. A buy whose tap failed does not slip through, as its picker is then
        // missing in the check below.
        try {
            row.interactiveAncestor().tap();
        } catch (const std::exception&) {
            // nothing to tap: the sale's row is no link
        }
        shown.settle();
        EXPECT_EQ(shown.has("trading_wizard_custody_picker"), kind == OrderKind::buy)
            << "a buy may choose among custody accounts, a sale stays with its own";
    }
}

// A retirement custody account without a usable linked cash account: nothing to choose from, a
// warning under the button, and no order.
TEST(TradingWizardView, WithoutALinkedRetirementCashAccountNothingCanBeChosenOrValidated) {
    ShownWizard shown;
    shown.h().answerPlainAccounts();
    shown.h().answerBestMatch("ELSEWHERE"); // no cash account chosen
    shown.h().answerPlacesAndLimits();
    // Set by hand after the loads, because the plain accounts used here do not raise it. It comes
    // on top of the missing cash account, so that the choose row is present and can be tried.
    shown.model().noLinkedRetirementCashAccountAvailable = true;
    shown.settle();
    ASSERT_TRUE(shown.has("trading_wizard_choose_cash_account"));
    // An exception is accepted here too; the verdict comes from the picker's absence after
    // settle().
    try {
        shown.host->find(byIdentifier("trading_wizard_choose_cash_account")).interactiveAncestor().tap();
    } catch (const std::exception&) {
        // nothing to tap: the row is no link
    }
    shown.settle();
    EXPECT_FALSE(shown.has("trading_wizard_cash_picker"));
    EXPECT_TRUE(shown.has("trading_wizard_no_retirement_cash_account"));
    EXPECT_TRUE(shown.shows(L10n::trading_wizard_no_retirement_cash_account_text()));
    EXPECT_FALSE(shown.host->find(byIdentifier("trading_wizard_validate")).isEnabled());
}

// Three messages, of which two are listed: 7 and 8 are shown, 0 is not. That gives the plural
// title and two bullets. The INFORMATION message does not prevent the switch, unlike a WARNING.
constexpr const char* kWizardTwoWarnings = R"({"status": 428, "additionalInfo": [{"userMessages": [
    {"id": 0, "level": "CONFIRM", "text": "Order confirmation"},
    {"id": 7, "level": "CONFIRM", "text": "Risky product"},
    {"id": 8, "level": "INFORMATION", "text": "Outside trading hours"}]}]})";

// 428 -> messages under the button (bulleted when several) and the switch; accepting and
// validating again pushes the check-order step with the order, its choices and bindings back.
TEST(TradingWizardView, AcceptedWarningsPushTheCheckOrderStepWithTheOrder) {
    ShownWizard shown;
    shown.prepareCompleteOrder();
    ASSERT_TRUE(shown.host->find(byIdentifier("trading_wizard_validate")).isEnabled());
    shown.validate();
    ASSERT_EQ(shown.h().orderRequests.size(), 1u);
    shown.refuse(kWizardTwoWarnings);

    ASSERT_TRUE(shown.has("trading_wizard_error"));
    EXPECT_TRUE(shown.shows(L10n::trading_wizard_validate_order_error_title_plural()));
    EXPECT_TRUE(shown.shows("Risky product"));
    EXPECT_TRUE(shown.shows("Outside trading hours"));
    EXPECT_FALSE(shown.shows("Order confirmation")) << "the order's own confirmations are not listed";
    EXPECT_EQ(messageBullets(*shown.host), 2u) << "one bullet per message";
    ASSERT_TRUE(shown.has("trading_wizard_accept_warnings"));
    EXPECT_FALSE(shown.host->find(byIdentifier("trading_wizard_validate")).isEnabled());

    // Accepting opens the button, which the refusal had disabled; without this step the second
    // validate() would tap a disabled button.
    shown.host->find(byIdentifier("trading_wizard_accept_warnings")).toggle();
    shown.settle();
    EXPECT_TRUE(shown.model().acceptTradingOrderWarningsToggle.value());
    shown.validate();
    EXPECT_EQ(shown.h().orderRequests.size(), 1u) << "the check-order step sends it, not the wizard";
    ASSERT_TRUE(shown.has("wizard_destination_tradingOrderInfo"));
    ASSERT_FALSE(WizardDestinationRoutes::shown().empty());
    // The pointer form of any_cast gives null when the type does not match, so wrong route data
    // fails the assertion below instead of throwing out of the test.
    const auto* info = std::any_cast<std::shared_ptr<TradingOrderInfoViewModel>>(
        &WizardDestinationRoutes::shown().back().second);
    // Checks both levels, the cast and the shared pointer inside it, before the data is
    // dereferenced.
    ASSERT_TRUE(info && *info) << "the check-order route's data";
    const auto& check = **info;
    ASSERT_TRUE(check.tradingOrderRequestData.meta);
    EXPECT_EQ(check.tradingOrderRequestData.meta->confirmations.size(), 3u);
    EXPECT_EQ(check.selectedTradingPlace.id, "XSWX");
    EXPECT_EQ(check.selectedRateLimit.id, "MARKET");
    EXPECT_EQ(check.custodyAccount->id(), "CUST-1");
    EXPECT_EQ(check.cashAccount->id(), "CASH-1");
    EXPECT_EQ(check.orderKind, OrderKind::buy);
    // The refusal that led here travels along, so the check-order step can show what was accepted.
    ASSERT_TRUE(check.createTradingOrderError);
    EXPECT_EQ(check.createTradingOrderError->status, 428);

    // The check-order step hands a failure back through its bindings and closes.
    check.createTradingOrderProviderError.set(wizardRefusal(R"({"status": 400, "title": "Order refused"})"));
    // The mark must be set before the step closes. When the wizard returns it resets its errors,
    // and only a marked error survives that first reset; without the mark the text expected below
    // would be gone.
    check.createTradingOrderErrorExists.set(true);
    check.tradingOrderInfoViewActive.set(false);
    shown.settle();
    EXPECT_FALSE(shown.has("wizard_destination_tradingOrderInfo"));
    EXPECT_TRUE(shown.model().createTradingOrderError.value());
    EXPECT_TRUE(shown.showsPart("Order refused")) << "the error written back shows in the wizard";
}

TEST(TradingWizardView, TheValidateButtonTappedAsTheStockWarningComesAboveItStillSends) {
    ShownWizard shown;
    shown.prepareCompleteOrder();
    ASSERT_FALSE(shown.has("trading_wizard_stock_error"));
    // This reference is kept on purpose and used again after the screen has changed, like a finger
    // already on its way to the button.
    const auto validate = shown.host->find(byIdentifier("trading_wizard_validate"));
    ASSERT_TRUE(validate.isEnabled());
    const auto before = validate.id();

    // The positions' answer brings the warning between the user's look and the tap.
    shown.model().tradingOrderDetailsViewModel->showStockErrorBanner = true;
    shown.settle();
    ASSERT_TRUE(shown.has("trading_wizard_stock_error"));
    // The button must keep its identity when a row appears above it. If it were rebuilt under a
    // new id, the kept reference would no longer lead to it and the tap would be lost.
    EXPECT_EQ(shown.host->find(byIdentifier("trading_wizard_validate")).id(), before);
    validate.tap();
    shown.settle();
    EXPECT_EQ(shown.h().orderRequests.size(), 1u);
}

TEST(TradingWizardView, TheSwitchTouchedAsABannerComesAboveItStillTakesTheTouch) {
    struct Case {
        const char* name;
        // Changes the model so that the banner appears, run after the switch has been looked up
        // and before it is touched.
        std::function<void(TradingWizardViewModel&)> comes; // between the user's look and the touch
        const char* banner;
    };
    const std::vector<Case> cases{
        {"the missing retirement cash account",
         [](TradingWizardViewModel& m) { m.noLinkedRetirementCashAccountAvailable = true; },
         "trading_wizard_no_retirement_cash_account"},
        {"a corrected valid-to date",
         [](TradingWizardViewModel& m) { m.validToDateErrorText = std::string("Date moved"); },
         "trading_wizard_valid_to_date_error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownWizard shown;
        shown.prepareCompleteOrder();
        shown.validate();
        shown.refuse(kWizardTwoWarnings);
        // Looked up while the refusal is on show and the new banner is not, so the reference dates
        // from the earlier layout.
        const auto toggle = shown.host->find(byIdentifier("trading_wizard_accept_warnings"));
        const auto before = toggle.id();
        c.comes(shown.model());
        shown.settle();
        ASSERT_TRUE(shown.has(c.banner));
        EXPECT_EQ(shown.host->find(byIdentifier("trading_wizard_accept_warnings")).id(), before);
        // Uses the old reference. The check on the model afterwards shows that the touch reached
        // the real switch and not a leftover of the earlier layout.
        toggle.toggle();
        shown.settle();
        EXPECT_TRUE(shown.model().acceptTradingOrderWarningsToggle.value());
    }
}

TEST(TradingWizardView, OneMessageShowsAsOneLineAndAWarningWithoutSwitch) {
    ShownWizard shown;
    shown.prepareCompleteOrder();
    shown.validate();
    // Both messages have a text, so the CONFIRM is left out because of the WARNING beside it and
    // not because it has nothing to show. One remaining message gives the singular title.
    shown.refuse(R"({"status": 428, "additionalInfo": [{"userMessages": [
        {"id": 5, "level": "WARNING", "text": "Market closed"}, {"id": 6, "level": "CONFIRM", "text": "Sure?"}]}]})");
    ASSERT_TRUE(shown.has("trading_wizard_error"));
    EXPECT_TRUE(shown.shows(L10n::trading_wizard_validate_order_error_title_singular()));
    EXPECT_TRUE(shown.shows("Market closed"));
    EXPECT_EQ(messageBullets(*shown.host), 0u) << "a single message has no bullet";
    EXPECT_FALSE(shown.shows("Sure?"));
    EXPECT_FALSE(shown.has("trading_wizard_accept_warnings")) << "a warning is not accepted by the switch";
    EXPECT_FALSE(shown.host->find(byIdentifier("trading_wizard_validate")).isEnabled());
}

TEST(TradingWizardView, OtherRefusalsShowTheCommonBannerAndADateCorrectionItsText) {
    ShownWizard shown;
    shown.prepareCompleteOrder();
    shown.validate();
    // A 400 leaves the button usable, unlike the 428 cases, which is why the test can validate
    // again without accepting anything.
    shown.refuse(R"({"status": 400, "title": "Not tradable today", "detail": "Try tomorrow"})");
    ASSERT_TRUE(shown.has("trading_wizard_error"));
    EXPECT_TRUE(shown.showsPart("Not tradable today"));
    EXPECT_FALSE(shown.has("trading_wizard_accept_warnings"));

    shown.validate(); // sending again clears the error first
    EXPECT_FALSE(shown.showsPart("Not tradable today"));
    ASSERT_EQ(shown.h().orderRequests.size(), 2u);
    // The correction uses up the refusal: its text appears in a banner of its own, and the common
    // error section stays away.
    shown.refuse(R"({"status": 412, "detail": "Date moved to the next trading day",
        "additionalInfo": [{"fieldName": "validToDate", "correctedValue": "2030-06-28T00:00:00.000Z"}]})");
    ASSERT_TRUE(shown.has("trading_wizard_valid_to_date_error"));
    EXPECT_TRUE(shown.shows("Date moved to the next trading day"));
    EXPECT_FALSE(shown.has("trading_wizard_error")) << "the correction is no error";
}

// A created order pushes the summary with the request, the choices and the answer's amount.
TEST(TradingWizardView, ACreatedOrderPushesTheSummary) {
    ShownWizard shown;
    shown.prepareCompleteOrder();
    shown.validate();
    // Decoded from JSON, so the amount takes the same way as a real answer. The value fits the
    // order: 10 units at 97.42 make 974.20.
    shown.h().orders.answer(tradingtest::decoded<CreateTradingOrderResponse>(
        R"({"id": "ORD-1", "amount": {"value": 974.20, "currency": "CHF"}})"));
    shown.settle();
    ASSERT_TRUE(shown.has("wizard_destination_tradingOrderSummary"));
    // As with the check-order step, a wrong type gives null here and is reported by the assertion
    // that follows.
    const auto* summary = std::any_cast<std::shared_ptr<TradingSummaryViewModel>>(
        &WizardDestinationRoutes::shown().back().second);
    ASSERT_TRUE(summary && *summary) << "the summary route's data";
    const auto& s = **summary;
    EXPECT_EQ(s.tradingOrderRequestData.quantityUnits, wizardDec("10"));
    ASSERT_TRUE(s.securityDetails);
    EXPECT_EQ(s.custodyAccount->id(), "CUST-1");
    EXPECT_EQ(s.cashAccount->id(), "CASH-1");
    ASSERT_TRUE(s.approximateAmount);
    // The amount comes from the answer to the order, so it must arrive in the summary as it was
    // sent.
    EXPECT_EQ(s.approximateAmount->value, wizardDec("974.20"));
    EXPECT_EQ(s.orderKind, OrderKind::buy);
}

TEST(TradingWizardView, DestinationDataNeedsEveryPartOfTheOrder) {
    // No screen is needed: both functions build their data from the model alone and give nothing
    // back while a part is missing.
    WizardHarness h;
    EXPECT_FALSE(makeTradingOrderInfoViewModel(h.model)) << "no request yet";
    EXPECT_FALSE(makeTradingSummaryViewModel(h.model));
    h.prepareCompleteOrder();
    h.model->validateOrder();
    h.settle();
    // A request is enough for the check-order data, even while its answer is outstanding; the
    // summary needs the answer and the security details as well.
    EXPECT_TRUE(makeTradingOrderInfoViewModel(h.model));
    EXPECT_FALSE(makeTradingSummaryViewModel(h.model)) << "no answer yet";
    EXPECT_NE(makeTradingOrderInfoViewModel(h.model), makeTradingOrderInfoViewModel(h.model))
        << "new each time";
    h.orders.answer(CreateTradingOrderResponse{.id = "ORD-1"});
    h.settle();
    EXPECT_FALSE(makeTradingSummaryViewModel(h.model)) << "the summary needs the security details";
    h.details.answer(tradingtest::decoded<SecurityDetailsResponse>(kWizardDetails));
    h.settle();
    // Taken just before the summary is built. A check-order step created along the way would load
    // its profile and raise this number.
    const auto profileLoads = h.checkProfile.requests.size();
    const auto summary = makeTradingSummaryViewModel(h.model);
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->securityDetails);
    EXPECT_EQ(h.checkProfile.requests.size(), profileLoads) << "no check-order step is built for the summary";
    // Everything else stays in place, so the two refusals below show that the cash account is
    // required by both functions.
    h.model->selectedDebitCashAccount = std::nullopt;
    EXPECT_FALSE(makeTradingOrderInfoViewModel(h.model));
    EXPECT_FALSE(makeTradingSummaryViewModel(h.model));
}

// Coming back to the wizard runs its reset: the flags end false, an ordinary error is cleared.
TEST(TradingWizardView, ComingBackResetsTheErrorsAndTheNavigationFlags) {
    ShownWizard shown;
    shown.prepareCompleteOrder();
    // Sets the navigation flag by hand, which pushes the step without sending or accepting an
    // order.
    shown.model().navigateToTradingOrderInfo = true;
    shown.settle();
    ASSERT_TRUE(shown.has("wizard_destination_tradingOrderInfo"));
    // The error is set without the mark that the check-order step leaves with its own errors, so
    // the reset on return has no reason to keep it.
    shown.model().createTradingOrderError = wizardRefusal(R"({"status": 400, "title": "Refused"})");
    ASSERT_TRUE(shown.model().presentTradingErrorView.value());
    shown.host->goBack();
    shown.settle();
    EXPECT_FALSE(shown.has("wizard_destination_tradingOrderInfo"));
    EXPECT_FALSE(shown.model().navigateToTradingOrderInfo.value());
    EXPECT_FALSE(shown.model().navigateToTradingOrderSummary.value());
    EXPECT_FALSE(shown.model().presentTradingErrorView.value())
        << "the wizard reset its errors when it came back";
    EXPECT_FALSE(shown.model().createTradingOrderError.value());
}

// The default trading place marks an input focus to clear errors; that mark is consumed, so the
// units field made once the security is known does not take the keyboard by itself.
TEST(TradingWizardView, TheWizardOpensWithoutTheKeyboardUntilAFieldIsTapped) {
    ShownWizard shown;
    shown.prepareCompleteOrder();
    ASSERT_TRUE(shown.has("trading_wizard_quantity_field"));
    EXPECT_FALSE(shown.model().tradingOrderDetailsViewModel->inputFocused.value()) << "the focus is consumed";
    EXPECT_FALSE(shown.shows(L10n::menu_done_button_text())) << "no keyboard bar without a focused field";

    // A std::function, because the lambda calls itself. It goes depth first through the children
    // and returns the first text field, or null if there is none. The pointer leads into the
    // host's element tree, so its id is used before the next settle().
    std::function<const Element*(const Element&)> textField = [&](const Element& e) -> const Element* {
        if (e.kind == ElementKind::textField)
            return &e;
        for (const auto& c : e.children)
            if (const auto* found = textField(c))
                return found;
        return nullptr;
    };
    const auto* units = textField(shown.host->find(byIdentifier("trading_wizard_quantity_field")).element());
    ASSERT_TRUE(units);
    // Focuses the input itself, not the container that carries the identifier.
    ElementRef(*shown.host, units->id).focus();
    shown.settle();
    EXPECT_TRUE(shown.shows(L10n::menu_done_button_text())) << "the field edited has its Done";
}

// The back-end's answer stands under the validate button, below a long form: the list brings the
// button's row and what follows it into view.
TEST(TradingWizardView, TheBackEndsAnswerIsScrolledIntoView) {
    ShownWizard shown;
    shown.prepareCompleteOrder();
    // Earlier steps may have scrolled already, so only requests beyond this number count as caused
    // by the refusal.
    const auto before = shown.host->scrollRequests().size();
    shown.validate();
    shown.refuse(kWizardTwoWarnings);
    ASSERT_TRUE(shown.has("trading_wizard_accept_warnings"));
    ASSERT_GT(shown.host->scrollRequests().size(), before);
    const auto& request = shown.host->scrollRequests().back();
    EXPECT_EQ(request.anchorName(), "top");
    const auto button = shown.host->find(byIdentifier("trading_wizard_validate")).id();
    // The scroll target is the row around the button and not the button itself, so the test
    // searches the target's tree for the button's id. Overlays are searched as well as children,
    // since the button may lie in either.
    std::function<bool(const Element&)> holdsButton = [&](const Element& e) {
        if (e.id == button)
            return true;
        for (const auto& c : e.children)
            if (holdsButton(c))
                return true;
        for (const auto& c : e.overlays)
            if (holdsButton(c))
                return true;
        return false;
    };
    EXPECT_TRUE(holdsButton(shown.host->lastScrollTarget().element()))
        << "the row scrolled to holds the validate button";
}

TEST(TradingWizardView, TheOrderRoutesAnswerTheWizardOnlyForAPositionAndItsLinkFlag) {
    loadingtest::ensureServerConfig();
    // The static makes the registration happen once per process, so running this test again does
    // not add the module a second time.
    static const bool registered = [] {
        AppCore::shared().register_<TradingModule>();
        return true;
    }();
    (void)registered;
    const auto flag = Binding<bool>::variable(true);
    for (const auto* route : {"//trading/buyOrder", "//trading/sellOrder"}) {
        const auto url = *URL::parse(route);
        // Three incomplete inputs are refused: nothing, the position alone and the flag alone.
        // Only the pair of both is answered.
        EXPECT_FALSE(TradingModule::response(url, std::any())) << route;
        EXPECT_FALSE(TradingModule::response(url, std::any(wizardPosition()))) << route;
        EXPECT_FALSE(TradingModule::response(url, std::any(flag))) << route;
        // std::any matches exact types, so the position and the binding must travel as one pair in
        // this order.
        const auto answer = TradingModule::response(url, std::any(std::make_pair(wizardPosition(), flag)));
        ASSERT_TRUE(answer) << route;
        EXPECT_TRUE(answer->is<ModularResponse::view>()) << route;
    }
}

} // namespace
} // namespace hvk::wizardtest
