// The to-do section in the test host: absent until loaded, the placeholder while the profile has
// no name, rows that open their route full screen, swipes that dismiss only dismissible to-dos,
// and the corner radii of the style configuration.
#include "Support/DashboardTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelDashboard/ToDo/ToDoListView.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using dashboardtest::todoEntry;
using Rank = ToDoItem::Rank;

// Stands in for the owner of both to-dos' routes. Each URL of its host that response() answers is
// logged in full, so a test can read from requests() which routes were asked for, in what order
// and with what query.
struct ListOwnerModule {
    static std::vector<std::string>& requests() {
        static std::vector<std::string> list;
        return list;
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == std::string("list-owner"); }
    static std::optional<ModularResponse> response(const URL& url, const std::any&) {
        if (!canHandle(url, {}))
            return std::nullopt;
        requests().push_back(url.absoluteString());
        return ModularResponse::makeView(Text("owner screen"));
    }
};

class ToDoListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is a function-local static and outlives a single test, so without this clearing
        // a dismissal from one test would show up in the next.
        ListOwnerModule::requests().clear();
        ToDoListViewModel::Services services;
        services.scheduler = scheduler;
        services.isOfflineMode = [] { return false; };
        // Answers at once with the current batch and counts the call, so a test can tell a new
        // search from a mere redraw. Nothing is removed from the batch after a dismissal.
        services.search = [this]() -> SearchPublisher {
            ++searches;
            return Just(batch);
        };
        model = std::make_shared<ToDoListViewModel>(services);
    }

    // Builds the section but does not load it; a test calls load() or model->reload() itself. An
    // empty name gives the profile that leads to the placeholder.
    std::unique_ptr<TestHost> show(std::string name = "Anna Muster") {
        profile = dashboardtest::quietProfile(std::move(name));
        auto list = List({AnyView(ToDoListView(model, profile))});
        return std::make_unique<TestHost>(list.environmentObject(AppCore::sharedPointer()).environmentObject(navigation));
    }
    // Brings the section to its loaded state: the list shows only after 1200 ms on the test
    // scheduler, and the host must then run to draw the change.
    void load(TestHost& host) {
        model->reload();
        scheduler->advance(1200ms);
        host.runUntilIdle();
    }

    // Members are destroyed in reverse order, so the core scope and the registered module,
    // declared first, outlast the scheduler, the navigation and the models below.
    dashboardtest::CoreStateScope core;
    dashboardtest::ScopedModule<ListOwnerModule> owner;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
    // Only the second entry is built with a final true, and it is the one the swipe tests can
    // dismiss.
    SearchResults batch{todoEntry("Sign 2 payments", "//list-owner/sign", Rank::high),
                        todoEntry("Read the mail", "//list-owner/mail", Rank::normal, 1, true)};
    std::shared_ptr<ToDoListViewModel> model;
    std::shared_ptr<ProfileViewModel> profile;
    int searches = 0;
};

TEST_F(ToDoListViewTest, TheSectionIsAbsentUntilTheListIsLoaded) {
    auto host = show();
    EXPECT_FALSE(host->exists(byIdentifier("todo_list")));
    model->reload();
    // Running the host does not move the test scheduler, so the results are in but the wait has
    // not passed.
    host->runUntilIdle();
    EXPECT_FALSE(host->exists(byIdentifier("todo_list"))) << "1.2 s after the first batch";
    scheduler->advance(1200ms);
    host->runUntilIdle();
    EXPECT_EQ(host->findAll(byIdentifier("todo_row")).size(), 2u);
    EXPECT_TRUE(host->exists(byText("Sign 2 payments")));
}

TEST_F(ToDoListViewTest, ALoadedListWithoutAProfileNameShowsThePlaceholder) {
    auto host = show("");
    load(*host);
    EXPECT_TRUE(host->exists(byIdentifier("todo_placeholder")));
    EXPECT_FALSE(host->exists(byIdentifier("todo_row")));
    // The same host and loaded model stay in place; changing the published name alone must swap
    // the placeholder for the two rows, with no further reload.
    profile->name = "Anna Muster";
    host->runUntilIdle();
    EXPECT_FALSE(host->exists(byIdentifier("todo_placeholder")));
    EXPECT_EQ(host->findAll(byIdentifier("todo_row")).size(), 2u);
}

TEST_F(ToDoListViewTest, TheSectionsAppearanceRestartsTheTimer) {
    auto host = show();
    load(*host);
    ASSERT_TRUE(host->exists(byIdentifier("todo_list")));
    EXPECT_EQ(searches, 1);
    // The list appeared at the end of load(), and the timer counts from there: at 999 ms there is
    // still one search, and the next millisecond completes the second and brings the other.
    scheduler->advance(999ms);
    EXPECT_EQ(searches, 1);
    scheduler->advance(1ms);
    EXPECT_EQ(searches, 2) << "the section came up and asked again a second later";
}

