// The insights block of the home screen: when it loads, what it shows in each state, what the
// dismiss control sends (never an empty identifier), how the server's answer replaces the cards,
// that failed dismissals are told, and what an insight's action presents.
#include "VestrelContovista/Api/VeslApiContovistaProtocol.h"
#include "VestrelContovista/Insights/InsightsView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FinanceAppCore.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/ViewHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace hvk {
namespace {

/// Answers the insights calls from subjects the test drives and keeps the dismissals asked for.
struct InsightsFakeApi : VeslApiContovistaProtocol {
    // The protocol's methods are const, so the call counter and the other records of the fake have
    // to be mutable.
    mutable int loads = 0;
    mutable std::vector<std::pair<std::string, bool>> deletions;
    // Each pointer holds the subject of the latest call only: the next load or dismissal replaces
    // it. Both are null until the block has made such a call, so a test has to pump the block, or
    // tap its control, before it answers.
    mutable std::shared_ptr<PassthroughSubject<InsightsResponse, Error>> loading, deleting;

    std::shared_ptr<ServerConfig> serverConfig() const override {
        return Container::shared().resolve<ServerConfig>();
    }
    AnyPublisher<InsightsResponse, Error> getInsights() const override {
        // Counted when the method is called, not when the publisher is subscribed to or answered.
        // A load that never gets an answer counts too.
        ++loads;
        // answer() finishes the subject it is given, so a retry or a second block needs a fresh
        // one to be able to receive anything.
        loading = std::make_shared<PassthroughSubject<InsightsResponse, Error>>();
        return AnyPublisher<InsightsResponse, Error>(*loading);
    }
    AnyPublisher<InsightsResponse, Error> deleteInsight(std::string id, bool dismissAll) const override {
        // The identifier is kept exactly as the block passed it, so an empty one would show up
        // here. The flag tells the two kinds apart: false goes with an insight's own identifier,
        // true with the one for its whole type.
        deletions.emplace_back(std::move(id), dismissAll);
        deleting = std::make_shared<PassthroughSubject<InsightsResponse, Error>>();
        return AnyPublisher<InsightsResponse, Error>(*deleting);
    }
    AnyPublisher<ContovistaSearchResponse, Error> searchTransactions(std::string,
                                                                     std::string) const override {
        // This and the three calls below play no part in these tests. They fail at once instead of
        // staying open.
        return Fail<ContovistaSearchResponse>(Error(APIError::notFound()));
    }
    AnyPublisher<LeftToSpend, Error> getLeftToSpend() const override {
        return Fail<LeftToSpend>(Error(APIError::notFound()));
    }
    AnyPublisher<ContovistaConfigurationResponse, Error> getContovistaConfiguration() const override {
        return Fail<ContovistaConfigurationResponse>(Error(APIError::notFound()));
    }
    AnyPublisher<Void, Error> validateUrl(std::string, std::string) const override {
        return Fail<Void>(Error(APIError::notFound()));
    }

    // A passthrough subject keeps nothing for late subscribers, so the block must already be
    // subscribed when this runs. The value goes first because nothing can follow a completion.
    static void answer(const std::shared_ptr<PassthroughSubject<InsightsResponse, Error>>& subject,
                       std::vector<Insight> insights) {
        subject->send(InsightsResponse{std::move(insights)});
        subject->send(Completion<Error>::finished());
    }
};

// Without identifiers the insight cannot be dismissed. It does get an icon and a description,
// while action, action title and progress stay at their defaults for the test to set.
Insight insightNamed(std::string title, std::optional<std::string> dismissId = std::nullopt,
                     std::optional<std::string> dismissAllId = std::nullopt) {
    Insight insight;
    insight.title = std::move(title);
    insight.dismissId = std::move(dismissId);
    insight.dismissAllId = std::move(dismissAllId);
    insight.iconUrl = "https://cdn.example/icons/a.png";
    insight.relativeIconUrl = "icons/a.png";
    insight.description = "You spent more on groceries than last month.";
    return insight;
}

// An empty identifier counts as an absent one, so {"I-1", ""} gives dismissOne just as {"I-1",
// nullopt} does. Once a type identifier is there, the user is asked first, even if dismissing all
// is the only choice. Only dismissOne goes out without a question.
TEST(InsightsDismissal, OnlyIdentifiersThatAreNotEmptyAreOfferedAndTheTypeIsAlwaysConfirmed) {
    using Choice = InsightsView::DismissChoice;
    struct Case {
        std::optional<std::string> dismissId, dismissAllId;
        Choice choice;
        bool asksFirst;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, Choice::none, false}, {"", "", Choice::none, false},
        {"I-1", std::nullopt, Choice::dismissOne, false},  {"I-1", "", Choice::dismissOne, false},
        {std::nullopt, "T-1", Choice::dismissAll, true},   {"", "T-1", Choice::dismissAll, true},
        {"I-1", "T-1", Choice::askWhichOne, true},
    };
    for (const auto& c : cases) {
        const auto insight = insightNamed("Groceries", c.dismissId, c.dismissAllId);
        EXPECT_EQ(InsightsView::dismissChoice(insight), c.choice)
            << c.dismissId.value_or("none") << "/" << c.dismissAllId.value_or("none");
        EXPECT_EQ(InsightsView::dismissAsksFirst(insight), c.asksFirst);
    }
}

