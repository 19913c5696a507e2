// The documents module's routes and entry: which routes are handled logged out and logged in with
// each switch, which screen each route opens (the general list whenever a route's data or query is
// missing), where the login comes first, and the entry of the tab bar, shortcuts and menu.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelDocuments/DocumentsModule.h"
#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using Screen = DocumentsModule::Screen;

struct DocumentsRoutesFixture : ::testing::Test {
    DocumentsRoutesFixture() { loadingtest::ensureServerConfig(); }
    // The tests change one shared AppCore, so every test must hand it back logged out with both
    // switches unset. Otherwise a switch left on would decide the outcome of whichever test runs
    // next.
    ~DocumentsRoutesFixture() override {
        auto& appCore = AppCore::shared();
        appCore.authenticationState = AuthState::notAuthenticated{};
        appCore.eDocumentsFunctionalityEnabled = std::nullopt;
        appCore.eDocumentsSettingsEnabled = std::nullopt;
    }
    // Dereferences the parse result at once, so it may only be given texts that parse as a URL.
    static URL route(const char* text) { return *URL::parse(text); }
};

TEST_F(DocumentsRoutesFixture, LoggedOutEveryRouteIsTakenLoggedInEachSwitchDecides) {
    // The delivery settings route is missing from this list on purpose of the checks below: it
    // follows its own switch and is tested separately.
    const std::vector<const char*> lists{"//e-documents", "//e-documents/detail?documentId=D-1",
                                         "//e-documents/eDocumentsForAccount", "//e-documents/searchFilter"};
    // Three near misses: another host, the right host in another case, and a web address whose
    // host merely begins with the same word. The second shows that the host is compared with its
    // case.
    for (const char* foreign : {"//documents", "//E-documents/detail", "https://e-documents.example/detail"})
        EXPECT_FALSE(DocumentsModule::canHandle(route(foreign), {})) << foreign;
    // This test has set no switch yet, and the routes are taken all the same, so the switches
    // don't count while nobody is logged in.
    for (const char* any : lists)
        EXPECT_TRUE(DocumentsModule::canHandle(route(any), {})) << "logged out: " << any;
    EXPECT_TRUE(DocumentsModule::canHandle(route("//e-documents/documentDeliverySettings"), {}));

    auto& appCore = AppCore::shared();
    // From here on the switches decide. The state is set once, before the loop, because each case
    // changes the switches alone.
    appCore.authenticationState = AuthState::loggedIn{true};
    struct Case {
        std::optional<bool> documents, settings;
        bool listHandled, settingsHandled;
    };
    // An unset switch counts as off: with documents unset and settings on, the list routes are
    // refused and the settings route is taken. The fourth case, with documents explicitly off,
    // gives the same result.
    for (const auto& c : std::vector<Case>{{std::nullopt, std::nullopt, false, false},
                                           {true, false, true, false},
                                           {std::nullopt, true, false, true},
                                           {false, true, false, true},
                                           {true, true, true, true}}) {
        appCore.eDocumentsFunctionalityEnabled = c.documents;
        appCore.eDocumentsSettingsEnabled = c.settings;
        for (const char* list : lists)
            EXPECT_EQ(DocumentsModule::canHandle(route(list), {}), c.listHandled) << list;
        // The extra path part "x" doesn't get in the way; the route is still known by its last
        // part and follows the settings switch, not the documents one.
        EXPECT_EQ(DocumentsModule::canHandle(route("//e-documents/x/documentDeliverySettings"), {}),
                  c.settingsHandled);
        // The answer has to agree with canHandle: a route that is not handled gives an empty
        // optional instead of some default screen.
        EXPECT_EQ(DocumentsModule::response(route("//e-documents"), {}).has_value(), c.listHandled);
    }
}

