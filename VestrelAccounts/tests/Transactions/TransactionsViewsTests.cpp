/*
 * Transactions are decoded from JSON literals and checked at two levels: the rendered details
 * screen, and the rows its view model builds. The model keeps a row for a missing field, and the
 * screen is where such a row disappears. Expected texts depend on the current locale and time
 * zone, so both levels pin en_US and UTC first.
 */
#include "VestrelAccounts/Transactions/TransactionDetailsView.h"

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

class TransactionsScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::ensureFontProvider();
        // Loaders empty themselves while nobody is logged in.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        currencies = CurrenciesStore::make(ImmediateScheduler::shared());
        // CHF gets two decimals here, which the amount text "5,200.00" relies on. The store is
        // filled before it is installed as the shared one.
        currencies->load(Just(CurrenciesStore::CurrencyDecimals{{"CHF", 2}}));
        currenciesOverride.emplace(currencies);
    }

    LocaleScope locale{"en_US"};
    TimeZoneScope zone{"UTC"};
    std::shared_ptr<CurrenciesStore> currencies;
    // Declared after the store, so it is destroyed first and the override ends before the fixture
    // lets go of the store.
    std::optional<CurrenciesStore::SharedOverride> currenciesOverride;
    std::shared_ptr<FakeTransactionsApi> api = std::make_shared<FakeTransactionsApi>();
    // Must stay above the navigation model, whose initializer takes this scheduler; members are
    // initialized in declaration order.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
};

TEST_F(TransactionsScreensTest, TheDetailsListTheMainFieldsAndLeaveOutEmptyOnes) {
    const auto transaction = decoded<Transaction>(R"({"sanityValue": "DATA_COMPLETE", "description": "Salary",
        "amount": {"value": 5200, "currency": "CHF"},
        "transactionBooking": {"sanityValue": "DATA_COMPLETE", "type": "CREDIT", "bookingDate": "2024-03-25"}})");
    TestHost host(AnyView(TransactionDetailsView(transaction)).environmentObject(navigation));
    EXPECT_TRUE(host.exists(byText("CREDIT")));
    EXPECT_TRUE(host.exists(byText("Salary")));
    EXPECT_TRUE(host.exists(byTextContaining("5,200.00")));
    // Midnight UTC matches the booked day only because the zone is UTC: in New York the same
    // instant still falls on 24 March.
    EXPECT_TRUE(host.exists(byText(dayMonthYearText(at("2024-03-25T00:00:00Z")))));
    EXPECT_TRUE(host.exists(byText(L10n::accounts_transaction_detail_booking_date_label())));
    // No value date: no such row.
    EXPECT_FALSE(host.exists(byText(L10n::accounts_transaction_detail_value_date_label())));
}

TEST(TransactionDetailsViewModel, RowsOfABooking) {
    LocaleScope locale("en_US");
    TimeZoneScope zone("UTC");
    const auto debit = decoded<Transaction>(R"({"sanityValue": "DATA_COMPLETE", "description": "",
        "amount": {"value": 12.5, "currency": "CHF"},
        "transactionBooking": {"sanityValue": "DATA_COMPLETE", "type": "DEBIT", "valueDate": "2024-03-02"}})");
    const auto rows = TransactionDetailsViewModel(debit).details.value();
    // Stops the test on a wrong count, since the indexed checks below would otherwise read past
    // the end.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].value, "DEBIT");
    EXPECT_TRUE(rows[1].isEmpty());
    // The JSON amount is a positive 12.5; the DEBIT type turns it into -12.5.
    EXPECT_EQ(rows[2].amount, Amount(Decimal::parse("-12.5").value(), "CHF"));
    EXPECT_FALSE(rows[2].isEmpty());
    // Row 3 is the booking date, absent from this JSON, yet it keeps its place so that the value
    // date stays at index 4.
    EXPECT_FALSE(rows[3].value);
    EXPECT_EQ(rows[4].value, dayMonthYearText(at("2024-03-02T00:00:00Z")));

    const auto bare = TransactionDetailsViewModel(decoded<Transaction>(R"({"sanityValue": "DATA_COMPLETE"})"))
                          .details.value();
    // Without a booking there is no type to show, but the row still exists.
    EXPECT_FALSE(bare[0].value);
    // A debit without amount is the zero amount that the sign rule gives.
    ASSERT_TRUE(bare[2].amount);
    EXPECT_TRUE(bare[2].amount->value.isZero());
}

} // namespace
} // namespace hvk