// A missing, empty or unparsable action gives no address. Otherwise opensInModal is forced to true
// and the query items are sorted by name: segment=budget gets the flag in front of it, because o
// sorts before s. An existing opensInModal=false is replaced, not doubled, and lands behind a=1.
TEST(InsightsAction, TheActionOpensInAModalLevelWithItsItemsSorted) {
    struct Case {
        std::optional<std::string> action;
        std::optional<std::string> url;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"http://[broken", std::nullopt},
        {"//finance-manager/analytics?segment=budget",
         "//finance-manager/analytics?opensInModal=true&segment=budget"},
        {"//finance-manager/budget?opensInModal=false&a=1", "//finance-manager/budget?a=1&opensInModal=true"},
    };
    for (const auto& c : cases) {
        auto insight = insightNamed("Groceries");
        insight.action = c.action;
        const auto url = InsightsView::actionUrl(insight);
        // Both sides are optionals, so a row expecting no address fails if one is returned, and
        // the other way round.
        EXPECT_EQ(url ? std::optional(url->absoluteString()) : std::nullopt, c.url)
            << c.action.value_or("none");
    }
}

TEST(InsightsPager, PagesAreKeyedByIdentityAndThePagerFollowsEveryField) {
    auto a = insightNamed("Groceries", "I-1");
    auto b = insightNamed("Other title", "I-1");
    // The dismiss identifier alone decides the tag when there is one: a changed title stays on the
    // same page. The pager identity below does change with the title, so the pager as a whole
    // still notices new content.
    EXPECT_EQ(InsightsView::pageTag(a), InsightsView::pageTag(b)) << "same dismissId: the same page";
    EXPECT_NE(InsightsView::pageTag(a), InsightsView::pageTag(insightNamed("Groceries", "I-2")));
    // Without a dismiss identifier, two insights with equal content must still share a tag, so the
    // tag cannot depend on the object itself.
    EXPECT_EQ(InsightsView::pageTag(insightNamed("Rent")), InsightsView::pageTag(insightNamed("Rent")));
    EXPECT_NE(InsightsView::pagerIdentity({a}), InsightsView::pagerIdentity({b}));
    auto c = a;
    // Only the progress differs between a and c, which shows that the pager identity covers more
    // than title and identifiers.
    c.progress = Progress{3, "badges/alert.png"};
    EXPECT_NE(InsightsView::pagerIdentity({a}), InsightsView::pagerIdentity({c}));
    EXPECT_EQ(InsightsView::pagerIdentity({a, c}), InsightsView::pagerIdentity({a, c}));
    // An index past the end falls back to the last page: 5 with 3 pages becomes 2. An index in
    // range is kept, and with no pages at all the result is -1, which must not be used to index
    // the cards.
    EXPECT_EQ(InsightsView::correctedPageIndex(5, 3), 2);
    EXPECT_EQ(InsightsView::correctedPageIndex(1, 3), 1);
    EXPECT_EQ(InsightsView::correctedPageIndex(0, 0), -1);
}

/// The message of the alert or dialog shown.
std::string insightsShownMessage(TestHost& host) {
    // Alerts and confirmation dialogs are both found under this kind: value() is the message and
    // text() the title. With nothing shown the result is empty, so comparing it with a real
    // message also fails when the layer is missing.
    auto layer = host.findIfAny(byKind(ElementKind::alert));
    return layer ? layer->value() : std::string();
}

