// The portfolio performance: the owner groups and their portfolios in display order, a portfolio's
// row and the details it pushes, the multi-period chart's requests and points, the details screen
// (card or inconsistent-figures notice, accounts by number), and the list screen that matches the
// accounts answer with the portfolios list.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/PendingCalls.h"
#include "VestrelCore/UI/tests/FinanceAppCore.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/Api/VeslApiTrading.h"
#include "VestrelTrading/PortfolioPerformance/AccountOwnerSection.h"
#include "VestrelTrading/PortfolioPerformance/PortfolioPerformanceDetailView.h"
#include "VestrelTrading/PortfolioPerformance/PortfolioPerformanceView.h"
#include "VestrelTrading/PortfolioPerformance/PortfolioSection.h"
#include "VestrelTrading/PortfolioPerformance/TradingMultiChartView.h"
#include "VestrelTrading/TradingModule.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "foundation/ISO8601DateFormatter.h"
#include "reactive/Sources.h"
#include "ui/TestHost.h"
#include "ui/Views.h"
#include "json/CodingKeys.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace hvk {
namespace {

// ------------------------------------------------------------------ fixtures

class PortfolioTestAccount final : public AccountProtocol {
public:
    // Takes the values the tests vary; the other answers are fixed. Custody is the default because
    // a portfolio without a custody account is dropped from the performance list.
    PortfolioTestAccount(std::string id, std::string ownerId, std::string ownerName, std::string number,
                         std::optional<Portfolio> portfolio, bool custody = true)
        : id_(std::move(id))
        , ownerId_(std::move(ownerId))
        , ownerName_(std::move(ownerName))
        , number_(std::move(number))
        , portfolio_(std::move(portfolio))
        , custody_(custody) {}

    std::string id() const override { return id_; }
    std::optional<Amount> balance() const override { return Amount(Decimal(1000), "CHF"); }
    std::string groupName() const override { return "Depot"; }
    std::int64_t groupId() const override { return 4; }
    std::optional<std::string> category() const override { return std::nullopt; }
    std::string accountOwnerName() const override { return ownerName_; }
    std::string accountNumber() const override { return number_; }
    std::optional<std::string> iban() const override { return std::nullopt; }
    std::optional<std::string> linkedAccountId() const override { return std::nullopt; }
    bool canDebitAccountTransfer() const override { return false; }
    bool canCreditAccountTransfer() const override { return false; }
    bool canDebitPayment() const override { return false; }
    // One flag answers this, both custody queries, type() and the stock exchange permission, so a
    // test account is custody in all of them or in none.
    bool stockExchangeAllowed() const override { return custody_; }
    bool isCustody() const override { return custody_; }
    bool isCustodyAccount() const override { return custody_; }
    bool isRetirementCustody() const override { return false; }
    std::string accountOwnerId() const override { return ownerId_; }
    std::string illustration() const override { return "Illustrations/Assets/AccountCustody/48x48"; }
    std::string icon() const override { return "Icons/Assets/AccountCustody/Outlined-30"; }
    AccountType type() const override {
        return custody_ ? AccountType::custodyAccount : AccountType::account;
    }
    std::string typeVoiceOverText() const override { return "custody"; }
    std::string numberVoiceOverText() const override { return number_; }
    std::string displayCategory() const override { return "Depot"; }
    bool useEBills() const override { return false; }
    bool viewSalaryBooking() const override { return false; }
    bool isSavingsGroup() const override { return false; }
    bool eligibleForPaymentApproval() const override { return false; }
    std::optional<Portfolio> portfolio() const override { return portfolio_; }
    bool isPillar3aAccount() const override { return false; }
    bool isTimeDeposit() const override { return false; }
    std::shared_ptr<const AccountProtocol>
    withPortfolio(const std::optional<Portfolio>& portfolio) const override {
        // The copy gets its new portfolio before it is returned as const. The original keeps its
        // own, so others who share it see no change.
        auto copy = std::make_shared<PortfolioTestAccount>(*this);
        copy->portfolio_ = portfolio;
        return copy;
    }

private:
    std::string id_, ownerId_, ownerName_, number_;
    std::optional<Portfolio> portfolio_;
    bool custody_;
};

using Accounts = std::vector<std::shared_ptr<const AccountProtocol>>;

std::shared_ptr<const AccountProtocol> account(std::string id, std::string ownerId, std::string ownerName,
                                               std::optional<Portfolio> portfolio, bool custody = true,
                                               std::string number = "") {
    // Has to run before the moves below, as it still reads id. Account A1 without a number becomes
    // 100.A1.
    if (number.empty())
        number = "100." + id;
    return std::make_shared<PortfolioTestAccount>(std::move(id), std::move(ownerId), std::move(ownerName),
                                                  std::move(number), std::move(portfolio), custody);
}

// Makes a portfolio without valuation or performance, which rows then leave out. Its owner is O-1
// even where the account holding it belongs to someone else, so tests with several owners show
// that the sections follow the account's owner and not the portfolio's.
Portfolio portfolio(std::string id, std::optional<std::string> numberSort = std::nullopt,
                    std::optional<bool> consistent = true) {
    Portfolio p;
    p.id = std::move(id);
    p.ownerId = "O-1";
    // The parameter was moved from above, so the number and the description are built from p.id.
    // For P-1 they read "number P-1" and "Depot P-1".
    p.number = "number " + p.id;
    p.numberSort = std::move(numberSort);
    p.description = "Depot " + p.id;
    p.consistent = consistent;
    return p;
}

// Both overloads keep order and duplicates, so one comparison of ids checks which entries are
// there, how often and in what sequence.
std::vector<std::string> idsOf(const std::vector<Portfolio>& portfolios) {
    std::vector<std::string> ids;
    for (const auto& p : portfolios)
        ids.push_back(p.id);
    return ids;
}

std::vector<std::string> idsOf(const Accounts& accounts) {
    std::vector<std::string> ids;
    for (const auto& a : accounts)
        ids.push_back(a->id());
    return ids;
}

/// The accessibility identifiers starting with `prefix`, in the tree's order.
void collectIdentifiers(const Element& element, const std::string& prefix, std::vector<std::string>& out) {
    // With start position 0, rfind can match only at the very beginning, so a prefix further
    // inside an identifier does not count. An element is added before its children are visited,
    // which makes the result follow the tree from the top down.
    if (element.accessibilityIdentifier.rfind(prefix, 0) == 0)
        out.push_back(element.accessibilityIdentifier);
    for (const auto& child : element.children)
        collectIdentifiers(child, prefix, out);
}

Date utc(const char* text) {
    // The text must be a complete internet date time such as 2024-03-15T10:00:00Z, because the
    // parsed optional is dereferenced directly.
    return *ISO8601DateFormatter::internetDateTime().date(text);
}

// Base of the tests that host views. Two app cores are in play: the shared one, which only gets
// its authentication state set, and the recording one, which the views find in their environment
// and whose requests the tests read.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useDesignFonts();
        // Signed in, so the chart pages' providers keep the input their views give them.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // Runs what the change of state put on the main queue before a test builds its first view.
        MainQueue::shared().runUntilIdle();
    }

    // The stack lies inside the environment objects, so pushed screens find them too. The core is
    // registered explicitly as AppCore, the base type, and not under the type of the recording
    // subclass.
    AnyView hosted(AnyView screen) const {
        return NavigationStack(std::move(screen))
            .environmentObject<AppCore>(core)
            .environmentObject(navigation);
    }

    // Declared first because the initializers of the core and the navigation model use it. Loads
    // run on the separate clock of a harness: advancing this one moves navigation, advancing the
    // harness's one moves requests and answers.
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<fixtures::RouteRecordingAppCore> core =
        std::make_shared<fixtures::RouteRecordingAppCore>(clock);
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(clock);
};

