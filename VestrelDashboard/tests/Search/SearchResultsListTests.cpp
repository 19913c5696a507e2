// The grouping of the results, and the list in the test host: which sections show for which
// state of the app core, the recent searches, and what a tap on a row does.
#include "GlobalSearchTestSupport.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDashboard/Search/SearchResultsList.h"
#include "ui/Accessibility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace hvk {
namespace {

using namespace global_search_test;
using namespace std::chrono_literals;

// Checks the grouping of results as plain data, then the list screen in a test host. The grouping
// tests reduce each group to its heading and titles, so a whole expectation is compared at once.
// The screen tests write the search text, results, running flag and recent searches into the
// fixture's app core, let the host settle, and count or tap what shows. Opening a result goes
// through the navigation model, whose virtual-time scheduler is advanced before its state is read.
// The core and navigation model are picked up when list() is called, so a test must replace them
// before that.
struct Group {
    std::string heading;
    std::vector<std::string> titles;
    friend bool operator==(const Group&, const Group&) = default;
};

// Keeps the order of groups and titles but drops every other field of a result, so a comparison
// says nothing about routes or types.
std::vector<Group> grouped(const std::vector<Result>& list) {
    std::vector<Group> groups;
    for (const auto& group : SearchResultsList::groupedResults(list))
        groups.push_back({group.heading, titlesOf(group.results)});
    return groups;
}

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// Group. A failure prints the heading and the number of titles, such as "Settings (2)", not the
// titles themselves.
void PrintTo(const Group& group, std::ostream* out) {
    *out << group.heading << " (" << group.titles.size() << ")";
}

TEST(SearchResultsGrouping, TopGroupThenOneGroupPerTypeInDeclarationOrder) {
    const auto top = L10n::federated_search_top_results();
    const auto documents = results("Doc", ResultType::documents, 15);
    const auto transactions = results("Tx", ResultType::transactions, 12);
    // Transactions do not count for the top group: "Tx a" comes first, yet the top three are "Info
    // a", "No type" and "Set a". "Act a" is the fourth result that is not a transaction, so it
    // appears only in its own group.
    const std::vector<Result> mixed{result("Tx a", ResultType::transactions), result("Info a", ResultType::information),
                                    result("No type", std::nullopt),          result("Set a", ResultType::settings),
                                    result("Tx b", ResultType::transactions), result("Act a", ResultType::action)};
    struct Case {
        const char* name;
        std::vector<Result> results;
        std::vector<Group> groups;
    };
    // A result may appear twice, on top and under its type. The top group takes the first three
    // results that are not transactions and is left out when there are none; a type without
    // results gets no group.
    const Case cases[] = {
        {"nothing found: no group", {}, {}},
        {"one type only: top group and the type's group",
         results("Acc", ResultType::list, 2),
         {{top, {"Acc 1", "Acc 2"}}, {L10n::federated_search_accounts_and_cards(), {"Acc 1", "Acc 2"}}}},
        {"four actions: three in each",
         results("Act", ResultType::action, 4),
         {{top, {"Act 1", "Act 2", "Act 3"}}, {L10n::federated_search_result_actions(), {"Act 1", "Act 2", "Act 3"}}}},
        {"only transactions: no top group, ten rows",
         transactions,
         {{L10n::generic_transactions(),
           {"Tx 1", "Tx 2", "Tx 3", "Tx 4", "Tx 5", "Tx 6", "Tx 7", "Tx 8", "Tx 9", "Tx 10"}}}},
        {"fifteen documents: three on top, ten in their group",
         documents,
         {{top, {"Doc 1", "Doc 2", "Doc 3"}},
          {L10n::appsettings_notifications_overview_documents_label(),
           {"Doc 1", "Doc 2", "Doc 3", "Doc 4", "Doc 5", "Doc 6", "Doc 7", "Doc 8", "Doc 9", "Doc 10"}}}},
        {"a result without type is only a top result", {result("Alone", std::nullopt)}, {{top, {"Alone"}}}},
        {"mixed: the order of the results inside, declaration order between groups",
         mixed,
         {{top, {"Info a", "No type", "Set a"}},
          {L10n::federated_search_result_actions(), {"Act a"}},
          {L10n::generic_settings(), {"Set a"}},
          {L10n::generic_transactions(), {"Tx a", "Tx b"}},
          {L10n::generic_information(), {"Info a"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grouped(c.results), c.groups);
    }
}

TEST(SearchResultsGrouping, MaximaPerType) {
    for (const auto type : Result::allResultTypes) {
        // Transactions and documents may fill ten rows, the other types three. The twelve results
        // passed below exceed both limits, so the cut shows for each type.
        const bool long_ = type == ResultType::transactions || type == ResultType::documents;
        EXPECT_EQ(SearchResultsList::maximumResultsPerType(type), long_ ? 10u : 3u) << Result::rawValue(type);
        EXPECT_EQ(SearchResultsList::resultsOfType(results("R", type, 12), type).size(), long_ ? 10u : 3u);
        // Results without a type match no type at all, so they can only ever show in the top
        // group.
        EXPECT_TRUE(SearchResultsList::resultsOfType(results("R", std::nullopt, 4), type).empty());
    }
}

class SearchResultsListScreen : public ::testing::Test, protected SearchScreenFixture {
protected:
    AnyView list() const { return withEnvironment(AnyView(SearchResultsList{})); }

    /// Whether the section's header keeps its letters as written.
    static bool headingKeepsCase(const Element& section) {
        // Only the presence of the attribute on the header counts, not its value; a section
        // without a header gives false.
        for (const auto& part : section.backgrounds)
            if (const auto* name = part.attribute("sectionPart"); name && *name == "header")
                return part.attribute("textCase") != nullptr;
        return false;
    }
    /// The text of the section's header; "" without one.
    static std::string sectionHeading(const Element& section) {
        // The section keeps its header among its backgrounds.
        for (const auto& part : section.backgrounds)
            if (const auto* name = part.attribute("sectionPart"); name && *name == "header")
                return part.allText();
        return {};
    }
};

TEST_F(SearchResultsListScreen, EmptyTextWithoutRecentSearchesShowsNothing) {
    // Relies on a new app core starting with no search text and no recent searches.
    TestHost host(list());
    EXPECT_TRUE(host.findAll(byKind(ElementKind::section)).empty());
    EXPECT_FALSE(host.exists(byText(L10n::federated_search_no_results_found())));
}

TEST_F(SearchResultsListScreen, NoResultsRowOnlyOnceTheSearchHasEnded) {
    TestHost host(list());
    core->searchText = "ab"; // too short: the core searches nothing
    // The flag is set by hand, since the core starts no search for this text. The test then steps
    // through a running search, one that ended empty and one with a result.
    core->isSearching = true;
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byIdentifier("search_no_results"))) << "nothing while a search runs";
    core->isSearching = false;
    host.runUntilIdle();
    auto row = host.find(byText(L10n::federated_search_no_results_found()));
    EXPECT_EQ(row.foregroundColor(), ColorAssets::typographyTextSecondary());
    EXPECT_EQ(accessibilitySortPriority(host.find(byIdentifier("search_no_results")).element()), 1);
    EXPECT_EQ(host.findAll(byKind(ElementKind::section)).size(), 1u);

    // Text and flag stay as they are, so the arrival of a result is by itself enough to remove the
    // row.
    core->searchResults = {result("Found", ResultType::action)};
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byIdentifier("search_no_results")));
}

