// One order's details screen: the cancel row or the not-cancelable notice, the cancellation
// through the confirmation (answer banner, row gone; a failure keeps the row under the error),
// the sections' rows by what the order carries, and an account that could not be loaded with its
// retry.
#include "StockExchangeOrders/StockExchangeOrdersTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsView.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk::orderstest {
namespace {

// A details screen over a harness whose requests the test answers by hand. The harness is declared
// before the host and so outlives it, which keeps the model's loads valid while the view is torn
// down. Building it already shows the screen, so the first requests are out when the constructor
// returns.
struct ShownDetails {
    std::unique_ptr<DetailsHarness> harness;
    std::unique_ptr<TestHost> host;

    explicit ShownDetails(StockExchangeOrder stockExchangeOrder = order()) {
        fixtures::useDesignFonts();
        harness = std::make_unique<DetailsHarness>(std::move(stockExchangeOrder));
        // Copied into the view's factory, so the screen shares the harness's model and tests can
        // check or drive that model directly.
        auto model = harness->model;
        // The view is given the shared AppCore and a new NavigationModel through its environment,
        // so navigation state does not carry over from one test to the next.
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(StockExchangeOrderDetailsView{[model] { return model; }})))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(std::make_shared<NavigationModel>()));
        settle();
    }
    // Alternates between delivering loads and letting the view update, because either can cause
    // work for the other: a tap starts a request, and an answer changes the rows. Four rounds are
    // enough for the chains used here.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            harness->loads.settle();
            host->runUntilIdle();
        }
    }
    DetailsLoads& loads() { return harness->loads; }
    bool has(const std::string& id) { return host->exists(byIdentifier(id)); }
    std::string text(const std::string& id) { return host->find(byIdentifier(id)).text(); }
    // Answers the three requests made when the screen appears. The custody account has no IBAN and
    // the cash account has one, so the two rows exercise both ways of naming an account. Use it
    // right after construction, while those requests are still open.
    void answerAccounts() {
        answer(loads().accounts["CUST-1"], account("CUST-1", std::nullopt));
        answer(loads().accounts["CASH-1"], account("CASH-1", std::string("CH93 0076 2011 6238 5295 7")));
        answer(loads().security, SecurityDetailsResponse{});
        settle();
    }
    // Goes through the real dialog instead of calling the model. On return the request is out but
    // unanswered, so the caller decides with answer() or fail() how it ends.
    void confirmCancellation() {
        // The identifier sits on an element inside the row, so the tap goes to the ancestor that
        // handles it.
        host->find(byIdentifier("order_details_cancel")).interactiveAncestor().tap();
        settle();
        // The dialog is found by its kind, and its question is compared before the button is
        // pressed, so a different alert would not pass unnoticed.
        const auto sheet = host->find(byKind(ElementKind::alert));
        EXPECT_EQ(sheet.text(), L10n::trading_module_stock_market_orders_cancel_confirmation_question());
        host->find(byText(L10n::trading_module_stock_market_orders_abort_order())).tap();
        settle();
    }
};

TEST(StockExchangeOrderDetailsView, ACancelableOrderOffersTheCancelRowAnotherTheNotice) {
    // A null must behave like true on the screen too. Each value gets its own screen, as the order
    // is fixed when the model is built.
    for (const char* cancelable : {"true", "null"}) {
        ShownDetails shown(order(std::string(R"(, "cancelable": )") + cancelable));
        EXPECT_TRUE(shown.has("order_details_cancel")) << cancelable;
        EXPECT_FALSE(shown.has("order_details_not_cancelable")) << cancelable;
    }
    ShownDetails shown(order(R"(, "cancelable": false)"));
    EXPECT_FALSE(shown.has("order_details_cancel"));
    ASSERT_TRUE(shown.has("order_details_not_cancelable"));
    // Searches for the sentence instead of comparing the whole text, since the banner may carry
    // more than the message.
    EXPECT_NE(shown.text("order_details_not_cancelable")
                  .find(L10n::trading_module_stock_market_orders_not_cancelable()),
              std::string::npos);

    // Closed, it stays closed for the life of the view model, also when the screen shows again.
    shown.host->find(byIdentifier("status_banner_close")).tap();
    shown.settle();
    EXPECT_FALSE(shown.has("order_details_not_cancelable"));
    // Stands in for the screen appearing again: the reload must not raise the notice a second
    // time.
    shown.harness->model->loadOrderData();
    shown.settle();
    EXPECT_FALSE(shown.has("order_details_not_cancelable"));
    EXPECT_FALSE(shown.harness->model->showNotCancelableOrderInfo.value());
}