// ------------------------------------------------------------------ owner and portfolio sections

TEST(AccountOwnerSectionViewModelTest, TheLowestNumberSortComesFirstAndPortfoliosWithoutOneKeepTheirPlaces) {
    struct Case {
        std::vector<std::optional<std::string>> numberSorts; // in account order, portfolio ids P0, P1, ...
        std::vector<std::string> shown;
    };
    // In the fourth case A goes to the front as P4. Of the remaining D, none, B, none, the sorted
    // B and D share the first and third places while the ones without a numberSort stay in the
    // second and fourth, giving P4, P2, P1, P0, P3. In the second case the leading portfolio has
    // no numberSort and keeps the front although A and B follow.
    const std::vector<Case> cases{
        {{"B", std::nullopt, "A"}, {"P2", "P0", "P1"}},
        {{std::nullopt, "B", "A"}, {"P0", "P2", "P1"}},
        {{"C", "A", "B", "A"}, {"P1", "P3", "P2", "P0"}}, // ties keep the earlier portfolio first
        {{"D", std::nullopt, "B", std::nullopt, "A"}, {"P4", "P2", "P1", "P0", "P3"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        Accounts accounts;
        // The index goes into the portfolio id, so the expected ids name positions in the input.
        // Each account holds a different portfolio, which leaves the sorting as the only thing at
        // work.
        for (std::size_t i = 0; i < c.numberSorts.size(); ++i)
            accounts.push_back(account("A" + std::to_string(i), "O-1", "Anna",
                                       portfolio("P" + std::to_string(i), c.numberSorts[i])));
        const AccountOwnerSectionViewModel model(accounts, true);
        EXPECT_EQ(idsOf(model.portfolios()), c.shown) << ::testing::PrintToString(c.numberSorts);
    }
}

TEST(AccountOwnerSectionViewModelTest, APortfolioOfSeveralAccountsIsOneSectionWithAllOfThem) {
    const auto shared = portfolio("P-1", "1");
    // A1 and A3 share P-1, and A3 belongs to it although it is no custody account. A2 has no
    // portfolio: it adds no section and is missing from the accounts of P-1.
    const AccountOwnerSectionViewModel model({account("A1", "O-1", "Anna Muster", shared),
                                              account("A2", "O-1", "Anna Muster", std::nullopt),
                                              account("A3", "O-1", "Anna Muster", shared, false),
                                              account("A4", "O-1", "Anna Muster", portfolio("P-2", "2"))},
                                             false);
    EXPECT_EQ(idsOf(model.accountPortfolios), (std::vector<std::string>{"P-1", "P-2"}));
    EXPECT_EQ(idsOf(model.accounts(shared)), (std::vector<std::string>{"A1", "A3"}));
    EXPECT_EQ(model.ownerName(), "Anna Muster");
    EXPECT_FALSE(model.sectionIsExpanded.value());

    // A group without accounts has no first account to take a name or a portfolio from; it answers
    // with an empty name, no main portfolio and an empty list.
    const AccountOwnerSectionViewModel empty({}, true);
    EXPECT_EQ(empty.ownerName(), "");
    EXPECT_FALSE(empty.mainPortfolio());
    EXPECT_TRUE(empty.portfolios().empty());
}

class PortfolioSectionsScreenTest : public ScreenFixture {};

TEST_F(PortfolioSectionsScreenTest,
       ARowShowsItsFiguresAndPushesTheDetailsWithTheOwnersAccountsOfThePortfolio) {
    struct Case {
        const char* performance;
        const char* text;
    };
    // Only a positive figure gets a sign of its own, zero has none, and two decimals are filled
    // up. 0.125 becomes 0.13, so a half is rounded up here and not to the even digit, which would
    // give 0.12.
    for (const auto& c : std::vector<Case>{
             {"12.3", "+12.30 %"}, {"0", "0.00 %"}, {"0.125", "+0.13 %"}, {"-1.5", "-1.50 %"}}) {
        auto p = portfolio("P-1", "1");
        p.performancePercent = Decimal::parse(c.performance);
        p.valuation = Amount(*Decimal::parse("164059.90"), "CHF");
        PortfolioSection section{[p] {
            return std::make_shared<PortfolioSectionViewModel>(p, Accounts{account("A1", "O-1", "Anna", p)});
        }};
        // Model, section and host are built anew for each figure, so no row is left over from the
        // case before.
        TestHost host(hosted(List({AnyView(section)})));
        host.runUntilIdle();
        EXPECT_EQ(host.find(byIdentifier("portfolio_ytd")).text(), c.text);
        EXPECT_TRUE(host.exists(byText("YTD")));
        EXPECT_EQ(host.find(byIdentifier("portfolio_number")).text(), "number P-1");
        EXPECT_TRUE(host.exists(byText("DEPOT P-1"))) << "the description heads the section, upper-cased";
    }

    // Without a number, a performance or a valuation the row loses those three lines but must
    // still be there to tap.
    auto shared = portfolio("P-1", "1");
    shared.number = "";
    const Accounts accounts{account("A1", "O-1", "Anna", shared),
                            account("A3", "O-1", "Anna", shared, false)};
    auto model = std::make_shared<PortfolioSectionViewModel>(shared, accounts);
    TestHost host(hosted(List({AnyView(PortfolioSection{[model] { return model; }})})));
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byIdentifier("portfolio_number"))) << "an empty number shows no line";
    EXPECT_FALSE(host.exists(byIdentifier("portfolio_ytd")));
    EXPECT_FALSE(host.exists(byIdentifier("portfolio_valuation")));
    // The identifier sits on the row's content; the tap has to go to the enclosing element that
    // reacts to it.
    host.find(byIdentifier("portfolio_row_P-1")).interactiveAncestor().tap();
    host.runUntilIdle();
    EXPECT_TRUE(model->showPortfolioDetails.value());
    ASSERT_EQ(core->requests.size(), 1u);
    EXPECT_EQ(core->requests[0].route, "//trading/portfolioPerformanceDetails");
    // The data travels as std::any, which is matched by exact type. The pointer form of the cast
    // gives null on another type, so the next assertion can report it instead of an exception
    // ending the test.
    const auto* data = std::any_cast<PortfolioPerformanceDetailViewModel::RouteData>(&core->requests[0].data);
    ASSERT_TRUE(data) << "the details receive the accounts and the portfolio";
    EXPECT_EQ(idsOf(std::get<0>(*data)), (std::vector<std::string>{"A1", "A3"}));
    EXPECT_EQ(std::get<1>(*data), shared);
    // Going back has to clear the flag that the tap set, or the model would still claim that the
    // details are showing.
    host.goBack();
    host.runUntilIdle();
    EXPECT_FALSE(model->showPortfolioDetails.value());
}

