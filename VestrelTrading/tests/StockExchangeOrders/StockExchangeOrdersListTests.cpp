// The orders list: the empty state only when nothing loads and nothing failed, the sections by
// month newest first (undated last) with the rows newest first, a failed reload that keeps the
// rows, and the screen: it loads 0.3 seconds after it shows, and each row reads its order (the
// quantity by calculation type, the amount never negative, no empty lines or lone colon).
#include "StockExchangeOrders/StockExchangeOrdersTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsView.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrdersList.h"
#include "foundation/ISO8601DateFormatter.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <iostream>

namespace hvk::orderstest {
namespace {

// The members open with a comma because order() splices them in after its own. An empty date
// becomes JSON null, so the order decodes without a creation date instead of taking the sample's
// 12 May 2026.
StockExchangeOrder dated(const std::string& id, const std::string& created) {
    return order(R"(, "id": ")" + id + R"(", "creationDate": )" +
                 (created.empty() ? "null" : "\"" + created + "\""));
}

std::vector<std::string> rowIds(const StockExchangeOrdersListViewModel::Section& section) {
    std::vector<std::string> ids;
    for (const auto& row : section.rows)
        ids.push_back(row->id);
    return ids;
}

TEST(StockExchangeOrdersListViewModel, MonthsNewestFirstUndatedLastRowsNewestFirst) {
    // A fixed now decides what counts as this year, so the titles do not hang on the day the test
    // runs.
    const auto now = *ISO8601DateFormatter::internetDateTime().date("2026-07-01T12:00:00Z");
    // The early May order comes before the late one, so the rows must be sorted to pass, and the
    // section's id can be told apart from the id of its first row.
    const std::vector<StockExchangeOrder> orders{
        dated("MAY-EARLY", "2026-05-03T10:00:00Z"),
        dated("UNDATED-1", ""),
        dated("DEC-LAST-YEAR", "2025-12-15T10:00:00Z"),
        dated("MAY-LATE", "2026-05-20T10:00:00Z"),
        dated("UNDATED-2", ""),
    };
    const auto sections = StockExchangeOrdersListViewModel::makeSections(orders, now);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(rowIds(sections[0]), (std::vector<std::string>{"MAY-LATE", "MAY-EARLY"}));
    // The id follows the order of the input while the rows follow the date: MAY-EARLY names the
    // section though MAY-LATE is its first row.
    EXPECT_EQ(sections[0].id, "MAY-EARLY") << "named by the group's first order";
    EXPECT_EQ(rowIds(sections[1]), std::vector<std::string>{"DEC-LAST-YEAR"});
    EXPECT_EQ(rowIds(sections[2]), (std::vector<std::string>{"UNDATED-1", "UNDATED-2"}));
    EXPECT_EQ(sections[2].title, "") << "no title without a date";
    // The month alone this year, month and year before.
    EXPECT_EQ(sections[0].title.find("2026"), std::string::npos) << sections[0].title;
    EXPECT_NE(sections[1].title.find("2025"), std::string::npos) << sections[1].title;
    EXPECT_NE(sections[0].title, sections[1].title);
}

TEST(StockExchangeOrdersListViewModel, TheEmptyStateWaitsForTheLoadAndHidesBehindAnError) {
    ListHarness harness;
    auto& model = *harness.model;
    EXPECT_TRUE(model.showsEmptyState());
    model.stockExchangeOrdersProvider->reload();
    // The load has to subscribe before the answer goes out, because a passthrough subject does not
    // replay a value to a later subscriber.
    harness.settle();
    EXPECT_EQ(harness.orderRequests, 1);
    EXPECT_FALSE(model.showsEmptyState()) << "not while it loads";
    // The sample order is from May and ORD-2 from April 2026, hence two rows in two sections.
    answer(harness.orders, StockExchangeOrdersResponse{{order(), dated("ORD-2", "2026-04-01T08:00:00Z")}});
    harness.settle();
    EXPECT_EQ(model.stockExchangeOrders->size(), 2u);
    EXPECT_EQ(model.sections().size(), 2u);

    // A failed reload keeps the rows; the error stands above them.
    harness.orders = {};
    model.stockExchangeOrdersProvider->reload();
    harness.settle();
    fail(harness.orders, Error(APIError::timeout()));
    harness.settle();
    EXPECT_EQ(model.stockExchangeOrders->size(), 2u);
    EXPECT_EQ(model.sections().size(), 2u);

    // The last subject has completed and can deliver nothing more. The list service reads this
    // member when it is asked, so the new subject has to be in place before the reload.
    harness.orders = {};
    model.stockExchangeOrdersProvider->reload();
    harness.settle();
    answer(harness.orders, StockExchangeOrdersResponse{});
    harness.settle();
    EXPECT_TRUE(model.showsEmptyState());
    harness.orders = {};
    model.stockExchangeOrdersProvider->reload();
    harness.settle();
    fail(harness.orders, Error(APIError::timeout()));
    harness.settle();
    EXPECT_FALSE(model.showsEmptyState()) << "an error hides the empty text";
}

// Shows the list screen over the same model the test inspects. The harness is declared before the
// host, so the host and its views are destroyed first, while the model, the subjects and the
// scheduler still exist.
struct ShownList {
    ListHarness harness;
    std::unique_ptr<TestHost> host;

