// The global menu's model: which configured destinations become entries and how, when the
// sections are set, and what logout does.
#include "Menu/MenuTestSupport.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelDashboard/Menu/GlobalMenuViewModel.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using Result = SearchModel::Result;
using Context = Result::Context;
using Place = Result::GlobalMenuContext;
using Auth = GlobalMenuConfigModel::AuthenticationState;

// The parse result is dereferenced unchecked, so `route` has to be one that URL::parse accepts.
// The icon has a default so that a test passes std::nullopt only where a missing icon matters.
Result menuEntry(const char* route, const char* title, std::vector<Context> contexts,
                 std::optional<std::string> icon = "Icons/Settings/Outlined-24") {
    return Result::make({.title = title, .icon = std::move(icon), .url = *URL::parse(route), .contexts = std::move(contexts)});
}

// The section keeps the destinations in the order given, which is the order the expectations on
// items rely on. Header and footer are left at their defaults; a test that needs them sets them on
// the configuration afterwards.
GlobalMenuConfigModel::Section configuredSection(std::vector<std::pair<const char*, Auth>> items) {
    GlobalMenuConfigModel::Section section;
    for (const auto& [destination, auth] : items)
        section.items.push_back({destination, auth});
    return section;
}

/// A model whose two searches are subjects the test completes.
class GlobalMenuModelTest : public ::testing::Test {
protected:
    // The closures capture `this`, so a model must not outlive the fixture. `configuration` is
    // read when the model asks for it, not here, which is why a test may replace or null it before
    // the searches finish.
    GlobalMenuViewModel::Dependencies dependencies() {
        return {
            .search = [this](std::string_view text, const std::optional<Context>& context) -> SearchPublisher {
                EXPECT_EQ(text, "");
                searchedContexts.push_back(context);
                // Whatever is not the drill-down context gets `rows`, even an absent context. A
                // wrong second context would therefore go unnoticed here; the recorded
                // `searchedContexts` are what catches it.
                return context == Context::globalMenu(Place::drillDown) ? drillDowns : rows;
            },
            .configuration = [this] {
                // The count tells a build that produced no sections from a build that never ran,
                // since both leave `sections` empty.
                ++configurationReads;
                return configuration;
            },
            .request = [this](const URL& url) { requests.push_back(url.absoluteString()); },
            .scheduler = scheduler,
        };
    }
    // Both searches are already running when this returns, so the subjects have subscribers before
    // a test sends anything. The profile is null: nothing in these tests depends on one.
    std::shared_ptr<GlobalMenuViewModel> makeModel() { return GlobalMenuViewModel::make(nullptr, dependencies()); }
    // Sends one batch and then the completion, as a search with a single answer would. A
    // passthrough subject keeps nothing for later subscribers, so the model has to be made first.
    void finish(const PassthroughSubject<SearchResults>& subject, SearchResults batch) {
        subject.send(batch);
        subject.send(Completion<Never>::finished());
    }

    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PassthroughSubject<SearchResults> drillDowns, rows;
    std::shared_ptr<GlobalMenuConfigModel> configuration = std::make_shared<GlobalMenuConfigModel>();
    std::vector<std::optional<Context>> searchedContexts;
    std::vector<std::string> requests;
    int configurationReads = 0;
};

TEST_F(GlobalMenuModelTest, SectionsComeOnceBothSearchesHaveFinished) {
    configuration->globalMenuSections = {configuredSection({{"//settings", Auth::loggedIn}, {"//contact", Auth::always}})};
    auto model = makeModel();
    // The order counts as well as the contents: drill-downs are searched before rows.
    EXPECT_EQ(searchedContexts,
              (std::vector<std::optional<Context>>{Context::globalMenu(Place::drillDown), Context::globalMenu(Place::item)}));
    EXPECT_TRUE(model->sections.value().empty());

    finish(drillDowns, {menuEntry("//settings", "Settings", {Context::globalMenu(Place::drillDown)})});
    scheduler->advance();
    EXPECT_TRUE(model->sections.value().empty()) << "one search is still running";
    // The configuration is not read early either, so changes to it made while a search runs still
    // reach the sections.
    EXPECT_EQ(configurationReads, 0);

    rows.send({menuEntry("//contact", "Call", {Context::globalMenu(Place::item)})});
    scheduler->advance();
    EXPECT_TRUE(model->sections.value().empty()) << "a batch alone does not finish the search";
    rows.send(Completion<Never>::finished());
    EXPECT_TRUE(model->sections.value().empty()) << "the sections are set on the scheduler";
    scheduler->advance();
    ASSERT_EQ(model->sections.value().size(), 1u);
    // A section's id is its entries' destinations joined in order without a separator:
    // "//settings" followed by "//contact" gives "//settings//contact".
    EXPECT_EQ(model->sections.value()[0].id(), "//settings//contact");
    EXPECT_EQ(configurationReads, 1);
}