TEST_F(PortfolioSectionsScreenTest, ClosingOneOwnerGroupLeavesTheOtherOpen) {
    // Both models are made outside the views and merely returned by the closures, so their
    // expanded flags can be read after the tap.
    auto anna = std::make_shared<AccountOwnerSectionViewModel>(
        Accounts{account("A1", "O-1", "Anna", portfolio("P-1", "1"))}, true);
    auto bruno = std::make_shared<AccountOwnerSectionViewModel>(
        Accounts{account("B1", "O-2", "Bruno", portfolio("P-2", "2"))}, true);
    TestHost host(hosted(List({AnyView(AccountOwnerSection{[anna] { return anna; }}).id("anna"),
                               AnyView(AccountOwnerSection{[bruno] { return bruno; }}).id("bruno")})));
    host.runUntilIdle();
    ASSERT_TRUE(host.exists(byIdentifier("portfolio_row_P-1")));
    ASSERT_TRUE(host.exists(byIdentifier("portfolio_row_P-2")));
    // Both headers have the same identifier, so the first in tree order is taken: Anna's, as her
    // section is listed first. Checking the flags and the rows together shows that the tap reached
    // one model only and that the view followed it.
    host.findAll(byIdentifier("disclosure_header")).at(0).tap(Point{1, 1});
    host.runUntilIdle();
    EXPECT_FALSE(anna->sectionIsExpanded.value());
    EXPECT_TRUE(bruno->sectionIsExpanded.value());
    EXPECT_FALSE(host.exists(byIdentifier("portfolio_row_P-1")));
    EXPECT_TRUE(host.exists(byIdentifier("portfolio_row_P-2")));
}

// ------------------------------------------------------------------ multi-chart

struct TrendsRequest {
    std::string portfolioId;
    // Kept as formatted text, like the periodicity, so a request compares directly with the
    // literals in the tests and reads well in a failure message.
    std::string startDate;
    std::string periodicity;
};

// Runs the multi-chart's model on services the test controls: a load is noted in requests and
// stays open in trends until the test answers or fails it. The service closure holds a pointer to
// this harness, so the harness must neither move nor go away while the model may still load.
struct ChartHarness {
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::vector<TrendsRequest> requests;
    testing::PendingCalls<PortfolioAssetTrendsResponse> trends;
    std::shared_ptr<TradingMultiChartViewModel> model;

    explicit ChartHarness(std::optional<Decimal> selection = std::nullopt) {
        TradingMultiChartViewModel::Services services;
        services.assetTrends = [this](std::string id, Date start,
                                      AssetTrendsRequest::Periodicity periodicity) {
            requests.push_back({id, ISO8601DateFormatter::internetDateTime().string(start),
                                std::string(json::rawValue(periodicity))});
            return trends.next();
        };
        // Now stands still at 10:00 UTC on 15 March 2024; the start dates the tests expect are
        // counted back from it.
        services.now = [] { return utc("2024-03-15T10:00:00Z"); };
        services.scheduler = clock;
        model = std::make_shared<TradingMultiChartViewModel>(portfolio("PF-1"), ChartPeriod::yearToDate,
                                                             selection, services);
    }
};

// Points stay in the order given and are numbered T-1, T-2 and so on, which lets a test send dates
// out of order. The performances must parse, since the results are dereferenced; the last field of
// each point is left unset.
PortfolioAssetTrendsResponse trendsOf(std::vector<std::pair<const char*, const char*>> points) {
    PortfolioAssetTrendsResponse response;
    int n = 0;
    for (const auto& [date, performance] : points)
        response.timeSeries.push_back(
            {"T-" + std::to_string(++n), utc(date), *Decimal::parse(performance), std::nullopt});
    return response;
}