TEST_F(SearchResultsListScreen, RecentSearchesShowWhileNoTextIsTypedAndATapSearchesThem) {
    // Set before the host is built, so the section is expected without an idle run.
    core->recentSearches = {"rent", "salary"};
    TestHost host(list());
    ASSERT_EQ(host.findAll(byKind(ElementKind::section)).size(), 1u);
    EXPECT_EQ(sectionHeading(host.find(byKind(ElementKind::section)).element()),
              L10n::federated_search_recent_searches());
    // The result groups set a text case on their headers; this section leaves it unset.
    EXPECT_FALSE(headingKeepsCase(host.find(byKind(ElementKind::section)).element())) << "the list's own style";
    auto rows = host.findAll(byIdentifier("search_recent_row"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].element().allText(), "rent");
    EXPECT_EQ(rows[1].element().allText(), "salary");
    EXPECT_EQ(host.findAll(byIdentifier("search_result_magnifier")).size(), 2u) << "recent rows take the glass";

    // The second row is tapped, so the text must come from the row itself and not simply from the
    // newest search.
    rows[1].tap();
    EXPECT_EQ(core->searchText.value(), "salary");
    EXPECT_FALSE(host.exists(byText(L10n::federated_search_recent_searches()))) << "gone once text is typed";
    EXPECT_TRUE(navigation->state->has_value() == false) << "a recent search is never opened";
}

