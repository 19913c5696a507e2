#include "VestrelAccounts/Transactions/TransactionDetailsMapper.h"
#include "VestrelAccounts/Transactions/TransactionDetailsView.h"
#include "VestrelAccounts/Transactions/TransactionsListView.h"

#include "FakeTransactionsApi.h"
#include "TransactionsTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "dispatch/ImmediateScheduler.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

using transactions_testing::at;
using transactions_testing::decoded;
using transactions_testing::FakeCallError;
using transactions_testing::FakeTransactionsApi;
using transactions_testing::LocaleScope;
using transactions_testing::TimeZoneScope;

const std::string accountId = "CH9300762011623852957";

TransactionGroupsResponse twoMonths() {
    return decoded<TransactionGroupsResponse>(R"({"transactionGroups": [
        {"sanityValue": "DATA_COMPLETE", "hasMore": false, "timePeriod": "MONTH", "numberOfDays": 31,
         "timeGroupId": "2024-03", "transactions": [
            {"sanityValue": "DATA_COMPLETE", "description": "Rent March", "amount": {"value": 1850, "currency": "CHF"},
             "transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingId": "BK-1", "type": "DEBIT",
                                    "bookingDate": "2024-03-01T08:00:00Z"}},
            {"sanityValue": "DATA_COMPLETE", "description": "Salary", "amount": {"value": 5200, "currency": "CHF"},
             "transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingId": "BK-2", "type": "CREDIT",
                                    "bookingDate": "2024-03-25T08:00:00Z"}}]},
        {"sanityValue": "DATA_COMPLETE", "hasMore": false, "timePeriod": "MONTH", "numberOfDays": 29,
         "timeGroupId": "2024-02", "transactions": []},
        {"sanityValue": "DATA_COMPLETE", "hasMore": true, "timePeriod": "MONTH", "numberOfDays": 31,
         "timeGroupId": "2024-01", "transactions": [
            {"sanityValue": "DATA_COMPLETE", "description": "Coffee Roasters",
             "amount": {"value": 4.5, "currency": "CHF"},
             "transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingId": "BK-3", "type": "DEBIT",
                                    "bookingDate": "2024-01-12T08:00:00Z"}}]}]})");
}

class TransactionsScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::ensureFontProvider();
        // Loaders empty themselves while nobody is logged in.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        currencies = CurrenciesStore::make(ImmediateScheduler::shared());
        currencies->load(Just(CurrenciesStore::CurrencyDecimals{{"CHF", 2}}));
        currenciesOverride.emplace(currencies);
    }

    std::shared_ptr<TransactionsListViewModel>
    makeModel(std::string id, TransactionsStatus status,
              std::optional<std::string> notificationId = std::nullopt,
              std::optional<Transaction> notification = std::nullopt) {
        return std::make_shared<TransactionsListViewModel>(std::move(id), status, std::move(notificationId),
                                                           std::move(notification), api, scheduler);
    }

    /// The list screen with its model made on first display, as the routes make it.
    AnyView listScreen(std::shared_ptr<TransactionsListViewModel> model) {
        return AnyView(TransactionsListView([model] { return model; })).environmentObject(navigation);
    }

    /// Runs the loads: the loader's hops and the fake's answers.
    void settle(TestHost& host) {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host.runUntilIdle();
        }
    }

    LocaleScope locale{"en_US"};
    TimeZoneScope zone{"UTC"};
    std::shared_ptr<CurrenciesStore> currencies;
    std::optional<CurrenciesStore::SharedOverride> currenciesOverride;
    std::shared_ptr<FakeTransactionsApi> api = std::make_shared<FakeTransactionsApi>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
};

TEST_F(TransactionsScreensTest, TheListShowsARowPerTransactionUnderItsMonth) {
    api->transactionAnswers.push_back(twoMonths());
    TestHost host(listScreen(makeModel(accountId, TransactionsStatus::PROCESSED)));
    settle(host);

    ASSERT_EQ(api->transactionCalls.size(), 1u);
    EXPECT_EQ(api->transactionCalls[0],
              (TransactionsParameters{accountId, TimePeriod::month, 1, 20, TransactionsStatus::PROCESSED}));
    for (const char* text : {"Rent March", "Salary", "Coffee Roasters"})
        EXPECT_TRUE(host.exists(byText(text))) << text;
    EXPECT_TRUE(host.exists(byText(monthYearText(at("2024-03-15T00:00:00Z")))));
    EXPECT_TRUE(host.exists(byText(monthYearText(at("2024-01-15T00:00:00Z")))));
    // A month without transactions gets no section.
    EXPECT_FALSE(host.exists(byText(monthYearText(at("2024-02-15T00:00:00Z")))));
    EXPECT_TRUE(host.exists(byText(dayMonthYearText(at("2024-03-01T08:00:00Z")))));
    EXPECT_TRUE(host.exists(byTextContaining("1,850.00")));
    EXPECT_TRUE(host.exists(byText(L10n::generic_transactions())));
    EXPECT_FALSE(host.exists(byIdentifier("transactions_connection_error")));
}

