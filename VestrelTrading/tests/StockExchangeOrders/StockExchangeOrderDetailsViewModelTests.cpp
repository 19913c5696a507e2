// One order's details view model: what it derives from the order (indicative amount and its
// currency, quantity title, trigger limit, banner kind, the not-cancelable notice), what it loads
// when the screen shows, and the cancellation: one request at a time, the answer kept, a failure
// open to a retry.
#include "StockExchangeOrders/StockExchangeOrdersTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"

#include <gtest/gtest.h>

namespace hvk::orderstest {
namespace {

using Amount_ = StockExchangeOrderDetailsViewModel::IndicativeAmount;

// Derives the amount for a single order. The extra text is a run of JSON members with a leading
// comma, laid over the support code's order; the harness lives just for this call and the result
// is returned by value.
Amount_ indicative(const std::string& extra) {
    DetailsHarness harness(order(extra));
    return harness.model->indicativeOrderAmount();
}

// Dereferences the parse result unchecked, so pass it literals that are known to parse.
Decimal decimal(const char* text) {
    return *Decimal::parse(text);
}

// Two rules run through these cases. A usable trading amount wins over the quantity, except in
// percent. A value built from the quantity takes its sign from the order kind: the percent sale
// gives 5000 x 2 = 10000, the purchase with a zero amount gives -(10 x 5) = -50. In the last case
// 1e100 x 1e100 would be 1e200, so the result falls back to the quantity, 1e100.
TEST(StockExchangeOrderDetailsViewModel, TheIndicativeAmountIsTheTradingAmountOrQuantityTimesRate) {
    // Sell orders of 1000 CHF by units, with and without a trading place.
    const std::string sell = R"(, "orderKind": "SELL", "tradingAmount": {"value": 1000, "currency": "CHF"})";
    // The rate of 12 must not be applied here: the trading amount is already money, so the result
    // stays 1000 and does not become 12000.
    EXPECT_EQ(
        indicative(
            sell +
            R"(, "tradingPlace": {"rate": 12, "tradingCurrency": "CHF", "sanityValue": "DATA_COMPLETE"})"),
        (Amount_{decimal("1000"), "CHF"}));
    // Without a place in the added fields, the currency is the security's USD, although the
    // trading amount itself says CHF. The number is relabelled, not converted.
    EXPECT_EQ(indicative(sell + R"(, "securityCurrency": "USD")"), (Amount_{decimal("1000"), "USD"}));

    // Buys without a trading amount: the quantity, times the rate when there is one, negated.
    const std::string buyWithoutAmount = R"(, "tradingAmount": null, "quantity": 10)";
    // No rate, so the bare quantity of 10 stands in for the amount, negative because money leaves
    // the account.
    EXPECT_EQ(indicative(buyWithoutAmount + R"(, "securityCurrency": "EUR")"),
              (Amount_{decimal("-10"), "EUR"}));
    // The product is an amount in the place's currency (the back-end's list leaves it blank).
    EXPECT_EQ(
        indicative(
            buyWithoutAmount +
            R"(, "tradingPlace": {"rate": 25.5, "tradingCurrency": "EUR", "sanityValue": "DATA_COMPLETE"})"),
        (Amount_{decimal("-255"), "EUR"}));
    // A place without a currency gives the same -(10 x 25.5) = -255 with a blank currency; the
    // security's currency is not used to fill the gap.
    EXPECT_EQ(
        indicative(buyWithoutAmount + R"(, "tradingPlace": {"rate": 25.5, "sanityValue": "DATA_COMPLETE"})"),
        (Amount_{decimal("-255"), ""}));
    // A zero trading amount counts as none.
    EXPECT_EQ(indicative(R"(, "tradingAmount": {"value": 0, "currency": "CHF"}, "quantity": 10,
                           "tradingPlace": {"rate": 5, "tradingCurrency": "USD", "sanityValue": "DATA_COMPLETE"})"),
              (Amount_{decimal("-50"), "CHF"}));
    // In percent always the quantity-based value in the security's currency.
    EXPECT_EQ(indicative(R"(, "calculationType": "PERCENT", "quantity": 5000, "orderKind": "SELL",
                           "tradingPlace": {"rate": 2, "tradingCurrency": "EUR", "sanityValue": "DATA_COMPLETE"})"),
              (Amount_{decimal("10000"), "CHF"}));
    // Neither amount nor quantity: zero, in the security's currency or none.
    EXPECT_EQ(indicative(R"(, "tradingAmount": null, "quantity": null, "securityCurrency": null)"),
              (Amount_{decimal("0"), ""}));
    // A product beyond any number the app can hold: the quantity alone, as without a rate.
    EXPECT_EQ(indicative(R"(, "tradingAmount": null, "quantity": 1e100, "orderKind": "SELL",
                           "tradingPlace": {"rate": 1e100, "tradingCurrency": "EUR", "sanityValue": "DATA_COMPLETE"})"),
              (Amount_{decimal("1e100"), "CHF"}));
}

TEST(StockExchangeOrderDetailsViewModel, TitlesTriggerLimitAndBannerKindFollowTheOrderAndTheAnswer) {
    const std::vector<std::pair<std::string, std::string>> titles{
        {"AMOUNT", L10n::trading_wizard_equivalent_value_text()},
        {"PERCENT", L10n::trading_wizard_nominal_text()},
        {"QUANTITY", L10n::trading_module_stock_market_orders_details_quantity_text()},
    };
    // The temporary harness lives until the end of the full expression, so its model is still
    // there while quantityTitle() runs.
    for (const auto& [type, title] : titles)
        EXPECT_EQ(DetailsHarness(order(R"(, "calculationType": ")" + type + "\"")).model->quantityTitle(),
                  title);
    // An order without a calculation type is titled like one by quantity.
    EXPECT_EQ(DetailsHarness(order(R"(, "calculationType": null)")).model->quantityTitle(),
              L10n::trading_module_stock_market_orders_details_quantity_text());

