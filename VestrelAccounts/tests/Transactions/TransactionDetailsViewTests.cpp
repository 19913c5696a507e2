// The transaction details screen: which rows it draws, the instant-payment row with its
// information sheet, the loading state, the order details of a found stock-exchange order and
// the error banner with its retry.
#include "Transactions/TransactionDetailsTestSupport.h"
#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAccounts/Transactions/TransactionDetailsView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace details_testing;
using transactions_testing::LocaleScope;
using transactions_testing::TimeZoneScope;
using RowType = TransactionDetailItem::TransactionDetailItemType;

TransactionDetailItem detailItem(std::string label, std::optional<std::string> value,
                                 RowType type = RowType::label) {
    TransactionDetailItem item;
    item.label = std::move(label);
    item.value = std::move(value);
    item.transactionDetailItemType = type;
    return item;
}

class TransactionDetailsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::ensureFontProvider();
        MainQueue::shared().runUntilIdle();
    }

    AnyView screen(Transaction transaction) {
        auto made = std::make_shared<TransactionDetailsViewModel>(std::move(transaction), loads);
        model = made;
        return NavigationStack(AnyView(TransactionDetailsView([made] { return made; })))
            .environmentObject(core)
            .environmentObject(navigation);
    }
    void settle(TestHost& host) {
        loads->advance();
        host.runUntilIdle();
    }

    LoggedInScope loggedIn;
    LocaleScope locale{"en_US"};
    TimeZoneScope zone{"UTC"};
    std::shared_ptr<TestScheduler> loads = std::make_shared<TestScheduler>();
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(ui);
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(ui);
    ScopedRoutes<FakePaymentsRoutes> payments;
    std::shared_ptr<TransactionDetailsViewModel> model;
};

TEST_F(TransactionDetailsScreen, LeavesOutLabelRowsWithoutTextButShowsABlank) {
    TestHost host(screen(detailsTransaction("OTHER", "CREDIT")));
    model->transactionDetails = TransactionDetails{model->transactionDetails->type,
                                                   {detailItem("Absent", std::nullopt), detailItem("Empty", ""),
                                                    detailItem("Blank", " "), detailItem("Shown", "Value")}};
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byText("Absent")));
    EXPECT_FALSE(host.exists(byText("Empty")));
    EXPECT_TRUE(host.exists(byText("Blank")));
    const auto label = host.find(byText("Shown"));
    EXPECT_EQ(label.font(), Typography::bodyRegularS());
    EXPECT_EQ(label.foregroundColor(), ColorAssets::typographyTextSecondary());
    EXPECT_EQ(host.find(byText("Value")).font(), Typography::bodyMediumM());
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), L10n::accounts_transaction_detail_title());
}

TEST_F(TransactionDetailsScreen, TheDetailsOfABookingFromTheTransaction) {
    TestHost host(screen(detailsTransaction("OTHER", "DEBIT")));
    host.runUntilIdle();
    for (const auto& text : {std::string("DEBIT"), L10n::accounts_transaction_detail_debtor_label(),
                             std::string("Energie Thun AG\n3607 Thun"), std::string("Strom\nNovember")})
        EXPECT_TRUE(host.exists(byText(text))) << text;
    EXPECT_TRUE(host.exists(byText(Amount(*Decimal::parse("-187.35"), "CHF").description())));
}

TEST_F(TransactionDetailsScreen, TheInstantPaymentRowCannotBeSwitchedAndItsIconInforms) {
    TestHost host(screen(detailsTransaction("PAYMENT", "DEBIT")));
    settle(host);
    FakePaymentsRoutes::calls().last().answer(
        detailsPayment("DOMESTIC", std::string(domesticMembers) + R"(, "isInstantPayment": true)"));
    settle(host);
    EXPECT_TRUE(host.exists(byText(L10n::payment_wizard_instant_payment())));
    auto toggle = host.find(byIdentifier("transaction_details_instant_payment_toggle"));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FALSE(toggle.isEnabled());
    EXPECT_EQ(toggle.accessibilityLabel(), L10n::payment_wizard_instant_payment());
    try {
        toggle.toggle();
    } catch (const UiTestFailure&) {
        // a disabled switch refuses the action
    }
    host.runUntilIdle();
    EXPECT_TRUE(host.find(byIdentifier("transaction_details_instant_payment_toggle")).isOn());
    EXPECT_FALSE(navigation->state.value());

    host.find(byIdentifier("transaction_details_instant_payment_info")).tap(Point{5, 5});
    ui->advance();
    ASSERT_TRUE(navigation->state.value());
    EXPECT_EQ(navigation->state.value()->url.absoluteString(), DataURL::Payment::informationView().absoluteString());
    EXPECT_EQ(navigation->state.value()->type, NavigationModel::NavigationType::sheet);
    EXPECT_FALSE(navigation->state.value()->data.has_value());
}