TEST(TradingMultiChartViewModelTest, EachPeriodAsksFromItsStartWithWeeksForFiveYearsAndDaysOtherwise) {
    ChartHarness h;
    struct Case {
        ChartPeriod period;
        const char* startDate;
        const char* periodicity;
    };
    // The starts fall on midnight UTC although now is 10:00. Three months back from 15 March
    // crosses into the previous year, to 15 December 2023; year to date begins on 1 January; the
    // maximum goes back five years, to 15 March 2019, and is the one period asked for in weeks.
    for (const auto& c : std::vector<Case>{{ChartPeriod::yearToDate, "2024-01-01T00:00:00Z", "DAY"},
                                           {ChartPeriod::oneMonth, "2024-02-15T00:00:00Z", "DAY"},
                                           {ChartPeriod::threeMonths, "2023-12-15T00:00:00Z", "DAY"},
                                           {ChartPeriod::oneYear, "2023-03-15T00:00:00Z", "DAY"},
                                           {ChartPeriod::maximum, "2019-03-15T00:00:00Z", "WEEK"}}) {
        // The harness is shared by all periods, so the list is emptied to let the count below
        // speak for this period alone.
        h.requests.clear();
        // The subscription is held to the end of the round. No answer comes and the clock is not
        // moved: the request itself is all that is checked.
        const auto subscription =
            h.model->loadPerformancePoints(c.period).sink([](const auto&) {}, [](const auto&) {});
        ASSERT_EQ(h.requests.size(), 1u);
        EXPECT_EQ(h.requests[0].portfolioId, "PF-1");
        EXPECT_EQ(h.requests[0].startDate, c.startDate) << c.periodicity;
        EXPECT_EQ(h.requests[0].periodicity, c.periodicity);
    }
}

TEST(TradingMultiChartViewModelTest, PointsKeepTheServersOrderAndTheLastOneReachesTheSelection) {
    // Starts from a selection that none of the points has, so a change can only come from the
    // answer.
    ChartHarness h(Decimal::parse("9.99"));
    // Gives the chart access to the model's own selection: what the chart writes is read back from
    // h.model below, without a copy in between.
    Binding<std::optional<Decimal>> selection([&] { return h.model->selection.value(); },
                                              [&](std::optional<Decimal> v) { h.model->selection = v; });
    auto chart = std::make_shared<ChartViewModel>(h.model->chartProvider(ChartPeriod::oneMonth), true,
                                                  ChartPeriod::oneMonth, selection);
    h.clock->advance();
    EXPECT_TRUE(h.requests.empty()) << "a provider without input does not load";
    // Void carries no information, so the assignment itself is what asks for a load. That is why
    // assigning the same value again further down loads again.
    chart->provider.value()->input = std::optional<Void>(Void{});
    h.clock->advance();
    ASSERT_EQ(h.trends.count(), 1u);
    // The second point is earlier than the first. The last in the list, 2.75, is the one the
    // selection has to take over.
    h.trends.answer(trendsOf({{"2024-03-01T00:00:00Z", "1.5"},
                              {"2024-02-20T00:00:00Z", "-0.25"},
                              {"2024-03-14T00:00:00Z", "2.75"}}));
    h.clock->advance();
    const auto& points = chart->data.value();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].date, utc("2024-02-20T00:00:00Z")) << "dates out of order stay as sent";
    EXPECT_EQ(points[1].value, *Decimal::parse("-0.25"));
    EXPECT_FALSE(points[0].value2);
    EXPECT_EQ(h.model->selection.value(), Decimal::parse("2.75"));

    chart->provider.value()->input = std::optional<Void>(Void{});
    h.clock->advance();
    // An empty answer still replaces the three points. There is no last point to hand on, so the
    // selection has nothing new to take.
    h.trends.answer(trendsOf({}));
    h.clock->advance();
    EXPECT_TRUE(chart->data.value().empty());
    EXPECT_EQ(h.model->selection.value(), Decimal::parse("2.75")) << "an empty series leaves the selection";

    chart->provider.value()->input = std::optional<Void>(Void{});
    h.clock->advance();
    h.trends.fail(Error(APIError::general()));
    h.clock->advance();
    EXPECT_TRUE(chart->provider.value()->hasError.value()) << "a failure reaches the page's provider";
}

class TradingMultiChartViewTest : public ScreenFixture {};

TEST_F(TradingMultiChartViewTest, TheSegmentsAndThePagesChooseTheSamePeriodAndASelectedPageReloads) {
    ChartHarness h;
    auto model = h.model;
    TestHost host(hosted(AnyView(TradingMultiChartView{[model] { return model; }})));
    // The order matters: the host makes the page appear and ask for its data, the harness's clock
    // then runs the load, and the host runs again to show what that changed. The steps below
    // repeat this pattern.
    host.runUntilIdle();
    h.clock->advance();
    host.runUntilIdle();
    ASSERT_EQ(h.requests.size(), 1u) << "only the page on display loads";
    EXPECT_EQ(h.requests[0].startDate, "2024-01-01T00:00:00Z");
    // Answered before the next period is picked, so that the first page is no longer loading when
    // the second request is counted.
    h.trends.answer(trendsOf({{"2024-01-02T00:00:00Z", "0"}, {"2024-03-14T00:00:00Z", "4.2"}}));
    h.clock->advance();
    host.runUntilIdle();

    // First direction: the segment is picked and the pages have to follow, which shows in the
    // request for the one-year start.
    host.find(byIdentifier("portfolio_chart_period")).pick("1Y");
    host.runUntilIdle();
    h.clock->advance();
    host.runUntilIdle();
    EXPECT_EQ(model->selectedChartPeriod.value(), ChartPeriod::oneYear);
    ASSERT_EQ(h.requests.size(), 2u);
    EXPECT_EQ(h.requests[1].startDate, "2023-03-15T00:00:00Z");
    h.trends.answer(trendsOf({{"2023-03-16T00:00:00Z", "0"}}));
    h.clock->advance();
    host.runUntilIdle();

    // Second direction: the pages are moved and the period has to follow. Neither the segments nor
    // the model are touched here.
    host.find(byIdentifier("portfolio_chart_pages")).scrollToPage(1);
    host.runUntilIdle();
    EXPECT_EQ(model->selectedChartPeriod.value(), ChartPeriod::oneMonth)
        << "swiping to a page picks its period";
    h.clock->advance();
    host.runUntilIdle();
    // The third request is answered without being checked; it still counts towards the four
    // expected at the end.
    h.trends.answer(trendsOf({{"2024-02-16T00:00:00Z", "0"}}));
    h.clock->advance();
    host.runUntilIdle();

    // Year to date was loaded and answered at the start. The requests now run year to date, one
    // year, one month, year to date, so the earlier points do not spare the page a new load.
    host.find(byIdentifier("portfolio_chart_period")).pick("YTD");
    host.runUntilIdle();
    h.clock->advance();
    host.runUntilIdle();
    ASSERT_EQ(h.requests.size(), 4u) << "coming back to a page loads it again";
    EXPECT_EQ(h.requests[3].startDate, "2024-01-01T00:00:00Z");
}