    // Limit code, calculation type, expected result. The code alone does not decide: STOP shows
    // the trigger by quantity but not by amount, while ONST shows it by amount too. Codes are
    // compared with their case, so "stli" does not count as STLI.
    const std::vector<std::tuple<std::string, std::string, bool>> triggers{
        {"ONST", "AMOUNT", true},  {"STLI", "PERCENT", true},   {"STOP", "QUANTITY", true},
        {"STOP", "AMOUNT", false}, {"KURS", "QUANTITY", false}, {"stli", "QUANTITY", false},
    };
    for (const auto& [code, type, shows] : triggers)
        EXPECT_EQ(DetailsHarness(order(R"(, "limitType": {"id": ")" + code + R"("}, "calculationType": ")" +
                                       type + "\""))
                      .model->showsTriggerLimit(),
                  shows)
            << code << " " << type;
    // A limit type with a name but no id shows no trigger, even when the name reads like a stop
    // order: the decision rests on the id.
    EXPECT_FALSE(DetailsHarness(order(R"(, "limitType": {"name": "Stop"})")).model->showsTriggerLimit());

    // The kind follows the message's number. For 1037 the sign makes no difference, -1038 gives
    // the warning, and another number or a missing one falls back to the plain information banner.
    const std::vector<std::pair<std::string, StatusBannerKind>> kinds{
        {R"({"id": 1037, "text": "Storniert"})", status_banner::Success{true}},
        {R"({"id": -1037})", status_banner::Success{true}},
        {R"({"id": -1038, "text": "Weitergeleitet"})", status_banner::Warning{true}},
        {R"({"id": 5, "text": "Anders"})", status_banner::Information{true, false}},
        {R"({"text": "Ohne Nummer"})", status_banner::Information{true, false}},
        {"", status_banner::Information{true, false}},
    };
    for (const auto& [message, kind] : kinds) {
        // A new harness for each row, because a model that holds an answer does not send a second
        // cancellation.
        DetailsHarness harness;
        // Before an answer arrives the kind is already defined, and equals the fallback for
        // unknown numbers.
        EXPECT_EQ(harness.model->cancelBannerKind(),
                  (StatusBannerKind(status_banner::Information{true, false})));
        harness.model->cancelOrder();
        // Lets the request go out before it is answered; the second settle below then carries the
        // answer into the model.
        harness.loads.settle();
        answer(harness.loads.cancel, cancellation(message));
        harness.loads.settle();
        EXPECT_EQ(harness.model->cancelBannerKind(), kind) << message;
    }
}

