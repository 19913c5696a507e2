// The dashboard's four entries of the federated search: their fields, and which of them each
// context and each typed text finds.
#include "DashboardModuleTestSupport.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDashboard/Menu/GlobalMenuViewModel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace hvk::dashboardtest {
namespace {

using Result = SearchModel::Result;
using Context = Result::Context;
using MenuPlace = Result::GlobalMenuContext;

// Runs searches against the dashboard module and compares what they deliver with fixed tables. A
// search must deliver exactly one list and finish before the subscribing call returns; searched()
// checks this for the tests, and routesOf() turns the list into strings so that content, order and
// count are compared together. The field test collects the four entries through allEntries(),
// whose order its table has to follow. The last test passes the entries of both menu contexts to
// GlobalMenuViewModel, together with the configuration read from the app's resources.
std::vector<std::string> routesOf(const SearchResults& results) {
    std::vector<std::string> routes;
    for (const auto& result : results)
        routes.push_back(result.title + " " + result.url.absoluteString());
    return routes;
}

// Leaving the context out makes this a text search; giving one makes the context alone decide.
SearchResults searched(std::string_view text, std::optional<Context> context = std::nullopt) {
    auto delivery = deliveredAtOnce(DashboardModule::search(text, context));
    EXPECT_EQ(delivery.lists.size(), 1u) << text;
    EXPECT_TRUE(delivery.finished) << text;
    // A failed EXPECT does not end the function, so the empty case is handled here before front()
    // is called.
    return delivery.lists.empty() ? SearchResults{} : delivery.lists.front();
}

/// Every entry, found through the contexts and the texts that find each of them.
SearchResults allEntries() {
    auto menu = searched("", Context::globalMenu(MenuPlace::drillDown));
    auto contact = searched("", Context::globalMenu(MenuPlace::item));
    // The to-do entry has an empty list of contexts, so no context search returns it and its
    // keywords are the way to reach it.
    auto todo = searched(L10n::generic_todo_keywords());
    auto tab = searched("", Context::tab());
    EXPECT_EQ(menu.size(), 1u);
    EXPECT_EQ(contact.size(), 1u);
    EXPECT_FALSE(todo.empty());
    EXPECT_EQ(tab.size(), 1u);
    SearchResults all;
    // The order is app info, contact, to-do, home. A search that found nothing is skipped, which
    // makes the result shorter instead of reading back() of an empty list.
    for (const auto* list : {&menu, &contact, &todo, &tab})
        if (!list->empty())
            all.push_back(list->back());
    return all;
}

TEST(DashboardSearchEntries, TheFourEntriesCarryTheirFieldsAsTabulated) {
    struct Expected {
        std::string title, summary, icon, selectedIcon, provider, url;
        Result::ResultType type;
        std::string keywords;
        std::vector<Context> contexts;
    };
    const std::vector<Expected> expected{
        {L10n::dashboard_app_info_title(), L10n::dashboard_app_info_title(), "Icons/Indicators/Information/Inverted-20",
         "Icons/Indicators/Information/Inverted-20", L10n::profile_overview_title(), "//contact-menu",
         Result::ResultType::action, L10n::app_info_keywords(), {Context::globalMenu(MenuPlace::drillDown)}},
        {"", "", "Icons/MainNavigation/Call/Outlined-24", "Icons/MainNavigation/Call/Inverted-24",
         L10n::profile_overview_title(), "//contact", Result::ResultType::action, "",
         {Context::globalMenu(MenuPlace::item)}},
        {L10n::dashboard_to_do_label(), "", "Icons/Navigation/List/Outlined-20", "Icons/Navigation/List/Outlined-20",
         L10n::dashboard_to_do_label(), "//home", Result::ResultType::overview, L10n::generic_todo_keywords(), {}},
        {L10n::generic_home(), "", "Icons/MainNavigation/Home/Outlined-24", "Icons/MainNavigation/Home/Inverted-24",
         L10n::profile_overview_title(), "//home", Result::ResultType::overview, "", {Context::tab()}},
    };
    const auto entries = allEntries();
    // Entries and table rows are paired by index, so a different count has to end the test here,
    // before entries[i] could run past the end.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& entry = entries[i];
        const auto& want = expected[i];
        SCOPED_TRACE(want.url + " " + want.title);
        EXPECT_EQ(entry.title, want.title);
        EXPECT_EQ(entry.summary, want.summary);
        EXPECT_EQ(entry.icon, want.icon);
        // One expected icon serves for three fields: icon, tabBarIcon and shortcutIcon. The
        // selected icon has its own column and differs only for contact and home, where Outlined
        // becomes Inverted.
        EXPECT_EQ(entry.tabBarIcon, want.icon);
        EXPECT_EQ(entry.selectedIcon, want.selectedIcon);
        EXPECT_EQ(entry.shortcutIcon, want.icon);
        EXPECT_EQ(entry.provider, want.provider);
        EXPECT_EQ(entry.url.absoluteString(), want.url);
        EXPECT_EQ(entry.type, want.type);
        EXPECT_EQ(entry.keywords, want.keywords);
        EXPECT_EQ(entry.contexts, want.contexts);
        EXPECT_EQ(entry.confidence, 1.0F);
        EXPECT_EQ(entry.dismissible, false);
        EXPECT_FALSE(entry.iconBaseUrl);
        EXPECT_FALSE(entry.resultValue);
        EXPECT_FALSE(entry.value);
        EXPECT_FALSE(entry.numUpdates);
    }
}