TEST(StockExchangeOrderDetailsView, TheConfirmedCancellationShowsTheAnswerAndRemovesTheRow) {
    ShownDetails shown;
    // The fixture does not call loadOrderData() itself, so this request proves that the view
    // triggers the load when it appears.
    EXPECT_EQ(shown.loads().securityRequests, std::vector<std::string>{"SEC-1"}) << "loaded when shown";
    shown.answerAccounts();

    // Backing out of the confirmation sends nothing.
    shown.host->find(byIdentifier("order_details_cancel")).interactiveAncestor().tap();
    // The dialog has to be on screen before dismissTop() can close it, hence a settle on each side
    // of the dismissal.
    shown.settle();
    shown.host->dismissTop(); // the dialog's cancel button
    shown.settle();
    EXPECT_TRUE(shown.loads().cancelRequests.empty());
    // The flag must go back to false when the dialog is dismissed, or the model would still
    // consider it open.
    EXPECT_FALSE(shown.harness->model->cancelExchangeOrderSheetActive.value());

    // The same screen is used again after backing out, so this also shows that a dismissed dialog
    // can be reopened. The one request recorded comes from this confirmation.
    shown.confirmCancellation();
    EXPECT_EQ(shown.loads().cancelRequests, std::vector<std::string>{"ORD-1"});
    // The answer's own wording has to reach the banner, so the text is one that the app's
    // localized strings are not needed for.
    answer(shown.loads().cancel, cancellation(R"({"id": 1037, "text": "Ihr Auftrag wurde storniert."})"));
    shown.settle();
    EXPECT_FALSE(shown.has("order_details_cancel"));
    ASSERT_TRUE(shown.has("order_details_cancel_answer"));
    EXPECT_NE(shown.text("order_details_cancel_answer").find("Ihr Auftrag wurde storniert."),
              std::string::npos);

    // Its close button closes it; the order stays cancelled.
    shown.host->find(byIdentifier("status_banner_close")).tap();
    shown.settle();
    EXPECT_FALSE(shown.has("order_details_cancel_answer"));
    EXPECT_FALSE(shown.has("order_details_cancel"));
}

TEST(StockExchangeOrderDetailsView, ARefusedCancellationKeepsTheRowUnderTheError) {
    ShownDetails shown;
    shown.answerAccounts();
    shown.confirmCancellation();
    // The title is set to a particular sentence so that the check below can tell the refusal's own
    // words from a general failure message.
    APIError refusal;
    refusal.status = 409;
    refusal.title = "Stornierung nicht möglich";
    fail(shown.loads().cancel, Error(refusal));
    shown.settle();
    ASSERT_TRUE(shown.has("order_details_cancel_error"));
    EXPECT_NE(shown.text("order_details_cancel_error").find("Stornierung nicht möglich"), std::string::npos);
    // The row has to survive the error, because it is the customer's way to try again.
    EXPECT_TRUE(shown.has("order_details_cancel"));
    EXPECT_FALSE(shown.has("order_details_cancel_answer"));
}

TEST(StockExchangeOrderDetailsView, TheLimitRowsFollowTheLimitTypeAndTheProfileItsValues) {
    // The JSON added to the order, and whether the rate limit and the trigger limit are expected
    // to be visible.
    struct Case {
        std::string extra;
        bool rate, trigger;
    };
    // KURS shows the rate alone, ONST the trigger alone and STLI both. STOP by amount shows
    // neither, although a trigger value of 24 is present. The last case takes away the trading
    // amount, and the rate row goes with it even for KURS.
    const std::vector<Case> cases{
        {R"(, "limitType": {"id": "KURS"}, "triggerLimit": 24)", true, false},
        {R"(, "limitType": {"id": "STLI"}, "triggerLimit": 24)", true, true},
        {R"(, "limitType": {"id": "ONST"}, "triggerLimit": 24)", false, true},
        {R"(, "limitType": {"id": "STOP"}, "triggerLimit": 24, "calculationType": "AMOUNT")", false, false},
        {R"(, "limitType": {"id": "KURS"}, "tradingAmount": null)", false, false},
    };
    for (const auto& c : cases) {
        ShownDetails shown(order(c.extra));
        shown.answerAccounts();
        // A row counts as shown when it exists, is not hidden and has text. The existence check
        // comes first, so that the element is not looked up when it is missing.
        EXPECT_EQ(shown.has("order_details_rate_limit") &&
                      !shown.host->find(byIdentifier("order_details_rate_limit")).isHidden() &&
                      !shown.text("order_details_rate_limit").empty(),
                  c.rate)
            << c.extra;
        EXPECT_EQ(shown.has("order_details_trigger_limit") &&
                      !shown.text("order_details_trigger_limit").empty(),
                  c.trigger)
            << c.extra;
    }

    ShownDetails percent(order(R"(, "calculationType": "PERCENT", "rateLimit": 101.5)"));
    percent.answerAccounts();
    // 101.5 is padded to two decimals, also for a limit in percent.
    EXPECT_NE(percent.text("order_details_rate_limit").find("101.50"), std::string::npos)
        << percent.text("order_details_rate_limit");

    // A limit beyond the currency's decimals is shown as the order holds it.
    ShownDetails fine(order(R"(, "limitType": {"id": "STLI"}, "rateLimit": 97.355, "triggerLimit": 95.1)"));
    fine.answerAccounts();
    // The third decimal must survive: 97.355 may not turn into 97.36 or 97.35. Two decimals remain
    // the minimum, so 95.1 in the next check reads 95.10.
    EXPECT_NE(fine.text("order_details_rate_limit").find("97.355"), std::string::npos)
        << fine.text("order_details_rate_limit");
    EXPECT_NE(fine.text("order_details_trigger_limit").find("95.10"), std::string::npos)
        << fine.text("order_details_trigger_limit");

    ShownDetails withoutProfile(order(R"(, "customerSegment": null, "serviceType": null)"));
    // The section disappears when both of its values are missing. No accounts are answered here,
    // as the profile comes from the order itself.
    EXPECT_FALSE(withoutProfile.has("order_details_profile"));
    ShownDetails halfProfile(order(R"(, "customerSegment": null)"));
    ASSERT_TRUE(halfProfile.has("order_details_profile"));
    // Passes when the segment's row is absent as well as when it is there but blank; either way,
    // no segment is shown to the customer.
    EXPECT_FALSE(halfProfile.has("order_details_customer_segment") &&
                 !halfProfile.text("order_details_customer_segment").empty());
    EXPECT_NE(halfProfile.text("order_details_profile").find("Execution only"), std::string::npos);
}