// ------------------------------------------------------------------ details screen

class PortfolioDetailsScreenTest : public ScreenFixture {
protected:
    // The closures hold copies of the accounts, the portfolio and the chart model's pointer, so
    // they stay usable after this call has returned. The details model is made when the view asks
    // for it; the chart model is the harness's.
    AnyView details(Accounts accounts, Portfolio p) {
        auto chart = chartHarness.model;
        return hosted(AnyView(PortfolioPerformanceDetailView{
            [accounts, p] { return std::make_shared<PortfolioPerformanceDetailViewModel>(accounts, p); },
            [chart] { return chart; }}));
    }
    // A member, so it outlives the hosts made inside the tests. Its loads are never answered here:
    // the details tests check whether the chart is there, not what it draws.
    ChartHarness chartHarness;
};

TEST_F(PortfolioDetailsScreenTest,
       ConsistentFiguresShowTheCardAndTheChartAndOtherwiseTheNoticeWithTheAccounts) {
    auto p = portfolio("PF-1", "1");
    p.number = "100.471.501";
    p.valuation = Amount(*Decimal::parse("164059.90"), "CHF");
    p.performancePercent = Decimal::parse("-1.5");
    // The rating has a number and a text; the screen is expected to show the text alone.
    p.esgRating = ESGRating{2, "Gut"};
    const Accounts accounts{account("A1", "O-1", "Regula Brunner", p)};
    {
        // The block ends this host before the loop below builds others with changed portfolios.
        TestHost host(details(accounts, p));
        host.runUntilIdle();
        EXPECT_EQ(host.find(byIdentifier("portfolio_details_number")).text(), "100.471.501");
        EXPECT_EQ(host.find(byIdentifier("portfolio_details_owner")).text(), "-  Regula Brunner");
        EXPECT_EQ(host.find(byIdentifier("portfolio_details_performance")).text(), "-1.50 %");
        EXPECT_EQ(host.find(byIdentifier("portfolio_details_esg")).text(), "Gut");
        EXPECT_TRUE(host.exists(byIdentifier("portfolio_chart")));
        EXPECT_FALSE(host.exists(byIdentifier("portfolio_details_inconsistent")));
        host.find(byIdentifier("portfolio_details_info")).tap(Point{1, 1});
        host.runUntilIdle();
        // Moves the fixture's clock, on which the navigation model runs, and not the chart's. The
        // state is then asserted before its URL is read.
        clock->advance();
        ASSERT_TRUE(navigation->state.value());
        EXPECT_EQ(navigation->state.value()->url.absoluteString(), "//trading/infoPortfolioPerformance");
    }
    // A missing flag is treated like false: the figures need an explicit true to be shown.
    for (const auto consistent : {std::optional<bool>(false), std::optional<bool>()}) {
        // Only the flag differs from the portfolio shown above. Valuation, performance and rating
        // are all still filled, so their absence on the screen can come from nothing else.
        auto hidden = p;
        hidden.consistent = consistent;
        TestHost host(details(accounts, hidden));
        host.runUntilIdle();
        EXPECT_TRUE(host.exists(byIdentifier("portfolio_details_inconsistent")));
        EXPECT_TRUE(host.exists(byText(L10n::trading_overview_portfolios_error_inconsistent_title())));
        EXPECT_FALSE(host.exists(byIdentifier("portfolio_details_card")))
            << "figures not marked consistent stay hidden";
        EXPECT_FALSE(host.exists(byIdentifier("portfolio_chart")));
        EXPECT_TRUE(host.exists(byIdentifier("portfolio_details_account_A1")))
            << "the accounts are still listed";
    }
}

TEST_F(PortfolioDetailsScreenTest, AccountsGoByTheirDigitsAsTextAndLeadToTheirDetails) {
    auto p = portfolio("PF-1", "1");
    p.description = std::nullopt;
    p.performancePercent = Decimal(0);
    // Given with 3 before 20, so the expected order cannot come from the input. Compared as text,
    // "20" precedes "3" because 2 is less than 3; compared as numbers it would be the other way
    // round. The second account is no custody account and is listed all the same.
    const Accounts accounts{account("A3", "O-1", "Anna", p, true, "CH-3-x"),
                            account("A20", "O-1", "Anna", p, false, "CH-20-y")};
    TestHost host(details(accounts, p));
    host.runUntilIdle();
    EXPECT_EQ(host.find(byIdentifier("portfolio_details_performance")).text(), "0.00 %");
    std::vector<std::string> rows;
    // Collects the row identifiers from top to bottom, so the comparison checks the order on the
    // screen and not just the model's list.
    collectIdentifiers(host.tree(), "portfolio_details_account_", rows);
    EXPECT_EQ(rows,
              (std::vector<std::string>{"portfolio_details_account_A20", "portfolio_details_account_A3"}))
        << "the digits 20 come before 3 as text";
    host.find(byIdentifier("portfolio_details_account_A3")).interactiveAncestor().tap();
    host.runUntilIdle();
    // Guards the call to back() below, which needs at least one request.
    ASSERT_FALSE(core->requests.empty());
    EXPECT_EQ(core->requests.back().route, "//accounts/detail?accountId=A3");

    // The owner's name comes from the accounts. Without any it is absent here, whereas the owner
    // section answers with an empty string.
    const PortfolioPerformanceDetailViewModel noAccounts({}, p);
    EXPECT_FALSE(noAccounts.ownerName());
}