TEST_F(SearchResultsListScreen, TheNoResultsAndRecentSearchesSectionsAreTheListsOwn) {
    // The sections are hosted in a plain List, without the conditions under which
    // SearchResultsList shows them.
    TestHost none(withEnvironment(List({SearchResultsList::noResultsSection()})));
    EXPECT_EQ(none.find(byIdentifier("search_no_results")).element().allText(),
              L10n::federated_search_no_results_found());

    // The core is handed over as an argument, and a tap on a row writes the search text into that
    // same core.
    TestHost recent(withEnvironment(List({SearchResultsList::recentSearchesSection({"rent", "salary"}, core)})));
    EXPECT_EQ(sectionHeading(recent.find(byKind(ElementKind::section)).element()),
              L10n::federated_search_recent_searches());
    auto rows = recent.findAll(byIdentifier("search_recent_row"));
    ASSERT_EQ(rows.size(), 2u);
    rows[0].tap();
    EXPECT_EQ(core->searchText.value(), "rent");
}

TEST_F(SearchResultsListScreen, GroupsShowInOrderWithTheirRowsAndBackgrounds) {
    TestHost host(list());
    // "Savings" comes before "Pay bills" here, but the actions section must still stand above the
    // accounts, because groups follow the declaration order of the types.
    showFinishedSearch("acc", {result("Savings", ResultType::list), result("Pay bills", ResultType::action),
                               result("Tx", ResultType::transactions)});
    host.runUntilIdle();
    const auto sections = host.findAll(byKind(ElementKind::section));
    // Must stop the test on failure, because the loop below indexes the sections up to 3.
    ASSERT_EQ(sections.size(), 4u);
    for (const auto& [index, heading] :
         std::vector<std::pair<std::size_t, std::string>>{{0, L10n::federated_search_top_results()},
                                                          {1, L10n::federated_search_result_actions()},
                                                          {2, L10n::federated_search_accounts_and_cards()},
                                                          {3, L10n::generic_transactions()}})
    {
        EXPECT_EQ(sectionHeading(sections[index].element()), heading);
        EXPECT_TRUE(headingKeepsCase(sections[index].element())) << heading;
    }
    // The top group has two rows, as the transaction stays out of it, and each of the three type
    // groups has one: five in all.
    EXPECT_EQ(host.findAll(byIdentifier("search_result_row")).size(), 2u + 1 + 1 + 1);
    EXPECT_EQ(host.findAll(byText("Savings")).size(), 2u) << "in the top group and in its own";
    for (auto& row : host.findAll(byKind(ElementKind::listRow)))
        EXPECT_EQ(*row.element().attribute("rowBackground"), "backgroundSurface");
    // A reader reaches the results of a group before the group's heading.
    for (auto& row : host.findAll(byIdentifier("search_result_row")))
        EXPECT_EQ(accessibilitySortPriority(row.element()), 1);
}

TEST_F(SearchResultsListScreen, OpeningAResultPresentsItFullScreenAndRemembersItsTitle) {
    struct Case {
        const char* title;
        std::vector<std::string> recent;
    };
    // The title of the opened result is remembered, not the typed "sav", and it goes in front of
    // the older entries. The two-letter title leaves the list as it was.
    const Case cases[] = {
        {"Savings", {"Savings", "rent"}},
        {"Ab", {"rent"}}, // too short to remember, but still opened
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The core is shared by both cases, so what the first one remembered has to be reset.
        core->recentSearches = {"rent"};
        // A new model has no state yet; with the old one the check for a presentation could pass
        // on what the previous case opened.
        navigation = std::make_shared<NavigationModel>(coreScheduler);
        TestHost host(list());
        showFinishedSearch("sav", {result(c.title, ResultType::list, "//accounts/detail?accountId=A")});
        host.runUntilIdle();
        // The same result stands in the top group and in its type's group; the first row is the
        // one on top.
        host.findAll(byIdentifier("search_result_row")).front().tap();
        // The navigation model runs on this scheduler, so its state is read only after virtual
        // time has moved.
        coreScheduler->advance(1ms);
        ASSERT_TRUE(navigation->state->has_value());
        EXPECT_EQ(navigation->state.value()->url.absoluteString(), "//accounts/detail?accountId=A");
        EXPECT_EQ(navigation->state.value()->type, NavigationModel::NavigationType::fullScreen);
        EXPECT_FALSE(navigation->state.value()->data.has_value());
        EXPECT_EQ(core->recentSearches.value(), c.recent);
    }
}