    ShownList() {
        fixtures::useDesignFonts();
        auto model = harness.model;
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(StockExchangeOrdersList{[model] { return model; }})))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(std::make_shared<NavigationModel>()));
        settle();
    }
    // Scheduled work can change the view, and the view can start new work, so both run in turn for
    // four rounds. The clock must stand still here: the 0.3 second test counts on wait() alone to
    // move it.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            harness.settle();
            host->runUntilIdle();
        }
    }
    void wait(std::chrono::milliseconds by) {
        harness.details.scheduler->advance(by);
        settle();
    }
    std::string row(const std::string& id) {
        return host->find(byIdentifier("stock_exchange_order_" + id)).text();
    }
};

TEST(StockExchangeOrdersList, LoadsThreeTenthsOfASecondAfterItShowsThenListsTheOrders) {
    ShownList shown;
    EXPECT_EQ(shown.harness.orderRequests, 0);
    // 299 ms and then 1 ms meet the delay from both sides: a shorter one would have asked by now,
    // a longer one would still show 0 requests after 300 ms.
    shown.wait(std::chrono::milliseconds(299));
    EXPECT_EQ(shown.harness.orderRequests, 0);
    shown.wait(std::chrono::milliseconds(1));
    EXPECT_EQ(shown.harness.orderRequests, 1);
    EXPECT_FALSE(shown.host->exists(byIdentifier("stock_exchange_orders_empty"))) << "not while it loads";

    // BY-AMOUNT keeps the sample's date, so the five orders run from 12 down to 8 May in one
    // section. HUGE multiplies 1e100 by 1e100, and its trading place says EUR while it has no
    // trading amount, so a CHF in its row comes from the security.
    answer(
        shown.harness.orders,
        StockExchangeOrdersResponse{{
            order(R"(, "id": "BY-AMOUNT", "calculationType": "AMOUNT", "quantity": 2500,
                       "tradingAmount": {"value": -2500, "currency": "USD"})"),
            order(R"(, "id": "NOMINAL", "calculationType": "PERCENT", "quantity": 5000,
                       "creationDate": "2026-05-11T09:00:00Z")"),
            order(R"(, "id": "NOMINAL-NO-CCY", "calculationType": "PERCENT", "quantity": 5000,
                       "securityCurrency": null, "creationDate": "2026-05-10T09:00:00Z")"),
            order(R"(, "id": "BARE", "securityName": null, "symbol": "", "state": null, "businessCase": null,
                       "quantity": null, "tradingAmount": null, "creationDate": "2026-05-09T09:00:00Z")"),
            order(
                R"(, "id": "HUGE", "quantity": 1e100, "tradingAmount": null, "creationDate": "2026-05-08T09:00:00Z",
                       "tradingPlace": {"rate": 1e100, "tradingCurrency": "EUR", "sanityValue": "DATA_COMPLETE"})"),
        }});
    shown.settle();
    // The amount shows as "USD 2500.00" with a no-break space between code and number.
    const auto byAmount = shown.row("BY-AMOUNT");
    EXPECT_NE(byAmount.find("Kauf: -"), std::string::npos) << "no quantity by amount: " << byAmount;
    EXPECT_NE(byAmount.find("2500.00"), std::string::npos) << byAmount;
    EXPECT_EQ(byAmount.find("-2500"), std::string::npos) << "never negative: " << byAmount;
    EXPECT_NE(byAmount.find("USD"), std::string::npos) << byAmount;
    const auto nominal = shown.row("NOMINAL");
    // The prefix ties the check to the quantity line, since the trading amount of 255.00 kept from
    // the sample is in CHF too.
    EXPECT_NE(nominal.find("Kauf: CHF"), std::string::npos) << "the nominal as an amount: " << nominal;
    EXPECT_NE(nominal.find("5000.00"), std::string::npos) << nominal;
    // Without a currency the nominal cannot be written as an amount, so 5000 falls back to the
    // text for a number of items.
    EXPECT_NE(shown.row("NOMINAL-NO-CCY").find(L10n::accounts_position_details_stock_items_text("5000")),
              std::string::npos)
        << shown.row("NOMINAL-NO-CCY");
    // Name, state and business case are null and the symbol is empty, so a line joined as label,
    // colon and value would leave its colon behind. With quantity and trading amount null too, the
    // amount falls back to 0.00 in the security's CHF.
    const auto bare = shown.row("BARE");
    EXPECT_EQ(bare.find(':'), std::string::npos) << "no lone colon: " << bare;
    EXPECT_EQ(bare.find("Alpenglanz"), std::string::npos);
    EXPECT_NE(bare.find("CHF"), std::string::npos) << "still an amount line: " << bare;
    EXPECT_NE(bare.find("0.00"), std::string::npos) << "still an amount line: " << bare;
    // A quantity times rate beyond any number the app holds: the quantity, in the security's currency.
    EXPECT_NE(shown.row("HUGE").find("CHF"), std::string::npos) << shown.row("HUGE");
}