TEST(StockExchangeOrderDetailsViewModel, OnlyAnOrderMarkedNotCancelableStartsWithTheNotice) {
    // The values are bare JSON tokens. A null counts as cancelable, so an order whose back-end
    // says nothing about it still offers the row.
    for (const auto& [cancelable, notice] :
         std::vector<std::pair<std::string, bool>>{{"false", true}, {"true", false}, {"null", false}}) {
        DetailsHarness harness(order(R"(, "cancelable": )" + cancelable));
        EXPECT_EQ(harness.model->showNotCancelableOrderInfo.value(), notice) << cancelable;
        // The row and the notice exclude each other at the start: exactly one of them is offered
        // for each value.
        EXPECT_EQ(harness.model->showsCancelRow(), !notice) << cancelable;
    }
}

TEST(StockExchangeOrderDetailsViewModel, ShowingLoadsTheAccountsAndTheSecurityTheOrderNames) {
    DetailsHarness harness;
    auto& model = *harness.model;
    // Settled before looking, so that a load merely queued by the constructor would be caught as
    // well.
    harness.loads.settle();
    EXPECT_TRUE(harness.loads.accountRequests.empty()) << "building loads nothing";
    EXPECT_TRUE(harness.loads.securityRequests.empty());

    model.loadOrderData();
    harness.loads.settle();
    // The comparison includes the order: custody account first, then cash account, each requested
    // once.
    EXPECT_EQ(harness.loads.accountRequests, (std::vector<std::string>{"CUST-1", "CASH-1"}));
    EXPECT_EQ(harness.loads.securityRequests, std::vector<std::string>{"SEC-1"});
    // One flag covers all three loads. It stays up until the last of them is answered, while each
    // result is published as soon as it arrives, as the custody account below shows.
    EXPECT_TRUE(model.isLoading.value());
    answer(harness.loads.accounts["CUST-1"], account("CUST-1", std::nullopt));
    answer(harness.loads.security, SecurityDetailsResponse{});
    harness.loads.settle();
    EXPECT_TRUE(model.isLoading.value()) << "the cash account still loads";
    EXPECT_EQ(model.custodyAccount.value()->id(), "CUST-1");
    EXPECT_FALSE(model.debitAccount.value());
    answer(harness.loads.accounts["CASH-1"], account("CASH-1", std::string("CH93 0076 2011 6238 5295 7")));
    harness.loads.settle();
    EXPECT_FALSE(model.isLoading.value());
    EXPECT_EQ(model.debitAccount.value()->id(), "CASH-1");

    // Both spellings of a missing id, a JSON null and an empty JSON string, spliced in for all
    // three ids at once.
    for (const char* none : {"null", R"("")"}) {
        DetailsHarness bare(order(std::string(R"(, "accountId": )") + none + R"(, "custodyAccountId": )" +
                                  none + R"(, "securityId": )" + none));
        bare.model->loadOrderData();
        bare.loads.settle();
        EXPECT_TRUE(bare.loads.accountRequests.empty()) << none;
        EXPECT_TRUE(bare.loads.securityRequests.empty()) << none;
        // With nothing to request the flag has to stay down, or the screen would wait for an
        // answer that cannot come.
        EXPECT_FALSE(bare.model->isLoading.value()) << none;
    }
}