// Runs the block on a test scheduler against the fake client. Work passes through three places,
// the scheduler, the main queue and the host, and moves only when pump() is called, so a test can
// look at the state between a tap and its effect.
class InsightsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useDesignFonts();
        loadingtest::ensureServerConfig();
        // The shared core outlives the test, so its state is saved here and put back in TearDown
        // for the tests that follow.
        previousAuthState = AppCore::shared().authenticationState.value();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // This core is the one handed to the block through its environment. Tests change the login
        // state here, not on the shared core.
        core->authenticationState = AuthState(AuthState::loggedIn{true});
        main->advance();
    }
    void TearDown() override {
        AppCore::shared().authenticationState = previousAuthState;
        // Runs what restoring the state may have queued, so that it does not spill into the next
        // test.
        MainQueue::shared().runUntilIdle();
    }
    AnyView block() {
        return AnyView(InsightsView{.api = api, .scheduler = main}).environmentObject<AppCore>(core);
    }
    // One step can queue work for another, for example an answer delivered on the scheduler that
    // then makes the host render again. Four rounds let such chains settle. The number is fixed,
    // so a longer chain would need more rounds or a second call.
    void pump(TestHost& host) {
        for (int i = 0; i < 4; ++i) {
            main->advance();
            MainQueue::shared().runUntilIdle();
            host.runUntilIdle();
        }
    }
    /// A block showing `insights` after its first load.
    std::unique_ptr<TestHost> shown(std::vector<Insight> insights) {
        auto host = std::make_unique<TestHost>(block());
        // This pump starts the load and so sets api->loading, which the next line dereferences. It
        // needs the logged-in state from SetUp.
        pump(*host);
        InsightsFakeApi::answer(api->loading, std::move(insights));
        pump(*host);
        return host;
    }
    // A layer that is already closing is not counted, so the result drops to 0 as soon as a dialog
    // has been answered, even if it is still listed.
    static std::size_t presentedOf(TestHost& host, PresentedInfo::Kind kind) {
        std::size_t count = 0;
        for (const auto& p : host.presented())
            count += p.kind == kind && !p.closing;
        return count;
    }

    AuthState previousAuthState = AuthState(AuthState::notAuthenticated{});
    // Must stay declared above core: members are initialized in the order of declaration, and
    // core's initializer reads this pointer.
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<fixtures::RouteRecordingAppCore> core =
        std::make_shared<fixtures::RouteRecordingAppCore>(main);
    std::shared_ptr<InsightsFakeApi> api = std::make_shared<InsightsFakeApi>();
};

TEST_F(InsightsViewTest, BeforeLoginThePlaceholderWhileLoadingNothingThenTheCardsOrNothingForNone) {
    core->authenticationState = AuthState(AuthState::notAuthenticated{});
    TestHost host(block());
    pump(host);
    EXPECT_EQ(api->loads, 0);
    EXPECT_TRUE(host.exists(byIdentifier(InsightsView::placeholderIdentifier)));

    // Logged in, but with the flag false: the block must go on waiting. Only the change to true
    // below starts the first load.
    core->authenticationState = AuthState(AuthState::loggedIn{false});
    pump(host);
    EXPECT_EQ(api->loads, 0) << "only the logged-in state with its authentication loads";
    core->authenticationState = AuthState(AuthState::loggedIn{true});
    pump(host);
    EXPECT_EQ(api->loads, 1);
    EXPECT_FALSE(host.exists(byIdentifier(InsightsView::identifier))) << "nothing while loading";

    InsightsFakeApi::answer(api->loading, {insightNamed("Groceries", "I-1"), insightNamed("Rent", "I-2")});
    pump(host);
    EXPECT_TRUE(host.exists(byIdentifier(InsightsView::pagerIdentifier)));
    EXPECT_TRUE(host.exists(byIdentifier("insight_card_I-1")));
    EXPECT_TRUE(host.exists(byText("Groceries")));

    // A second block with its own load; api->loading now belongs to it and no longer to the first
    // host. An empty list leaves no block at all, not an empty frame.
    auto empty = shown({});
    EXPECT_FALSE(empty->exists(byIdentifier(InsightsView::identifier)));
}