TEST_F(TransactionsScreensTest, AFailedLoadShowsTheErrorScreenAndItsRetryLoadsAgain) {
    api->transactionAnswers.push_back(Error(APIError::timeout()));
    api->transactionAnswers.push_back(twoMonths());
    TestHost host(listScreen(makeModel(accountId, TransactionsStatus::PROCESSED)));
    settle(host);

    ASSERT_TRUE(host.exists(byIdentifier("transactions_connection_error")));
    EXPECT_TRUE(host.exists(byText(L10n::general_data_cant_be_loaded_screen_title())));
    EXPECT_FALSE(host.exists(byText("Salary")));
    EXPECT_EQ(api->transactionCalls.size(), 1u);

    host.find(byText(L10n::offline_error_retry_button_text())).tap();
    settle(host);

    EXPECT_EQ(api->transactionCalls.size(), 2u);
    EXPECT_EQ(api->transactionCalls[1], api->transactionCalls[0]);
    EXPECT_FALSE(host.exists(byIdentifier("transactions_connection_error")));
    EXPECT_TRUE(host.exists(byText("Salary")));
}

TEST_F(TransactionsScreensTest, OnlyAnEmptyIdentifierAsksForNothing) {
    api->transactionAnswers.push_back(twoMonths());
    TestHost host(listScreen(makeModel("", TransactionsStatus::PENDING)));
    settle(host);
    EXPECT_TRUE(api->transactionCalls.empty());
    EXPECT_TRUE(host.exists(byIdentifier("transactions_empty")));
    EXPECT_TRUE(host.exists(byText(L10n::accounts_basic_financial_overview_balance_preview_title_text())));

    // A short id is still an account: it is asked for, never shown as "no transactions".
    api->transactionAnswers.push_back(twoMonths());
    auto model = makeModel("A1", TransactionsStatus::PROCESSED);
    scheduler->advance();
    ASSERT_EQ(api->transactionCalls.size(), 1u);
    EXPECT_EQ(api->transactionCalls.front().accountId, "A1");
}

TEST_F(TransactionsScreensTest, AnEmptyAnswerShowsTheEmptyText) {
    api->transactionAnswers.push_back(decoded<TransactionGroupsResponse>(R"({"transactionGroups": []})"));
    TestHost host(listScreen(makeModel(accountId, TransactionsStatus::PENDING)));
    settle(host);
    EXPECT_TRUE(host.exists(byText(L10n::accounts_basic_financial_overview_no_schedule_bookings_text())));
}

TEST_F(TransactionsScreensTest, ThePushedTransactionOpensFullScreenOnceFound) {
    api->transactionAnswers.push_back(twoMonths());
    auto model = makeModel(accountId, TransactionsStatus::PROCESSED, "BK-2");
    TestHost host(listScreen(model));
    settle(host);

    EXPECT_FALSE(model->notificationTransactionId);
    ASSERT_TRUE(navigation->state.value());
    const auto& state = *navigation->state.value();
    EXPECT_EQ(state.type, NavigationModel::NavigationType::fullScreen);
    EXPECT_EQ(state.url.absoluteString(), DataURL::Accounts::transactionDetails().absoluteString());
    const auto* shown = std::any_cast<Transaction>(&state.data);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->description, "Salary");
    EXPECT_FALSE(model->showAccountNotFoundBanner.value());
}

TEST_F(TransactionsScreensTest, APushedTransactionThatIsNotInTheAnswerShowsTheBanner) {
    api->transactionAnswers.push_back(twoMonths());
    api->transactionAnswers.push_back(twoMonths());
    auto model = makeModel(accountId, TransactionsStatus::PROCESSED, "BK-9");
    TestHost host(listScreen(model));
    settle(host);
    EXPECT_FALSE(navigation->state.value());
    EXPECT_TRUE(host.exists(byIdentifier("transactions_account_not_found")));
    EXPECT_TRUE(host.exists(byTextContaining(L10n::accounts_module_account_not_found())));
    EXPECT_TRUE(host.exists(byText("Salary")));
    // Only the first answer is searched.
    model->fetchTransactions();
    settle(host);
    EXPECT_EQ(api->transactionCalls.size(), 2u);
    EXPECT_FALSE(navigation->state.value());
}