TEST_F(DocumentsRoutesFixture, EachRouteOpensItsScreenAndFallsBackToTheGeneralList) {
    const auto account = fixtures::FakeAccount::make("A-1", "Anna Muster");
    // Kept as a shared pointer to the view model, because std::any remembers the exact type put in
    // and converts nothing when it is read.
    const auto filter = std::make_shared<DocumentsFilterViewModel>(false, nullptr);
    struct Case {
        const char* route;
        std::any data;
        Screen screen;
    };
    // A route needs both its path and its data. "detail?documentId" has a key without a value,
    // "?documentId=D-1" has an id but no detail path, and "docCount=two" is no number; all three
    // end at the general list. So does data of the wrong type, such as the text "A-1" where an
    // account is expected.
    const std::vector<Case> cases{
        {"//e-documents/detail?documentId=D-1", {}, Screen::documentDetail},
        {"//e-documents/any/further/detail?documentId=D-1", {}, Screen::documentDetail},
        {"//e-documents/detail", {}, Screen::allDocuments},
        {"//e-documents/detail?documentId", {}, Screen::allDocuments},
        {"//e-documents?documentId=D-1", {}, Screen::allDocuments},
        {"//e-documents/eDocumentsForAccount", account, Screen::accountDocuments},
        {"//e-documents/eDocumentsForAccount", {}, Screen::allDocuments},
        {"//e-documents/eDocumentsForAccount", std::string("A-1"), Screen::allDocuments},
        {"//e-documents/searchFilter", filter, Screen::filterSearch},
        {"//e-documents/searchFilter", account, Screen::allDocuments},
        {"//e-documents/eDocumentsForSearch?aggregationName=categories&docCount=2&phrase=Steuern",
         {},
         Screen::searchDocuments},
        {"//e-documents/eDocumentsForSearch?aggregationName=categories&docCount=two&phrase=Steuern",
         {},
         Screen::allDocuments},
        {"//e-documents/documentDeliverySettings", {}, Screen::deliverySettings},
        {"//e-documents/unknown", {}, Screen::allDocuments},
        {"//e-documents", {}, Screen::allDocuments},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentsModule::screen(route(c.route), c.data), c.screen) << c.route;
    // This loop and the next one together cover the six screens that occur in the table above.
    for (const auto screen : {Screen::documentDetail, Screen::allDocuments})
        EXPECT_TRUE(DocumentsModule::showsLoginFirst(screen));
    for (const auto screen :
         {Screen::filterSearch, Screen::accountDocuments, Screen::searchDocuments, Screen::deliverySettings})
        EXPECT_FALSE(DocumentsModule::showsLoginFirst(screen));
    // This test logs nobody in. The detail screen wants the login first, yet the route is still
    // answered with a view and not with an empty result.
    const auto answer = DocumentsModule::response(route("//e-documents/detail?documentId=D-1"), {});
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->is<ModularResponse::view>());
}

// Subscribes to the search, collects the address of each result and returns at once, so only
// results delivered while subscribing are seen. Addresses of several deliveries are appended, so
// an entry sent twice would show up as two routes.
std::vector<std::string> documentsEntryRoutes(std::string_view text,
                                              const std::optional<SearchModel::Result::Context>& context) {
    std::vector<std::string> routes;
    // Declared after `routes`, so it is destroyed first; the closure writes into `routes` by
    // reference and must not outlive it.
    auto subscription = DocumentsModule::search(text, context).sink([&](const SearchResults& results) {
        for (const auto& result : results)
            routes.push_back(result.url.absoluteString());
    });
    return routes;
}

TEST_F(DocumentsRoutesFixture, TheEntryFollowsTheDocumentsSwitch) {
    using Context = SearchModel::Result::Context;
    // `at` throws when there is no entry, which fails the test cleanly instead of reading past the
    // end.
    const auto& entry = DocumentsModule::searchEntries().at(0);
    EXPECT_EQ(entry.url.absoluteString(), "//e-documents");
    EXPECT_EQ(entry.selectedIcon, "Icons/MainNavigation/Documents/Inverted-24");
    EXPECT_EQ(entry.shortcutIcon, "Icons/Docs/Document/Outlined-30");
    ASSERT_EQ(entry.contexts.size(), 3u);
    // Takes the first of the comma-separated keywords: "a,b" would give "a". Without a comma, find
    // returns npos and the whole text is taken.
    const auto keyword = entry.keywords.substr(0, entry.keywords.find(','));

    AppCore::shared().eDocumentsFunctionalityEnabled = false;
    EXPECT_TRUE(documentsEntryRoutes("", Context::tab()).empty());
    EXPECT_TRUE(documentsEntryRoutes(keyword, std::nullopt).empty());
    AppCore::shared().eDocumentsFunctionalityEnabled = true;
    // In the tab context the text plays no part: "anything" finds the entry just as an empty text
    // does for the shortcut.
    EXPECT_EQ(documentsEntryRoutes("anything", Context::tab()), std::vector<std::string>{"//e-documents"});
    EXPECT_EQ(documentsEntryRoutes("", Context::shortcut()), std::vector<std::string>{"//e-documents"});
    EXPECT_TRUE(documentsEntryRoutes("", Context::todoItem()).empty());
    // With an empty keyword the next check would search for nothing and no longer show that a
    // keyword finds the entry.
    ASSERT_FALSE(keyword.empty());
    EXPECT_EQ(documentsEntryRoutes(keyword, std::nullopt), std::vector<std::string>{"//e-documents"});

    // The menu gets the documents entry alone; the delivery settings are a row of the settings
    // menu, not an entry of this module, whatever their own switch says.
    const auto item = Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown);
    AppCore::shared().eDocumentsSettingsEnabled = true;
    EXPECT_EQ(documentsEntryRoutes("", item), std::vector<std::string>{"//e-documents"});
    // The settings switch is still on from above, so the empty result shows that it can't bring
    // the entry back by itself.
    AppCore::shared().eDocumentsFunctionalityEnabled = false;
    EXPECT_TRUE(documentsEntryRoutes("", item).empty());
}

} // namespace
} // namespace hvk