// ------------------------------------------------------------------ portfolio performance

struct AccountsAnswer final : AccountsResponseProtocol {
    std::string mainOwnerId;
    Accounts list;
    // The parameters hide the members of the same name, so each initializer moves from the
    // parameter into its member.
    AccountsAnswer(std::string mainOwnerId, Accounts list)
        : mainOwnerId(std::move(mainOwnerId))
        , list(std::move(list)) {}
    std::string mainAccountOwner() const override { return "Main"; }
    std::string mainAccountOwnerId() const override { return mainOwnerId; }
    Accounts accounts() const override { return list; }
};

// Runs the performance screen's model on two services that are answered separately, so a test can
// hold back one answer and look at the state in between. The closures point to this harness, which
// must therefore stay where it is while the model may load.
struct PerformanceHarness {
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    // One entry per accounts load, true where a reload was asked for. The portfolios service takes
    // no such flag, so a repeated load of that kind shows only in its count.
    std::vector<bool> accountRequests;
    testing::PendingCalls<std::shared_ptr<const AccountsResponseProtocol>> accounts;
    testing::PendingCalls<PortfoliosResponse> portfolios;
    std::shared_ptr<PortfolioPerformanceViewModel> model;

    PerformanceHarness() {
        PortfolioPerformanceViewModel::Services services;
        services.accounts = [this](bool reload) {
            accountRequests.push_back(reload);
            return accounts.next();
        };
        services.portfolios = [this] { return portfolios.next(); };
        services.scheduler = clock;
        model = std::make_shared<PortfolioPerformanceViewModel>(services);
        // Lets the work the model scheduled while being made run before the first load.
        clock->advance();
    }
    // One complete successful load: both requests go out, then the accounts and the portfolios are
    // answered in that order, with the clock moved after each. Both calls have to be open when
    // their answers come.
    void load(Accounts list, std::vector<Portfolio> entries, std::string mainOwner = "O-1") {
        model->loadData(false);
        clock->advance();
        accounts.answer(std::make_shared<AccountsAnswer>(std::move(mainOwner), std::move(list)));
        clock->advance();
        portfolios.answer(PortfoliosResponse{std::move(entries)});
        clock->advance();
    }
};

TEST(PortfolioPerformanceViewModelTest, OneAnswerAloneChangesNothingAndEachAccountCarriesItsListEntry) {
    PerformanceHarness h;
    // Same id as the list's entry below but another description, so the check of A1's portfolio
    // can tell which of the two was kept.
    auto stale = portfolio("PF-1", "1");
    stale.description = "as the accounts answer has it";
    h.model->loadData(false);
    h.clock->advance();
    EXPECT_TRUE(h.model->accountsAreLoading.value());
    EXPECT_TRUE(h.model->portfoliosAreLoading.value());
    // Each account stands for one rule. A1 is matched by id; A2's portfolio is not in the list;
    // PF-2 is in the list but held only by A3, which is no custody account; A4 has no portfolio;
    // A5 is no custody account either, but stays because A1 is one for the same PF-1.
    h.accounts.answer(std::make_shared<AccountsAnswer>(
        "O-1",
        Accounts{account("A1", "O-1", "Anna", stale), account("A2", "O-1", "Anna", portfolio("PF-GONE")),
                 account("A3", "O-1", "Anna", portfolio("PF-2"), false),
                 account("A4", "O-1", "Anna", std::nullopt),
                 account("A5", "O-1", "Anna", portfolio("PF-1"), false)}));
    h.clock->advance();
    EXPECT_TRUE(h.model->accounts.value().empty()) << "nothing until both answers are in";
    EXPECT_FALSE(h.model->mainAccountOwnerId.value());

    const auto fresh = portfolio("PF-1", "1");
    h.portfolios.answer(PortfoliosResponse{{fresh, portfolio("PF-2", "2")}});
    h.clock->advance();
    EXPECT_FALSE(h.model->accountsAreLoading.value());
    EXPECT_EQ(idsOf(h.model->accounts.value()), (std::vector<std::string>{"A1", "A5"}))
        << "unmatched portfolios, no portfolio and portfolios without custody account are left out; a "
           "non-custody account of a custody portfolio stays";
    EXPECT_EQ(h.model->accounts.value()[0]->portfolio(), fresh) << "the list's entry, not the answer's copy";
    EXPECT_EQ(h.model->mainAccountOwnerId.value(), std::optional<std::string>("O-1"));
    EXPECT_TRUE(h.model->isSinglePortfolio.value()) << "two accounts of one portfolio are one portfolio";
    EXPECT_FALSE(h.model->noPortfoliosForAccounts.value());
    EXPECT_EQ(idsOf(h.model->accountsOfPortfolioOwner()), (std::vector<std::string>{"A1", "A5"}));
}

TEST(PortfolioPerformanceViewModelTest, NoPortfolioLeftOrAnEmptyListSaysSo) {
    // Two ways to the same result: a list without entries, and a list that matches the account
    // while no custody account holds the portfolio.
    for (const bool emptyList : {true, false}) {
        PerformanceHarness h;
        h.load({account("A1", "O-1", "Anna", portfolio("PF-1"), false)},
               emptyList ? std::vector<Portfolio>{} : std::vector<Portfolio>{portfolio("PF-1")});
        EXPECT_TRUE(h.model->noPortfoliosForAccounts.value());
        EXPECT_FALSE(h.model->isSinglePortfolio.value());
        EXPECT_TRUE(h.model->groupedAccounts().empty());
    }
    // Counting portfolios does not depend on the owner, so this one still counts as single. The
    // search for its owner's accounts has no owner to compare with and returns nothing, not every
    // account.
    PerformanceHarness h;
    auto ownerless = portfolio("PF-1");
    ownerless.ownerId = std::nullopt;
    h.load({account("A1", "O-1", "Anna", ownerless)}, {ownerless});
    EXPECT_TRUE(h.model->isSinglePortfolio.value());
    EXPECT_TRUE(h.model->accountsOfPortfolioOwner().empty()) << "a portfolio without owner gets no accounts";
}