TEST_F(TransactionsScreensTest, AGivenTransactionOpensAtOnce) {
    Transaction given = twoMonths().transactionGroups[0].transactions->at(0);
    auto model = makeModel("", TransactionsStatus::PROCESSED, std::nullopt, given);
    TestHost host(listScreen(model));
    settle(host);
    ASSERT_TRUE(navigation->state.value());
    const auto* shown = std::any_cast<Transaction>(&navigation->state.value()->data);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->description, "Rent March");
}

TEST_F(TransactionsScreensTest, ABookedRowOpensItsDetailsAPendingOneDoesNot) {
    api->transactionAnswers.push_back(twoMonths());
    TestHost booked(NavigationStack(listScreen(makeModel(accountId, TransactionsStatus::PROCESSED))));
    settle(booked);
    booked.find(byText("Salary")).tap();
    settle(booked);
    EXPECT_TRUE(booked.exists(byIdentifier("transaction_details_list")));
    EXPECT_TRUE(booked.exists(byText(L10n::accounts_transaction_detail_title())));

    api->transactionAnswers.push_back(twoMonths());
    TestHost pending(NavigationStack(listScreen(makeModel(accountId, TransactionsStatus::PENDING))));
    settle(pending);
    // Nothing on or around a pending row reacts to a tap.
    EXPECT_THROW(pending.find(byText("Salary")).tap(), UiTestFailure);
    settle(pending);
    EXPECT_FALSE(pending.exists(byIdentifier("transaction_details_list")));
}

TEST_F(TransactionsScreensTest, TheDetailsListTheMainFieldsAndLeaveOutEmptyOnes) {
    const auto transaction = decoded<Transaction>(R"({"sanityValue": "DATA_COMPLETE", "description": "Salary",
        "amount": {"value": 5200, "currency": "CHF"},
        "transactionPayment": {"sanityValue": "DATA_COMPLETE", "transactionArea": "OTHER"},
        "transactionBooking": {"sanityValue": "DATA_COMPLETE", "type": "CREDIT", "bookingDate": "2024-03-25"}})");
    TestHost host(AnyView(TransactionDetailsView(transaction)).environmentObject(navigation));
    EXPECT_TRUE(host.exists(byText("CREDIT")));
    EXPECT_TRUE(host.exists(byText("Salary")));
    EXPECT_TRUE(host.exists(byTextContaining("5,200.00")));
    EXPECT_TRUE(host.exists(byText(dayMonthYearText(at("2024-03-25T00:00:00Z")))));
    EXPECT_TRUE(host.exists(byText(L10n::accounts_transaction_detail_booking_date_label())));
    // No value date: no such row.
    EXPECT_FALSE(host.exists(byText(L10n::accounts_transaction_detail_value_date_label())));
}

TEST(TransactionDetailsMapper, RowsOfABooking) {
    LocaleScope locale("en_US");
    TimeZoneScope zone("UTC");
    const auto debit = decoded<Transaction>(R"({"sanityValue": "DATA_COMPLETE", "description": "",
        "amount": {"value": 12.5, "currency": "CHF"},
        "transactionBooking": {"sanityValue": "DATA_COMPLETE", "type": "DEBIT", "valueDate": "2024-03-02"}})");
    const TransactionDetailsMapper mapper;
    const auto rows = mapper.bookingDetails(debit);
    // No area: no description row.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].value, "DEBIT");
    EXPECT_EQ(rows[1].value, Amount(Decimal::parse("-12.5").value(), "CHF").description());
    EXPECT_FALSE(rows[2].value);
    EXPECT_EQ(rows[3].value, dayMonthYearText(at("2024-03-02T00:00:00Z")));

    const auto bare = mapper.bookingDetails(decoded<Transaction>(R"({"sanityValue": "DATA_COMPLETE"})"));
    EXPECT_FALSE(bare[0].value);
    // A debit without amount is the zero amount that the sign rule gives.
    EXPECT_EQ(bare[1].value, Amount(Decimal(0), "").description());
}

TEST(TransactionsListViewModel, SectionTitlesReadTheMonthOfTheGroup) {
    LocaleScope locale("en_US");
    TimeZoneScope zone("UTC");
    TimeGroupTransaction group;
    group.timeGroupId = "2024-03";
    EXPECT_EQ(TransactionsListViewModel::sectionTitle(group), monthYearText(at("2024-03-10T00:00:00Z")));
    for (const char* id : {"", "March", "2024"}) {
        group.timeGroupId = id;
        EXPECT_EQ(TransactionsListViewModel::sectionTitle(group), "") << id;
    }
}

} // namespace
} // namespace hvk