TEST_F(TransactionDetailsScreen, WhileLoadingTheScreenSaysSo) {
    TestHost host(screen(detailsTransaction("PAYMENT", "DEBIT")));
    settle(host);
    EXPECT_TRUE(host.exists(byLabel(L10n::generic_loading_voice())));
    FakePaymentsRoutes::calls().last().answer(detailsPayment("DOMESTIC", domesticMembers));
    settle(host);
    EXPECT_FALSE(host.exists(byLabel(L10n::generic_loading_voice())));
    EXPECT_TRUE(host.exists(byText("Privatkonto")));
}

TEST_F(TransactionDetailsScreen, ABackEndErrorShowsItsBannerUntilTheRetrySucceeds) {
    TestHost host(screen(detailsTransaction("PAYMENT", "DEBIT")));
    settle(host);
    APIError refusal;
    refusal.status = 422;
    refusal.title = "The payment cannot be shown now.";
    FakePaymentsRoutes::calls().last().fail(Error(refusal));
    settle(host);
    EXPECT_TRUE(host.exists(byText("The payment cannot be shown now.")));
    EXPECT_FALSE(host.exists(byText(L10n::accounts_transaction_detail_execution_date_label())));

    TransactionDetailsView::reload(*model);
    settle(host);
    ASSERT_EQ(FakePaymentsRoutes::calls().size(), 2u);
    FakePaymentsRoutes::calls().last().answer(detailsPayment("DOMESTIC", domesticMembers));
    settle(host);
    EXPECT_FALSE(host.exists(byText("The payment cannot be shown now.")));
    EXPECT_TRUE(host.exists(byText(L10n::accounts_transaction_detail_execution_date_label())));
}

TEST_F(TransactionDetailsScreen, AServerErrorShowsTheFallbackPage) {
    TestHost host(screen(detailsTransaction("PAYMENT", "DEBIT")));
    settle(host);
    APIError failure;
    failure.status = 500;
    FakePaymentsRoutes::calls().last().fail(Error(failure));
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("network_fallback_server_error")));
}

TEST_F(TransactionDetailsScreen, TheAccountsRouteShowsTheDetailsOfItsTransaction) {
    const auto answer =
        AccountsModule::response(DataURL::Accounts::transactionDetails(), std::any(detailsTransaction("OTHER", "DEBIT")));
    ASSERT_TRUE(answer && answer->is<ModularResponse::view>());
    TestHost host(NavigationStack(answer->as<ModularResponse::view>()->content)
                      .environmentObject(core)
                      .environmentObject(navigation));
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("transaction_details_list")));
    EXPECT_TRUE(host.exists(byText(L10n::accounts_transaction_detail_debtor_label())));
    EXPECT_TRUE(host.exists(byText("Energie Thun AG\n3607 Thun")));
}

class TransactionDetailsOrderScreen : public TransactionDetailsScreen {
protected:
    ScopedRoutes<FakeTradingRoutes> trading;
};

TEST_F(TransactionDetailsOrderScreen, AFoundOrderReplacesTheRowsAndTheTitle) {
    TestHost host(screen(detailsTransaction("STOCKEXCHANGE", "DEBIT", std::nullopt, "ORD-2")));
    settle(host);
    FakeTradingRoutes::calls().last().answer(StockExchangeOrdersResponse{{order("ORD-1"), order("ORD-2")}});
    settle(host);
    EXPECT_TRUE(host.exists(byText("Order details ORD-2")));
    EXPECT_FALSE(host.exists(byIdentifier("transaction_details_list")));
    EXPECT_FALSE(host.exists(byText(L10n::accounts_transaction_detail_title())));
    EXPECT_FALSE(host.exists(byText("DEBIT")));
}

TEST_F(TransactionDetailsOrderScreen, WithoutItsOrderTheRowsAreShown) {
    TestHost host(screen(detailsTransaction("STOCKEXCHANGE", "DEBIT", std::nullopt, "ORD-9")));
    settle(host);
    FakeTradingRoutes::calls().last().answer(StockExchangeOrdersResponse{{order("ORD-1")}});
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("transaction_details_list")));
    EXPECT_TRUE(host.exists(byText("DEBIT")));
}

} // namespace
} // namespace hvk