TEST_F(ToDoListViewTest, TappingARowPresentsItsRouteFullScreen) {
    auto host = show();
    load(*host);
    host->find(byText("Sign 2 payments")).tap();
    // The navigation model was built on this same scheduler, so it has to run before the state is
    // read.
    scheduler->advance();
    host->runUntilIdle();
    const auto state = navigation->state.value();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->url.absoluteString(), "//list-owner/sign");
    EXPECT_EQ(state->type, NavigationModel::NavigationType::fullScreen);
}

TEST_F(ToDoListViewTest, OnlyDismissibleRowsAreSwipedAway) {
    auto host = show();
    load(*host);
    // deleteRow() on this row passes without an exception and simply asks for nothing, unlike the
    // drag in the next test, which throws.
    host->find(byText("Sign 2 payments")).deleteRow();
    EXPECT_TRUE(ListOwnerModule::requests().empty()) << "not dismissible";

    host->find(byText("Read the mail")).deleteRow();
    // A dismissal asks the to-do's own route with dismissed=true added. Comparing the whole list
    // also shows that it was asked only once.
    EXPECT_EQ(ListOwnerModule::requests(), std::vector<std::string>{"//list-owner/mail?dismissed=true"});
    scheduler->advance(800ms);
    host->runUntilIdle();
    EXPECT_FALSE(host->exists(byIdentifier("todo_list"))) << "the list empties 0.8 s after a dismissal";
    // Together with the 800 ms above this makes one full second, then 1200 ms pass as in load().
    // The batch still holds both entries, so the dismissed one returns too.
    scheduler->advance(200ms);
    scheduler->advance(1200ms);
    host->runUntilIdle();
    EXPECT_EQ(host->findAll(byIdentifier("todo_row")).size(), 2u) << "the reload brings back what is still offered";
}

TEST_F(ToDoListViewTest, ADragToTheLeftPastTheThresholdDismisses) {
    auto host = show();
    load(*host);
    auto mail = host->find(byText("Read the mail"));
    // From x 200 to 150 is 50 to the left and asks for nothing; from 200 to 100 is 100 and
    // dismisses. The threshold lies between the two.
    mail.drag({200, 20}, {150, 20});
    EXPECT_TRUE(ListOwnerModule::requests().empty()) << "a short drag springs back";
    mail.drag({200, 20}, {100, 20});
    EXPECT_EQ(ListOwnerModule::requests(), std::vector<std::string>{"//list-owner/mail?dismissed=true"});
    // This drag covers 200, twice the distance that just dismissed the other row, so its refusal
    // comes from the to-do and not from the length.
    EXPECT_THROW(host->find(byText("Sign 2 payments")).drag({200, 20}, {0, 20}), UiTestFailure)
        << "a to-do that is not dismissible takes no drag";
    EXPECT_EQ(ListOwnerModule::requests().size(), 1u);
}

TEST_F(ToDoListViewTest, CornerRadiiFollowTheStyleConfiguration) {
    struct Case {
        std::optional<ToDoListStyle> theme;
        double placeholder, rows;
    };
    // Rows take the corner radius whatever the spacing, while the placeholder takes it only with a
    // spacing above zero: spacing 1 with radius 12 gives 12 and 12, spacing 0 or none gives 0 and
    // 12. Without a style or a radius both are 0.
    const std::vector<Case> cases{
        {std::nullopt, 0, 0},
        {ToDoListStyle{.insets = 8, .cellSpacing = std::nullopt, .cornerRadius = 12}, 0, 12},
        {ToDoListStyle{.insets = 8, .cellSpacing = 0, .cornerRadius = 12}, 0, 12},
        {ToDoListStyle{.insets = 8, .cellSpacing = 1, .cornerRadius = 12}, 12, 12},
        {ToDoListStyle{.insets = 8, .cellSpacing = 4, .cornerRadius = std::nullopt}, 0, 0},
    };
    for (const auto& c : cases) {
        // The radii are asked of the view directly, so this needs neither a host nor a loaded
        // list.
        ToDoListView view(model, dashboardtest::quietProfile());
        view.theme = c.theme;
        EXPECT_EQ(view.placeholderCornerRadius(), c.placeholder);
        EXPECT_EQ(view.rowCornerRadius(), c.rows);
    }
}

} // namespace
} // namespace hvk