TEST(PortfolioPerformanceViewModelTest, TheMainOwnerComesFirstThenTheOthersByNameWithConsistentFiguresOnly) {
    PerformanceHarness h;
    const auto mainInconsistent = portfolio("PF-M", "1", false);
    const auto bruno = portfolio("PF-B", "2");
    const auto anna = portfolio("PF-A", "3");
    const auto annaToo = portfolio("PF-A2", "4");
    const auto carlHidden = portfolio("PF-C", "5", std::nullopt);
    // Zora would come last by name, so her first place is due to O-M being the main owner. The two
    // Annas have different owner ids and form two groups in spite of the equal name. Carl's flag
    // is missing rather than false, and that is enough to leave him out.
    h.load({account("M1", "O-M", "Zora Main", mainInconsistent), account("B1", "O-B", "Bruno", bruno),
            account("C1", "O-C", "Carl", carlHidden), account("A1", "O-A", "Anna", anna),
            account("A2", "O-A2", "Anna", annaToo)},
           {mainInconsistent, bruno, carlHidden, anna, annaToo}, "O-M");
    std::vector<std::vector<std::string>> groups;
    for (const auto& group : h.model->groupedAccounts())
        groups.push_back(idsOf(group));
    EXPECT_EQ(groups, (std::vector<std::vector<std::string>>{{"M1"}, {"A1"}, {"A2"}, {"B1"}}))
        << "the main owner stays whatever its figures; equal names keep their order; Carl has no section";

    // The main owner O-X has no account in the list. No empty group is put in for it, and the
    // sorting by name applies to everyone.
    PerformanceHarness noMain;
    noMain.load({account("B1", "O-B", "Bruno", bruno), account("A1", "O-A", "Anna", anna)}, {bruno, anna},
                "O-X");
    // The vector is reused, so the groups of the first harness have to go before the second one's
    // are added.
    groups.clear();
    for (const auto& group : noMain.model->groupedAccounts())
        groups.push_back(idsOf(group));
    EXPECT_EQ(groups, (std::vector<std::vector<std::string>>{{"A1"}, {"B1"}}));
}

TEST(PortfolioPerformanceViewModelTest, AFailureShowsOnlyOnceNothingLoadsAndARetryForcesBothLoads) {
    PerformanceHarness h;
    // A full load first, so that there are two sections which the failed load below could lose.
    h.load(
        {account("A1", "O-1", "Anna", portfolio("PF-1")), account("B1", "O-2", "Bruno", portfolio("PF-2"))},
        {portfolio("PF-1"), portfolio("PF-2")});
    ASSERT_EQ(h.model->groupedAccounts().size(), 2u);
    // Neither load is running any more, so both start again. The counts include the answered calls
    // of the first load, hence two of each.
    h.model->loadData(false);
    h.clock->advance();
    EXPECT_EQ(h.accountRequests, (std::vector<bool>{false, false}));
    EXPECT_EQ(h.portfolios.count(), 2u) << "no portfolios load was running, so one starts";
    // One of the two loads has now failed while the other is open. The error has to wait until
    // that one ends, even though it ends well.
    h.accounts.fail(Error(APIError::general()));
    h.clock->advance();
    EXPECT_FALSE(h.model->showError()) << "the portfolios still load";
    h.portfolios.answer(PortfoliosResponse{{portfolio("PF-1"), portfolio("PF-2")}});
    h.clock->advance();
    EXPECT_TRUE(h.model->showError());
    EXPECT_EQ(h.model->groupedAccounts().size(), 2u) << "the last sections stay for after the retry";

    // The portfolios load started here is left unanswered on purpose, so that the retry below
    // meets one that is still running.
    h.model->loadData(false);
    h.clock->advance();
    EXPECT_EQ(h.portfolios.count(), 3u);
    h.model->loadData(true);
    h.clock->advance();
    EXPECT_EQ(h.portfolios.count(), 4u) << "a retry restarts a running portfolios load";
    EXPECT_EQ(h.accountRequests.back(), true);
}

class PortfolioPerformanceScreenTest : public ScreenFixture {};

TEST_F(PortfolioPerformanceScreenTest,
       SeveralPortfoliosAreListedByOwnerAndASingleOneShowsItsDetailsDirectly) {
    PerformanceHarness h;
    auto model = h.model;
    TestHost host(hosted(AnyView(PortfolioPerformanceView{[model] { return model; }, 50})));
    host.runUntilIdle();
    h.clock->advance();
    host.runUntilIdle();
    ASSERT_EQ(h.accountRequests, std::vector<bool>{false}) << "the screen loads when it appears";
    // Both answers are given before the clock moves once, so they reach the model in the same
    // advance.
    h.accounts.answer(std::make_shared<AccountsAnswer>(
        "O-1", Accounts{account("A1", "O-1", "Anna", portfolio("PF-1", "1")),
                        account("B1", "O-2", "Bruno", portfolio("PF-2", "2"))}));
    h.portfolios.answer(PortfoliosResponse{{portfolio("PF-1", "1"), portfolio("PF-2", "2")}});
    h.clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::trading_module_portfolio_performance_calculated())));
    EXPECT_TRUE(host.exists(byText("Anna")));
    EXPECT_TRUE(host.exists(byText("Bruno")));
    EXPECT_TRUE(host.exists(byIdentifier("portfolio_row_PF-2")));
    host.find(byIdentifier("portfolio_performance_info")).tap(Point{1, 1});
    host.runUntilIdle();
    // The information screen is presented through the fixture's navigation model, so its clock has
    // to move here and not the harness's.
    clock->advance();
    ASSERT_TRUE(navigation->state.value());
    EXPECT_EQ(navigation->state.value()->url.absoluteString(), "//trading/infoPortfolioPerformance");

    // A second model, host and clock for the other outcome. One account with one portfolio is
    // enough to take the list away.
    PerformanceHarness single;
    auto one = single.model;
    TestHost singleHost(hosted(AnyView(PortfolioPerformanceView{[one] { return one; }, 50})));
    singleHost.runUntilIdle();
    single.clock->advance();
    single.accounts.answer(
        std::make_shared<AccountsAnswer>("O-1", Accounts{account("A1", "O-1", "Anna", portfolio("PF-1"))}));
    single.portfolios.answer(PortfoliosResponse{{portfolio("PF-1")}});
    single.clock->advance();
    singleHost.runUntilIdle();
    // The recording core stands in for the details with a text naming the route. Finding it
    // without any tap shows that the screen embeds the details directly, and the missing
    // calculation note shows that the list is gone.
    EXPECT_TRUE(singleHost.exists(byText("screen //trading/portfolioPerformanceDetails")));
    EXPECT_FALSE(singleHost.exists(byText(L10n::trading_module_portfolio_performance_calculated())));
}