TEST(StockExchangeOrderDetailsViewModel, AFailedReloadKeepsTheDataAndTheEndOfTheSessionDropsIt) {
    DetailsHarness harness;
    auto& model = *harness.model;
    model.loadOrderData();
    harness.loads.settle();
    answer(harness.loads.accounts["CUST-1"], account("CUST-1", std::nullopt));
    answer(harness.loads.accounts["CASH-1"], account("CASH-1", std::nullopt));
    answer(harness.loads.security, SecurityDetailsResponse{});
    harness.loads.settle();
    // Fatal, since the test has to start from a full set of data: the checks after the failed
    // reload dereference these values and would prove nothing about keeping them otherwise.
    ASSERT_TRUE(model.custodyAccount.value() && model.debitAccount.value() &&
                model.securityDetails->has_value());

    // Drops the subjects used by the first round before the reload asks for new ones, so that the
    // failures below reach the second round of requests.
    harness.loads.accounts.clear();
    harness.loads.security = {};
    model.loadOrderData();
    harness.loads.settle();
    fail(harness.loads.accounts["CUST-1"], Error(APIError::timeout()));
    fail(harness.loads.accounts["CASH-1"], Error(APIError::timeout()));
    fail(harness.loads.security, Error(APIError::timeout()));
    harness.loads.settle();
    // The error is recorded beside the old value instead of replacing it, so a screen can show
    // both.
    EXPECT_TRUE(model.custodyAccountProvider->error->has_value());
    EXPECT_EQ(model.custodyAccount.value()->id(), "CUST-1") << "a failure keeps the last account";
    EXPECT_EQ(model.debitAccount.value()->id(), "CASH-1");
    EXPECT_TRUE(model.securityDetails->has_value());

    // Logging out is the one event here that clears the data. The texts on the checks below are
    // printed on failure, so they describe the wrong state, not the expected one.
    AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    harness.loads.settle();
    EXPECT_FALSE(model.custodyAccount.value()) << "the previous customer's custody account stays";
    EXPECT_FALSE(model.debitAccount.value()) << "the previous customer's cash account stays";
    EXPECT_FALSE(model.securityDetails->has_value()) << "the previous customer's security stays";
}

TEST(StockExchangeOrderDetailsViewModel, ACancellationIsSentOnceKeptAndOpenToARetryAfterAFailure) {
    DetailsHarness harness;
    auto& model = *harness.model;
    // Two calls before the loop has run, then a third with the request under way. Together they
    // cover both moments at which a double tap could send the order's cancellation twice.
    model.cancelOrder();
    model.cancelOrder();
    harness.loads.settle();
    model.cancelOrder(); // confirmed again while it runs
    harness.loads.settle();
    EXPECT_EQ(harness.loads.cancelRequests, std::vector<std::string>{"ORD-1"});
    EXPECT_TRUE(model.isLoading.value());

    // A failure has to undo the block on further requests: the loading flag drops, no answer is
    // stored and the row remains, while the provider keeps the error for display.
    fail(harness.loads.cancel, Error(APIError::timeout()));
    harness.loads.settle();
    EXPECT_FALSE(model.isLoading.value());
    EXPECT_FALSE(model.cancelStockExchangeDetails->has_value());
    EXPECT_TRUE(model.showsCancelRow()) << "the customer can try again";
    EXPECT_TRUE(model.cancelStockExchangeOrderProvider->error->has_value());

    // A fresh subject for the retry, put in place before cancelOrder() asks for it, so the answer
    // below does not go to the request that failed.
    harness.loads.cancel = {};
    model.cancelOrder();
    harness.loads.settle();
    ASSERT_EQ(harness.loads.cancelRequests.size(), 2u);
    answer(harness.loads.cancel, cancellation(R"({"id": 1037, "text": "Storniert"})"));
    harness.loads.settle();
    ASSERT_TRUE(model.cancelStockExchangeDetails->has_value());
    EXPECT_FALSE(model.showsCancelRow());
    // From here on it is the stored answer that blocks the request, not a running load: the count
    // stays at 2.
    model.cancelOrder();
    harness.loads.settle();
    EXPECT_EQ(harness.loads.cancelRequests.size(), 2u) << "a cancelled order is not sent again";

    // An order without an id offers no cancellation and sends none.
    DetailsHarness unnamed(order(R"(, "id": "")"));
    // The row and the request are checked separately, because cancelOrder() has to refuse by
    // itself even if it is called without the row.
    EXPECT_FALSE(unnamed.model->showsCancelRow());
    unnamed.model->cancelOrder();
    unnamed.loads.settle();
    EXPECT_TRUE(unnamed.loads.cancelRequests.empty());

    // The end of the session empties the provider; the outcome stays with the screen.
    AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    // This differs from the accounts and the security, which the end of the session clears: the
    // model holds the answer on its own, apart from the provider that fetched it.
    harness.loads.settle();
    EXPECT_TRUE(model.cancelStockExchangeDetails->has_value());
}

} // namespace
} // namespace hvk::orderstest
