// The module's routes are chosen by the last path component alone, case-sensitive; anything else
// of the host opens the mailbox with the query's mailbox type. The search offers the three
// entries by context and by keywords.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelSecureMail/SecureMailModule.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using Route = SecureMailModule::Route;
using Context = SearchModel::Result::Context;

// Each address is checked three ways: its route, its query value and that the module accepts it.
// Route and query are read independently, so "//securemails/unknown?mailboxType=archive" falls
// back to the mailbox and still carries "archive".
TEST(SecureMailModule, ChoosesTheScreenByTheLastPathComponent) {
    struct Case {
        const char* url;
        Route route;
        std::optional<std::string> mailboxType;
    };
    // Only the last component counts, so "x/inbox" is the inbox, while "Inbox" with a capital
    // falls back to the mailbox. A mailboxType key without a value reads the same as no key.
    for (const auto& c : std::vector<Case>{
             {"//securemails", Route::mailbox, std::nullopt},
             {"//securemails?mailboxType=inbox", Route::mailbox, "inbox"},
             {"//securemails?mailboxType=sent", Route::mailbox, "sent"},
             {"//securemails?mailboxType", Route::mailbox, std::nullopt},
             {"//securemails/inbox", Route::inbox, std::nullopt},
             {"//securemails/Inbox", Route::mailbox, std::nullopt},
             {"//securemails/sent", Route::sent, std::nullopt},
             {"//securemails/archive", Route::archive, std::nullopt},
             {"//securemails/x/inbox", Route::inbox, std::nullopt},
             {"//securemails/newMail", Route::newMail, std::nullopt},
             {"//securemails/unknown?mailboxType=archive", Route::mailbox, "archive"},
         }) {
        const auto url = urlFromStaticString(c.url);
        EXPECT_EQ(SecureMailModule::route(url), c.route) << c.url;
        EXPECT_EQ(SecureMailModule::mailboxTypeQuery(url), c.mailboxType) << c.url;
        EXPECT_TRUE(SecureMailModule::canHandle(url, {})) << c.url;
    }
    // The module goes by the host. "//accounts" names another one, and "/securemails" with a
    // single slash is a path without a host.
    EXPECT_FALSE(SecureMailModule::canHandle(urlFromStaticString("//accounts"), {}));
    EXPECT_FALSE(SecureMailModule::canHandle(urlFromStaticString("/securemails"), {}));
    // The last component "inbox" would match a route, but the foreign host is refused before that
    // counts.
    EXPECT_FALSE(SecureMailModule::response(urlFromStaticString("//accounts/inbox"), {}).has_value());
}

// The subscription ends when this function returns, so it collects just what the search publishes
// while subscribing. A later list replaces an earlier one, and a search that publishes nothing
// gives an empty list.
SearchResults moduleSearched(std::string_view text, std::optional<Context> context) {
    SearchResults found;
    auto subscription = SecureMailModule::search(text, context).sink([&](const SearchResults& r) { found = r; });
    return found;
}

// The order of the results is kept, so the comparisons below check the order of the entries as
// well as their addresses.
std::vector<std::string> moduleResultUrls(const SearchResults& results) {
    std::vector<std::string> found;
    for (const auto& result : results)
        found.push_back(result.url.absoluteString());
    return found;
}

TEST(SecureMailModule, OffersItsEntriesByContextAndByKeywords) {
    // With an empty text the context alone chooses: a tab and a shortcut get the mailbox entry,
    // the drill-down menu gets all three.
    EXPECT_EQ(moduleResultUrls(moduleSearched("", Context::tab())), std::vector<std::string>{"//securemails"});
    EXPECT_EQ(moduleResultUrls(moduleSearched("", Context::shortcut())), std::vector<std::string>{"//securemails"});
    EXPECT_EQ(moduleResultUrls(moduleSearched("", Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown))),
              (std::vector<std::string>{"//securemails", "//securemails?mailboxType=inbox", "//securemails/newMail"}));
    // With neither text nor context there is nothing to match, so the result is empty and not the
    // full list.
    EXPECT_TRUE(moduleSearched("", std::nullopt).empty());
    EXPECT_EQ(moduleResultUrls(moduleSearched("WRITE", std::nullopt)), std::vector<std::string>{"//securemails/newMail"})
        << "only the new mail's keywords hold the word, in any case";
    const auto& entries = SecureMailModule::searchEntries();
    // The size is asserted first because the lines below index up to entries[2].
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].selectedIcon, std::optional<std::string>("Icons/MainNavigation/Mail/Inverted-24"));
    EXPECT_EQ(entries[0].shortcutIcon, std::optional<std::string>("Icons/Contact/Email/Outlined-30"));
    // The second entry has no tab bar picture of its own: it uses its normal icon there.
    EXPECT_EQ(entries[1].tabBarIcon, entries[1].icon);
    EXPECT_EQ(entries[2].type, SearchModel::Result::ResultType::action);
    EXPECT_EQ(entries[0].provider, L10n::secure_mail_module_general_title_text());
}

} // namespace
} // namespace hvk