TEST(DashboardSearchEntries, EachContextFindsItsEntryOnly) {
    struct Case {
        const char* name;
        Context context;
        std::vector<std::string> routes;
    };
    // The contact entry has an empty title, so its string starts with the separating space: "
    // //contact". The last three contexts belong to no entry; their searches must still deliver a
    // list, only an empty one.
    const std::vector<Case> cases{
        {"menu drill-down", Context::globalMenu(MenuPlace::drillDown),
         {L10n::dashboard_app_info_title() + " //contact-menu"}},
        {"menu item", Context::globalMenu(MenuPlace::item), {" //contact"}},
        {"tab", Context::tab(), {L10n::generic_home() + " //home"}},
        {"shortcut", Context::shortcut(), {}},
        {"to-do", Context::todoItem(), {}},
        {"finance manager", Context::contovista(), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(routesOf(searched("", c.context)), c.routes) << c.name;
        // With a context the typed text plays no part.
        EXPECT_EQ(routesOf(searched("zzz-nothing", c.context)), c.routes) << c.name << " with a text";
    }
}

TEST(DashboardSearchEntries, TheTextSearchLooksAtTheKeywordsWithoutRegardToCase) {
    const auto appInfo = L10n::dashboard_app_info_title() + " //contact-menu";
    const auto todo = L10n::dashboard_to_do_label() + " //home";
    const auto appKeywords = L10n::app_info_keywords();
    const auto todoKeywords = L10n::generic_todo_keywords();
    // With three characters or more, substr(1, 3) below starts inside the keywords and yields at
    // least two characters: two from a length of three, three from any longer one.
    ASSERT_GE(appKeywords.size(), 3u);
    ASSERT_GE(todoKeywords.size(), 3u);

    EXPECT_TRUE(searched("").empty()) << "an empty text finds nothing";
    EXPECT_EQ(routesOf(searched(appKeywords)), std::vector<std::string>{appInfo});
    // Only the first result is compared. So short a piece may occur in the to-do keywords too, and
    // app info must then come ahead of that entry.
    EXPECT_EQ(routesOf(searched(lowercasedText(appKeywords.substr(1, 3)))).front(), appInfo)
        << "a piece of the keywords, in lower case";
    EXPECT_EQ(routesOf(searched(todoKeywords)), std::vector<std::string>{todo});
    // Quotes, markup, a multi-byte character and 5000 letters in a row are treated like any other
    // text without a match: one empty list, then completion.
    EXPECT_TRUE(searched("\"'<script>\xF0\x9F\x98\x80").empty());
    EXPECT_TRUE(searched(std::string(5000, 'q')).empty());
    // The two entries with empty keywords are never found by a text.
    for (const auto& route : routesOf(searched(" ")))
        EXPECT_TRUE(route == appInfo || route == todo) << route;
}

TEST(DashboardSearchEntries, TheShippedMenuOffersNoRowThatOpensTheMenuAgain) {
    const char* resources = std::getenv("HVK_RESOURCES");
    if (!resources || !std::filesystem::is_directory(resources))
        GTEST_SKIP() << "HVK_RESOURCES does not name the app's resources";
    // The directory check has to come first, because the bundle made from this path is
    // dereferenced at once.
    const auto configuration = DefaultConfig(*Bundle::at(resources)).globalMenuConfig();
    ASSERT_TRUE(configuration);
    // Only app info and contact carry a menu context, so these two searches together give the
    // dashboard's whole share of the menu.
    auto entries = searched("", Context::globalMenu(MenuPlace::drillDown));
    for (const auto& entry : searched("", Context::globalMenu(MenuPlace::item)))
        entries.push_back(entry);
    // Built without loading: only its section building is asked.
    const auto model = std::make_shared<GlobalMenuViewModel>(GlobalMenuViewModel::Dependencies{});
    std::size_t loggedOutRows = 0;
    for (const auto& section : model->buildSections(*configuration, entries))
        for (const auto& item : section.items) {
            // A destination without a host becomes the empty string and passes the check below.
            const auto host = item.destination.host().value_or("");
            EXPECT_TRUE(host != "contact-menu" && host != "profile")
                << item.text << ": a row of the menu that pushes another copy of it";
            // A row that is neither a drill-down nor shown in a sheet counts whatever its
            // authState says; the others count only if they are visible with the login flag false.
            const bool drawnAsItsOwnRow = !item.isDrillDown && !item.showSheet;
            if (drawnAsItsOwnRow || GlobalMenuItem::isVisible(item.authState, false))
                ++loggedOutRows;
        }
    // This also fails when buildSections gives no items at all, a case in which the host check in
    // the loop would pass without having looked at a single row.
    EXPECT_GT(loggedOutRows, 0u) << "logged out, the menu still offers something";
}

} // namespace
} // namespace hvk::dashboardtest