TEST_F(SearchResultsListScreen, ARowTappedAsASectionComesOrGoesAboveItKeepsItsIdAndOpens) {
    struct Case {
        const char* name;
        // Both steps receive the fixture instead of capturing its core, because the loop replaces
        // the core after this table has been built.
        std::function<void(SearchScreenFixture&)> first, then;
    };
    const Case cases[] = {
        {"a late answer brings a group above the row's",
         [](SearchScreenFixture& f) {
             f.showFinishedSearch("sav", {result("Savings", ResultType::list, "//accounts/detail?accountId=A")});
         },
         [](SearchScreenFixture& f) {
             auto found = f.core->searchResults.value();
             // Actions are declared before lists, so the new group lands between the top group and
             // the accounts: two sections become three.
             found.push_back(result("Pay bills", ResultType::action));
             f.core->searchResults = std::move(found);
         }},
        {"the recent searches go as the text is typed",
         [](SearchScreenFixture& f) {
             // With empty text the recent searches stand above the top group and the accounts,
             // which makes three sections; typing removes theirs and leaves two.
             f.core->recentSearches = {"rent"};
             f.showFinishedSearch("", {result("Savings", ResultType::list, "//accounts/detail?accountId=A")});
         },
         [](SearchScreenFixture& f) { f.core->searchText = "sav"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new core drops the results and recent searches of the previous case, so each case
        // starts from the same empty list.
        core = std::make_shared<AppCore>(coreScheduler);
        navigation = std::make_shared<NavigationModel>(coreScheduler);
        TestHost host(list());
        c.first(*this);
        host.runUntilIdle();
        // The row of the result's own group: the last one with its title.
        const auto row = host.findAll(byIdentifier("search_result_row")).back();
        ASSERT_EQ(row.element().allText(), "Savings");
        const auto before = row.id();
        const auto sections = host.findAll(byKind(ElementKind::section)).size();

        c.then(*this);
        host.runUntilIdle();
        // Makes sure the layout really changed; otherwise an unchanged id would prove nothing.
        ASSERT_NE(host.findAll(byKind(ElementKind::section)).size(), sections) << "a section came or went";
        EXPECT_EQ(host.findAll(byIdentifier("search_result_row")).back().id(), before);
        // Taps through the handle taken before the sections changed, so a row that lost its
        // identity in between would not open this result.
        row.tap();
        coreScheduler->advance(1ms);
        ASSERT_TRUE(navigation->state->has_value());
        EXPECT_EQ(navigation->state.value()->url.absoluteString(), "//accounts/detail?accountId=A");
    }
}

TEST_F(SearchResultsListScreen, RecentSearchEntryIsADrawnOnlyEntry) {
    // With neither icon nor type, such an entry falls to the last branch of the icon column and
    // shows the magnifier.
    const auto entry = recentSearch("rent");
    EXPECT_EQ(entry.title, "rent");
    EXPECT_EQ(entry.summary, "");
    EXPECT_EQ(entry.provider, "");
    EXPECT_EQ(entry.keywords, "");
    EXPECT_FALSE(entry.icon || entry.tabBarIcon || entry.selectedIcon || entry.shortcutIcon);
    EXPECT_FALSE(entry.iconBaseUrl || entry.resultValue || entry.value || entry.numUpdates || entry.type);
    EXPECT_FLOAT_EQ(entry.confidence, 1.0F);
    EXPECT_EQ(entry.dismissible, false);
    EXPECT_TRUE(entry.contexts.empty());
    EXPECT_EQ(entry.url.absoluteString(), "//recentSearch");
    // No registered module answers this route, so the URL only fills the field; tapping a recent
    // row sets the search text instead of opening it.
    EXPECT_FALSE(AppCore::canHandle(entry.url));
}

} // namespace
} // namespace hvk