TEST_F(GlobalMenuModelTest, WithoutAConfigurationTheSectionsStayEmpty) {
    configuration = nullptr;
    auto model = makeModel();
    finish(drillDowns, {menuEntry("//settings", "Settings", {Context::globalMenu(Place::drillDown)})});
    finish(rows, {});
    scheduler->advance();
    // One read shows that the build ran and met the null configuration, rather than never having
    // been started.
    EXPECT_EQ(configurationReads, 1);
    EXPECT_TRUE(model->sections.value().empty());
}

TEST_F(GlobalMenuModelTest, AMenuGoneBeforeTheSearchesFinishBuildsNothing) {
    auto model = makeModel();
    std::weak_ptr<GlobalMenuViewModel> weak = model;
    model.reset();
    EXPECT_TRUE(weak.expired()) << "the subscription holds the model weakly";
    // The searches still complete after the model is gone. The fixture's closures are alive, so a
    // build started now would be counted in `configurationReads`.
    finish(drillDowns, {menuEntry("//settings", "Settings", {Context::globalMenu(Place::drillDown)})});
    finish(rows, {});
    scheduler->advance();
    EXPECT_EQ(configurationReads, 0);
}

// The first section configures five destinations and gets three entries. "//missing" has no
// result, and "//secure-mail?box=in" is not the route "//secure-mail". "//settings" is offered
// twice and takes the drill-down result, which arrives first, not "Settings again".
TEST_F(GlobalMenuModelTest, EachConfiguredDestinationTakesTheFirstEntryWithExactlyItsRoute) {
    configuration->globalMenuSections = {
        configuredSection({{"//contact", Auth::always},
                           {"//settings", Auth::loggedIn},
                           {"//missing", Auth::always},
                           {"//documents", Auth::loggedOut},
                           {"//secure-mail", Auth::always}}),
        configuredSection({{"//nobody", Auth::always}}),
        configuredSection({}),
    };
    // Header and footer are carried over as configured. No search result offers either of these,
    // and the footer's text is not even a route, yet both are expected unchanged in the model.
    configuration->globalMenuSections[0].header = GlobalMenuConfigModel::Item{"//contract-management/banner", Auth::loggedIn};
    configuration->globalMenuSections[1].footer = GlobalMenuConfigModel::Item{"not a route at all", Auth::always};
    auto model = makeModel();
    finish(drillDowns, {menuEntry("//settings", "Settings", {Context::globalMenu(Place::drillDown)}),
                        menuEntry("//documents", "Documents", {Context::globalMenu(Place::drillDown)}, std::nullopt),
                        menuEntry("//secure-mail?box=in", "Mail with a query", {Context::globalMenu(Place::drillDown)})});
    finish(rows, {menuEntry("//contact", "Call", {Context::globalMenu(Place::item)}),
                  menuEntry("//settings", "Settings again", {Context::globalMenu(Place::item)})});
    scheduler->advance();

    const auto& sections = model->sections.value();
    ASSERT_EQ(sections.size(), 3u) << "sections keep their place without entries";
    EXPECT_EQ(sections[0].header, configuration->globalMenuSections[0].header);
    EXPECT_EQ(sections[1].footer, configuration->globalMenuSections[1].footer);
    EXPECT_TRUE(sections[1].items.empty());
    EXPECT_TRUE(sections[2].items.empty());
    // The id is built from the entries found, not from the configuration: this section configures
    // "//nobody" and has a footer, but holds no entry.
    EXPECT_EQ(sections[1].id(), "");

    struct Expected {
        const char* destination;
        const char* text;
        // An entry offered without an icon has an empty string here, as "//documents" shows.
        const char* icon;
        bool isDrillDown;
        Auth authState;
    };
    // The order is the configuration's, not that of arrival: "//contact" comes first although its
    // result is in the batch sent last.
    const Expected expected[] = {
        {"//contact", "Call", "Icons/Settings/Outlined-24", false, Auth::always},
        {"//settings", "Settings", "Icons/Settings/Outlined-24", true, Auth::loggedIn},
        {"//documents", "Documents", "", true, Auth::loggedOut},
    };
    // Stops the test on a wrong count, so that the indexing below stays in range.
    ASSERT_EQ(sections[0].items.size(), std::size(expected)) << "no entry for //missing, none for a route with a query";
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& item = sections[0].items[i];
        EXPECT_EQ(item.destination.absoluteString(), expected[i].destination) << i;
        EXPECT_EQ(item.id(), expected[i].destination) << i;
        EXPECT_EQ(item.text, expected[i].text) << i;
        EXPECT_EQ(item.icon, expected[i].icon) << i;
        EXPECT_EQ(item.isDrillDown, expected[i].isDrillDown) << i;
        EXPECT_FALSE(item.showSheet) << i;
        EXPECT_EQ(item.authState, expected[i].authState) << i;
    }
}