TEST_F(PortfolioPerformanceScreenTest, TheEmptyTextWaitsForTheLoadsAndAFailureOffersTheErrorCell) {
    PerformanceHarness h;
    auto model = h.model;
    TestHost host(hosted(AnyView(PortfolioPerformanceView{[model] { return model; }, 50})));
    host.runUntilIdle();
    h.clock->advance();
    h.accounts.answer(
        std::make_shared<AccountsAnswer>("O-1", Accounts{account("A1", "O-1", "Anna", portfolio("PF-1"))}));
    // The accounts answer does contain a portfolio, but the list it is matched against is empty,
    // so no account is left.
    h.portfolios.answer(PortfoliosResponse{});
    h.clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("portfolio_performance_empty")));
    EXPECT_FALSE(host.exists(byText(L10n::trading_module_portfolio_performance_calculated())));

    PerformanceHarness failing;
    auto broken = failing.model;
    TestHost failingHost(hosted(AnyView(PortfolioPerformanceView{[broken] { return broken; }, 50})));
    failingHost.runUntilIdle();
    failing.clock->advance();
    // The accounts arrive without trouble and only the portfolios fail: one failed load of the two
    // is enough for the error cell.
    failing.accounts.answer(std::make_shared<AccountsAnswer>("O-1", Accounts{}));
    failing.portfolios.fail(Error(APIError::general()));
    failing.clock->advance();
    failingHost.runUntilIdle();
    ASSERT_TRUE(failingHost.exists(byIdentifier("portfolio_performance_error")));
    EXPECT_TRUE(failingHost.exists(byText(L10n::trading_overview_portfolios_error_title())));
}

// ------------------------------------------------------------------ routes

TEST(PortfolioRoutesTest, TheDetailsRouteNeedsTheAccountsAndThePortfolio) {
    const auto p = portfolio("PF-1");
    const PortfolioPerformanceDetailViewModel::RouteData data{Accounts{account("A1", "O-1", "Anna", p)}, p};
    struct Case {
        const URL& route;
        std::any data;
        bool answered;
    };
    // The first route needs no data. The second is answered only for the exact pair of accounts
    // and portfolio: a portfolio alone, nothing, or the same two in reverse order is a different
    // type inside std::any and gets no answer.
    const std::vector<Case> cases{
        {DataURL::Trading::portfolioPerformance(), std::any(), true},
        {DataURL::Trading::portfolioPerformanceDetails(), data, true},
        {DataURL::Trading::portfolioPerformanceDetails(), p, false},
        {DataURL::Trading::portfolioPerformanceDetails(), std::any(), false},
        {DataURL::Trading::portfolioPerformanceDetails(), std::make_tuple(p, std::get<0>(data)), false},
    };
    for (const auto& c : cases) {
        const auto answer = TradingModule::response(c.route, c.data);
        EXPECT_EQ(answer.has_value(), c.answered) << c.route.absoluteString();
        // Most cases expect no answer, so the kind of answer is looked at only when there is one.
        if (answer)
            EXPECT_TRUE(answer->is<ModularResponse::view>());
    }
}

// ------------------------------------------------------------------ offline demo

TEST(PortfolioOfflineAnswers, TheDemoPortfoliosAndTheirSeriesDecodeAndTellOneBank) {
    const auto& bundle = VeslOfflineMocksTrading::tradingBundle();
    ASSERT_TRUE(bundle);
    const auto& decoder = JSONDecoder::shared();
    const auto list = decoder.decode<PortfoliosResponse>(*bundle->contents("portfolios_response", "json"));
    ASSERT_GE(list.portfolios.size(), 3u);
    std::set<std::string> owners;
    bool inconsistent = false;
    for (const auto& p : list.portfolios) {
        // A portfolio without an owner counts as the empty name, so it would show up as a further
        // owner in the count below.
        owners.insert(p.ownerId.value_or(""));
        // Only an explicit false counts. A missing flag would also bring up the notice, but does
        // not satisfy this check.
        inconsistent = inconsistent || p.consistent == std::optional<bool>(false);
        // The chart asks for days or weeks depending on the period, so each demo portfolio needs
        // both files. Their names are made from the portfolio's id and the periodicity; a
        // portfolio added without them fails here with both named.
        for (const char* periodicity : {"DAY", "WEEK"}) {
            const auto text =
                bundle->contents("asset_trends_" + p.id + "_" + periodicity + "_response", "json");
            ASSERT_TRUE(text) << p.id << " " << periodicity;
            const auto trends = decoder.decode<PortfolioAssetTrendsResponse>(*text);
            EXPECT_GT(trends.timeSeries.size(), 100u);
        }
    }
    EXPECT_EQ(owners.size(), 2u);
    EXPECT_TRUE(inconsistent) << "the demo shows the inconsistent-figures notice somewhere";
    // The series whose name has neither an id nor a periodicity is not reached by the loop, so it
    // is decoded separately.
    EXPECT_NO_THROW(
        decoder.decode<PortfolioAssetTrendsResponse>(*bundle->contents("asset_trends_response", "json")));
}

} // namespace
} // namespace hvk