TEST_F(InsightsViewTest, AFailedLoadShowsTheErrorCardWhoseRetryLoadsAgainAndCardsOutliveALaterFailure) {
    TestHost host(block());
    pump(host);
    // The failure is a plain exception and not an APIError, so the error card cannot depend on
    // details sent by the server.
    api->loading->send(Completion<Error>::failure(Error(std::runtime_error("offline"))));
    pump(host);
    EXPECT_TRUE(host.exists(byIdentifier(InsightsView::errorIdentifier)));
    EXPECT_TRUE(host.exists(byText(L10n::dashboard_insights_not_working_description())));
    host.find(byIdentifier(InsightsView::retryIdentifier)).tap();
    pump(host);
    EXPECT_EQ(api->loads, 2);
    EXPECT_FALSE(host.exists(byIdentifier(InsightsView::identifier))) << "the retry's load hides the block";
    InsightsFakeApi::answer(api->loading, {insightNamed("Groceries", "I-1")});
    pump(host);
    EXPECT_TRUE(host.exists(byText("Groceries")));

    core->authenticationState = AuthState(AuthState::loggedIn{true});
    pump(host);
    api->loading->send(Completion<Error>::failure(Error(std::runtime_error("offline"))));
    pump(host);
    EXPECT_TRUE(host.exists(byText("Groceries"))) << "cards win over a later error";
    EXPECT_FALSE(host.exists(byIdentifier(InsightsView::errorIdentifier)));
}

TEST_F(InsightsViewTest, TheCrossDismissesAtOnceOnceAndTheAnswerReplacesTheCards) {
    auto host = shown({insightNamed("Groceries", "I-1"), insightNamed("Rent", "I-2")});
    // Each of the two cards can have a control with this identifier. The first one found belongs
    // to "Groceries", as the identifier I-1 sent below confirms.
    const auto control = host->findAll(byIdentifier(InsightCard::dismissIdentifier)).front();
    // Both taps come before any pump, so the block has to note the running dismissal in the tap
    // itself. A control that is only disabled by the next rendering would let the second tap send
    // again.
    control.tap();
    control.tap();
    pump(*host);
    ASSERT_EQ(api->deletions.size(), 1u) << "a second tap while the first is sent sends nothing";
    EXPECT_EQ(api->deletions[0], std::pair(std::string("I-1"), false));
    EXPECT_EQ(presentedOf(*host, PresentedInfo::Kind::confirmationDialog), 0u);
    EXPECT_TRUE(host->exists(byText("Groceries"))) << "the card stays until the server answers";
    // The answer to a dismissal is the complete list of insights that remain, not just a
    // confirmation. Here "Rent" is left, and the block shows it without loading again.
    InsightsFakeApi::answer(api->deleting, {insightNamed("Rent", "I-2")});
    pump(*host);
    EXPECT_FALSE(host->exists(byText("Groceries")));
    EXPECT_TRUE(host->exists(byText("Rent")));
    EXPECT_EQ(api->loads, 1) << "a dismissal never reloads";
}

TEST_F(InsightsViewTest, TheMoreControlAsksAndSendsOnlyTheChosenIdentifier) {
    struct Case {
        std::optional<std::string> dismissId;
        const char* tapped;
        std::pair<std::string, bool> sent;
        bool offersOne;
    };
    const Case cases[] = {
        {"I-1", "dashboard_insights_dismiss_all_option_label", {"T-1", true}, true},
        {"I-1", "dashboard_insights_dismiss_one_option_label", {"I-1", false}, true},
        {std::nullopt, "dashboard_insights_dismiss_all_option_label", {"T-1", true}, false},
    };
    for (const auto& c : cases) {
        // One fake serves all the rows, so the previous row's dismissal has to go before the count
        // of 1 below can hold.
        api->deletions.clear();
        // T-1 is present in every row, which is what makes the control open the dialog instead of
        // sending at once.
        auto host = shown({insightNamed("Groceries", c.dismissId, "T-1")});
        host->find(byIdentifier(InsightCard::dismissIdentifier)).tap();
        pump(*host);
        ASSERT_EQ(presentedOf(*host, PresentedInfo::Kind::confirmationDialog), 1u);
        // The message is the insight's title in quotation marks, so the user sees which card the
        // question is about.
        EXPECT_EQ(insightsShownMessage(*host), "\"Groceries\"");
        EXPECT_EQ(host->find(byKind(ElementKind::alert)).text(),
                  L10n::dashboard_insights_dismiss_dialog_title());
        const auto one = L10n::dashboard_insights_dismiss_one_option_label();
        const auto all = L10n::dashboard_insights_dismiss_all_option_label();
        EXPECT_EQ(host->exists(byText(one)), c.offersOne) << "no choice that would send an empty id";
        EXPECT_TRUE(host->exists(byText(all)));
        // The table holds the names of the texts, not the texts themselves; this picks the
        // localized label that the dialog really shows.
        host->find(byText(std::string(c.tapped) == "dashboard_insights_dismiss_all_option_label" ? all : one))
            .tap();
        pump(*host);
        ASSERT_EQ(api->deletions.size(), 1u);
        EXPECT_EQ(api->deletions[0], c.sent);
        EXPECT_EQ(presentedOf(*host, PresentedInfo::Kind::confirmationDialog), 0u);
    }
}