TEST(StockExchangeOrdersList, ARowTappedAsTheErrorOfAReloadComesAboveItStillOpensItsOrder) {
    ShownList shown;
    shown.wait(std::chrono::milliseconds(300));
    answer(shown.harness.orders, StockExchangeOrdersResponse{{dated("ORD-1", "2026-05-11T09:00:00Z"),
                                                              dated("ORD-2", "2026-04-01T08:00:00Z")}});
    shown.settle();
    const auto row = shown.host->find(byIdentifier("stock_exchange_order_ORD-2"));
    const auto before = row.id();

    // A reload that fails brings its error above the rows it keeps, between the user's look and
    // the tap.
    shown.harness.orders = {};
    shown.harness.model->stockExchangeOrdersProvider->reload();
    shown.settle();
    fail(shown.harness.orders, Error(APIError::timeout()));
    shown.settle();
    ASSERT_TRUE(shown.host->exists(byIdentifier("stock_exchange_orders_error")));
    EXPECT_EQ(shown.host->find(byIdentifier("stock_exchange_order_ORD-2")).id(), before);
    // The tap goes through the handle taken before the reload, not through a new lookup. It can
    // reach ORD-2 only if the row kept its id when the error pushed it down.
    row.tap();
    shown.settle();
    EXPECT_TRUE(shown.host->exists(byIdentifier(std::string(StockExchangeOrderDetailsView::identifier))));
}

TEST(StockExchangeOrdersList, WithoutOrdersOnlyTheEmptyTextShows) {
    ShownList shown;
    shown.wait(std::chrono::milliseconds(300));
    answer(shown.harness.orders, StockExchangeOrdersResponse{});
    shown.settle();
    EXPECT_EQ(shown.host->find(byIdentifier("stock_exchange_orders_empty")).text(),
              L10n::trading_module_no_stock_exchange());
}

} // namespace
} // namespace hvk::orderstest

namespace hvk::orderstest {
namespace {

// A thousand orders over many months and years: every order in exactly one section, months in
// order, and a list screen that shows them all.
TEST(StockExchangeOrdersList, AThousandOrdersAllListedInMonthOrder) {
    std::vector<StockExchangeOrder> orders;
    // The dates run through 12 months in 17 years, 204 different months from January 2010 to
    // December 2026, and then start over. Days stop at 28, so they exist in February too. Every
    // 97th order has no date, 11 of them from ORD-0 to ORD-970.
    for (int i = 0; i < 1000; ++i) {
        const int month = 1 + i % 12, year = 2010 + (i / 12) % 17, day = 1 + i % 28;
        char created[32];
        std::snprintf(created, sizeof created, "%04d-%02d-%02dT10:00:00Z", year, month, day);
        orders.push_back(dated("ORD-" + std::to_string(i), i % 97 == 0 ? "" : created));
    }
    ShownList shown;
    shown.wait(std::chrono::milliseconds(300));
    // The time is printed for the reader and not checked, so a slow machine cannot fail the test.
    const auto started = std::chrono::steady_clock::now();
    answer(shown.harness.orders, StockExchangeOrdersResponse{orders});
    shown.settle();
    const auto took = std::chrono::steady_clock::now() - started;
    const auto& sections = shown.harness.model->sections();
    std::size_t rows = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        rows += sections[i].rows.size();
        // With rows newest first, the last row here and the first of the next section are the
        // closest pair, so if these two are in order the sections do not overlap. The condition
        // also keeps the comparison from reading the missing date of the undated section.
        if (i + 1 < sections.size() && sections[i + 1].rows.front()->creationDate)
            EXPECT_GT(*sections[i].rows.back()->creationDate, *sections[i + 1].rows.front()->creationDate);
    }
    EXPECT_EQ(rows, orders.size());
    EXPECT_FALSE(sections.back().rows.front()->creationDate) << "undated last";
    // ORD-999 falls on 20 April 2025, twenty months below the newest section, so the lookup
    // reaches far down the list.
    EXPECT_TRUE(shown.host->exists(byIdentifier("stock_exchange_order_ORD-999")));
    std::cout << "1000 orders answered and shown in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";
}

} // namespace
} // namespace hvk::orderstest