TEST_F(GlobalMenuModelTest, TheFinanceManagersPagesOpenAsSheetsInModalMode) {
    configuration->globalMenuSections = {configuredSection({{"//analytics", Auth::loggedIn}, {"//transactions", Auth::always}})};
    auto model = makeModel();
    finish(drillDowns, {menuEntry("//analytics", "Analytics", {Context::globalMenu(Place::drillDown)})});
    finish(rows, {menuEntry("//transactions", "Transactions", {Context::globalMenu(Place::item)})});
    scheduler->advance();
    ASSERT_EQ(model->sections.value().size(), 1u);
    const auto& items = model->sections.value()[0].items;
    ASSERT_EQ(items.size(), 2u);
    // The result is matched by the configured route "//analytics"; the query is part of the
    // entry's destination only, and so of its id.
    EXPECT_EQ(items[0].destination.absoluteString(), "//analytics?opensInModal=true");
    EXPECT_EQ(items[1].destination.absoluteString(), "//transactions?opensInModal=true");
    for (const auto& item : items)
        EXPECT_TRUE(item.showSheet) << item.id();
    // Opening as a sheet does not change the kind: `isDrillDown` still follows the context of the
    // search result, so the two entries differ here while both have `showSheet` set.
    EXPECT_TRUE(items[0].isDrillDown);
    EXPECT_FALSE(items[1].isDrillDown);
    EXPECT_EQ(model->analyticsUrl, DataURL::Contovista::analytics());
    EXPECT_EQ(model->transactionsUrl, DataURL::Contovista::transactions());
}

TEST_F(GlobalMenuModelTest, AnEntryOfferedInBothPlacesIsWhatItsFirstArrivalSays) {
    configuration->globalMenuSections = {configuredSection({{"//settings", Auth::always}})};
    const auto asRow = menuEntry("//settings", "Row", {Context::globalMenu(Place::item)});
    const auto asPush = menuEntry("//settings", "Push", {Context::globalMenu(Place::drillDown)});
    struct Case {
        std::vector<SearchResults> arrivals;
        const char* text;
        bool isDrillDown;
    };
    // The outer list is the order in which batches arrive, the inner one the order within a batch.
    // In the last case both results share one batch, and the row wins because it stands first in
    // it.
    const Case cases[] = {
        {{{asRow}, {asPush}}, "Row", false},
        {{{asPush}, {asRow}}, "Push", true},
        {{{asRow, asPush}}, "Row", false},
    };
    for (const auto& c : cases) {
        auto model = std::make_shared<GlobalMenuViewModel>(dependencies());
        // The batches are handed over directly, without the subjects, so the sections can be read
        // with no `scheduler->advance()` in between.
        model->applySearchResults(c.arrivals);
        ASSERT_EQ(model->sections.value().at(0).items.size(), 1u) << c.text;
        EXPECT_EQ(model->sections.value()[0].items[0].text, c.text);
        EXPECT_EQ(model->sections.value()[0].items[0].isDrillDown, c.isDrillDown) << c.text;
    }
}

TEST_F(GlobalMenuModelTest, LogoutShowsTheOverlayForGoodAndAsksForTheLogoutRoute) {
    auto model = makeModel();
    EXPECT_FALSE(model->loading.value());
    model->logout();
    EXPECT_TRUE(model->loading.value());
    // The whole list is compared, so a second request would fail as surely as a wrong route.
    EXPECT_EQ(requests, std::vector<std::string>{"//authentication/logout?startAction=true"});
    finish(drillDowns, {});
    finish(rows, {});
    // Completing the searches sets the sections while the overlay is up; that must not reset
    // `loading`.
    scheduler->advance();
    EXPECT_TRUE(model->loading.value()) << "nothing takes the overlay away but the end of the session";
}

// The second argument is whether someone is logged in. `loggedIn` needs true, `loggedOut` needs
// false, and `always` accepts both, which makes the six combinations below the complete table.
TEST(GlobalMenuItemRule, EachLoginStateShowsWhereItSays) {
    using Item = GlobalMenuItem;
    EXPECT_TRUE(Item::isVisible(Auth::loggedIn, true));
    EXPECT_FALSE(Item::isVisible(Auth::loggedIn, false));
    EXPECT_FALSE(Item::isVisible(Auth::loggedOut, true));
    EXPECT_TRUE(Item::isVisible(Auth::loggedOut, false));
    EXPECT_TRUE(Item::isVisible(Auth::always, true));
    EXPECT_TRUE(Item::isVisible(Auth::always, false));
}

} // namespace
} // namespace hvk