TEST_F(InsightsViewTest, AFailedDismissalIsToldAlsoForAClientErrorAndKeepsTheCards) {
    for (std::int64_t status : {404, 500}) {
        auto host = shown({insightNamed("Groceries", "I-1")});
        // The fake's counter runs on through both rounds, so the check at the end compares with
        // this value and not with a fixed number.
        const int loadsBefore = api->loads;
        host->find(byIdentifier(InsightCard::dismissIdentifier)).tap();
        pump(*host);
        api->deleting->send(
            Completion<Error>::failure(Error(APIError{.status = status, .detail = "Not possible now"})));
        pump(*host);
        EXPECT_EQ(presentedOf(*host, PresentedInfo::Kind::alert), 1u) << status;
        // The detail sent with the error is what the user reads, for 404 just as for 500.
        EXPECT_EQ(insightsShownMessage(*host), "Not possible now") << status;
        host->find(byText("OK")).tap();
        pump(*host);
        EXPECT_EQ(presentedOf(*host, PresentedInfo::Kind::alert), 0u) << status;
        EXPECT_TRUE(host->exists(byText("Groceries"))) << status;
        EXPECT_EQ(api->loads, loadsBefore) << "the alert coming and going loads nothing";
    }
}

TEST_F(InsightsViewTest, TheActionPresentsItsRouteInASheetAndAnActionTitleWithoutActionNothing) {
    auto withAction = insightNamed("Budget", "I-1");
    withAction.action = "//finance-manager/analytics?segment=budget";
    withAction.actionTitle = "Show budget";
    // This card has an action title but no action: its button is there and can be tapped, yet it
    // must present nothing.
    auto titleOnly = insightNamed("Rent", "I-2");
    titleOnly.actionTitle = "Look";
    {
        auto host = shown({withAction});
        host->find(byIdentifier(InsightCard::actionIdentifier)).tap();
        pump(*host);
        EXPECT_EQ(presentedOf(*host, PresentedInfo::Kind::sheet), 1u);
        // Stops the test here if nothing was requested, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(core->requests.empty());
        EXPECT_EQ(core->requests.back().route,
                  "//finance-manager/analytics?opensInModal=true&segment=budget");
    }
    // The core is shared by both blocks, so the first one's request is removed before the check
    // that the second makes none.
    core->requests.clear();
    auto host = shown({titleOnly});
    host->find(byIdentifier(InsightCard::actionIdentifier)).tap();
    pump(*host);
    EXPECT_EQ(presentedOf(*host, PresentedInfo::Kind::sheet), 0u);
    EXPECT_TRUE(core->requests.empty());
}

TEST_F(InsightsViewTest, ACardWithoutIconCarriesItsTitleInTheTopRowAndControlsFollowTheIdentifiers) {
    auto plain = insightNamed("Groceries");
    // iconUrl is still set, so it is the empty relative address that makes the card go without its
    // icon.
    plain.relativeIconUrl = "";
    auto host = shown({plain});
    EXPECT_FALSE(host->exists(byIdentifier("insight_icon")));
    EXPECT_TRUE(host->exists(byText("Groceries")));
    EXPECT_FALSE(host->exists(byIdentifier(InsightCard::dismissIdentifier))) << "nothing to dismiss it with";
    EXPECT_FALSE(host->exists(byIdentifier(InsightCard::actionIdentifier)));

    // An empty title produces no title element at all, while the icon and the badge from the
    // progress still appear.
    auto untitled = insightNamed("", "I-1");
    untitled.progress = Progress{1, "badges/alert.png"};
    auto second = shown({untitled});
    EXPECT_TRUE(second->exists(byIdentifier("insight_icon")));
    EXPECT_TRUE(second->exists(byIdentifier("insight_alert_badge")));
    EXPECT_FALSE(second->exists(byIdentifier("insight_title")));
    EXPECT_EQ(second->find(byIdentifier(InsightCard::dismissIdentifier)).accessibilityLabel(),
              L10n::dashboard_insights_more_button_voice());
}

} // namespace
} // namespace hvk