TEST(StockExchangeOrderDetailsView, AmountsAndAccountsByOrderKind) {
    // A negative amount on a sale tells the two places apart: the amount row drops the sign of
    // -250, the indicative row keeps it.
    ShownDetails sell(
        order(R"(, "orderKind": "SELL", "tradingAmount": {"value": -250.00, "currency": "CHF"})"));
    sell.answerAccounts();
    EXPECT_EQ(sell.text("order_details_amount").find('-'), std::string::npos)
        << sell.text("order_details_amount");
    EXPECT_NE(sell.text("order_details_indicative_order").find("-"), std::string::npos)
        << "signed in the order section: " << sell.text("order_details_indicative_order");
    // The cash account is titled by the direction of the money: credit for a sale, debit for the
    // purchase further down. The debit title must be gone here, not merely joined by the other
    // one.
    EXPECT_TRUE(sell.host->exists(
        byText(L10n::trading_module_stock_market_orders_details_credit_account_title_text())));
    EXPECT_FALSE(sell.host->exists(
        byText(L10n::trading_module_stock_market_orders_details_debit_account_title_text())));
    EXPECT_NE(sell.text("order_details_cash_account").find("CH93 0076"), std::string::npos);
    EXPECT_NE(sell.text("order_details_custody_account").find("835-100471-01"), std::string::npos)
        << "the number without an IBAN";

    ShownDetails buy;
    buy.answerAccounts();
    EXPECT_TRUE(buy.host->exists(
        byText(L10n::trading_module_stock_market_orders_details_debit_account_title_text())));
    // The security was answered with an empty response, so the rating has no value and the row
    // shows a dash in its place.
    EXPECT_NE(buy.text("order_details_sustainability_rating").find("-"), std::string::npos);
}

TEST(StockExchangeOrderDetailsView, AnAccountThatFailedShowsItsErrorRowAndItsRetryReloadsOnlyIt) {
    ShownDetails shown;
    // One account succeeds and the other fails, so the checks can show that the error stays with
    // its own row. The security is left unanswered, which must not hold back either of them.
    answer(shown.loads().accounts["CUST-1"], account("CUST-1", std::nullopt));
    fail(shown.loads().accounts["CASH-1"], Error(APIError::timeout()));
    shown.settle();
    ASSERT_TRUE(shown.has("order_details_cash_error"));
    EXPECT_NE(
        shown.text("order_details_cash_error")
            .find(L10n::trading_module_stock_market_orders_details_debit_account_not_available_description()),
        std::string::npos);
    EXPECT_TRUE(shown.has("order_details_custody_account"));
    // Counted from here because both accounts were already requested when the screen appeared;
    // what matters is the difference.
    const auto before = shown.loads().accountRequests.size();
    // Replaced before the tap, so that the retry takes up a new subject and not the one that has
    // already failed.
    shown.loads().accounts["CASH-1"] = {};
    shown.host->find(byText(L10n::general_data_cant_be_loaded_screen_button_text())).tap();
    shown.settle();
    // Exactly one more request, and the next check shows that it names the cash account: the
    // custody account, already loaded, is left alone.
    EXPECT_EQ(shown.loads().accountRequests.size(), before + 1);
    EXPECT_EQ(shown.loads().accountRequests.back(), "CASH-1");
    answer(shown.loads().accounts["CASH-1"], account("CASH-1", std::nullopt));
    shown.settle();
    // Success has to swap the error row for the account row. The account comes without an IBAN
    // this time, which must not keep its row from showing.
    EXPECT_FALSE(shown.has("order_details_cash_error"));
    EXPECT_TRUE(shown.has("order_details_cash_account"));
}

} // namespace
} // namespace hvk::orderstest
