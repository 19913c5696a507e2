// The cards module's routes and its search entry: which path answers what, the exact host and
// path comparisons, and the one entry for the search, the shortcuts, the tab bar and the menu.
#include "Api/FakeCardsApi.h"
#include "VestrelCards/Api/CardPANDecryptor.h"
#include "VestrelCards/CardsModule.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "di/Container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;
using Result = SearchModel::Result;
using Context = Result::Context;

// The outcomes the route tests tell apart: no response at all, a response holding a screen, and
// one holding data. What the screen or the data contains is not looked at.
enum class Answer { none, view, data };

// The route must parse, since the parsed URL is dereferenced unchecked. A response that is neither
// a view nor data records a failure before none is returned, so it can't pass as a correct "no
// answer" in a case that expects none.
Answer answerOf(const char* route, const std::any& data = {}) {
    const auto answer = CardsModule::response(*URL::parse(route), data);
    if (!answer)
        return Answer::none;
    if (answer->is<ModularResponse::view>())
        return Answer::view;
    if (answer->is<ModularResponse::data>())
        return Answer::data;
    ADD_FAILURE() << route << " answers neither a screen nor data";
    return Answer::none;
}

class CardsModuleRoutes : public ::testing::Test {
protected:
    // The shared container outlives a single test, so each test puts its own fake in before it
    // asks for a route. The factory returns the fixture's api, which lets a test read the recorded
    // calls afterwards.
    void SetUp() override {
        Container::shared().register_<VeslApiCardsProtocol>([this] { return api; });
    }
    std::shared_ptr<FakeCardsApi> api = std::make_shared<FakeCardsApi>();
};

TEST_F(CardsModuleRoutes, EachPathIsAnsweredByItsRowOfTheRouteTable) {
    struct Case {
        const char* route;
        Answer answer;
    };
    // In "//cards/data" the host is "cards" and the path "/data"; "/cards/data" has no host, so
    // its "cards" is merely part of the path and nothing answers. An unknown path under the right
    // host falls back to the list, whereas a known path that lacks its input answers nothing.
    const std::vector<Case> cases{
        {"//cards", Answer::view},
        {"//cards/", Answer::view},
        {"//cards/overview", Answer::view},
        {"//cards/something", Answer::view},
        {"//cards/Blocking", Answer::view}, // not an action path: the list
        {"//cards/a/overview", Answer::view},
        {"//cards/data", Answer::data},
        {"//cards/data?cardsState=INACTIVE", Answer::data},
        {"//cards/x/data", Answer::data}, // by the last path component
        {"//cards/x/detail?id=C-1", Answer::view},
        // Without the card action pair the action routes answer nothing.
        {"//cards/blocking", Answer::none},
        {"//cards/unblocking", Answer::none},
        {"//cards/pinOrder", Answer::none},
        {"//cards/replacement", Answer::none},
        // Neither a card nor an id.
        {"//cards/detail", Answer::none},
        {"//cards/detail?other=1", Answer::none},
        // Another host, also by case, or none at all.
        {"//Cards", Answer::none},
        {"//Cards/data", Answer::none},
        {"//accounts/data", Answer::none},
        {"/cards/data", Answer::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answerOf(c.route), c.answer) << c.route;
    // A payload of the wrong type counts as no payload: the action routes answer nothing instead
    // of throwing or falling back to the list.
    for (const char* action : {"//cards/blocking", "//cards/pinOrder"})
        EXPECT_EQ(answerOf(action, std::any(std::string("no pair"))), Answer::none) << action;
    EXPECT_TRUE(api->calls.empty()) << "no route asks the back-end before its data is subscribed to";
}

TEST_F(CardsModuleRoutes, TheModuleRegistersTheCardNumberDecryptor) {
    CardsModule::registerDependencies();
    EXPECT_NE(Container::shared().optional<CardPANDecryptorProtocol>(), nullptr);
    // The module has just made its own registrations in the same shared container, so the fake is
    // registered once more to be the latest one there.
    Container::shared().register_<VeslApiCardsProtocol>([this] { return api; });
}

// "//cardsx/data" rules out a prefix match, "//Cards" a comparison that ignores case, and "/cards"
// a match on the path. The refused routes are given a payload as well, to show that it can't make
// up for a wrong host.
TEST_F(CardsModuleRoutes, TheModuleHandlesExactlyTheHostCards) {
    for (const char* route : {"//cards", "//cards/anything", "//cards/data?cardsState=ALL"})
        EXPECT_TRUE(CardsModule::canHandle(*URL::parse(route), {})) << route;
    for (const char* route : {"//Cards", "//accounts/data", "/cards", "//cardsx/data"})
        EXPECT_FALSE(CardsModule::canHandle(*URL::parse(route), std::any(true))) << route;
}

// Waits for the search to finish and joins its batches into one list. A search that sends nothing
// and one that sends an empty batch therefore look the same to the callers.
std::vector<Result> found(std::string_view text, const std::optional<Context>& context) {
    std::vector<Result> results;
    for (const auto& batch :
         resttest::await(CardsModule::search(text, context).setFailureType<Error>()).values)
        results.insert(results.end(), batch.begin(), batch.end());
    return results;
}

// The texts are compared with the L10n functions and not with literals, so the test follows the
// language in use. Icon names and the URL are fixed strings and must be changed here along with
// the module.
TEST(CardsModuleSearch, TheOneEntryOpensTheCardsListWithItsTextsAndIcons) {
    const auto& entries = CardsModule::searchResults();
    ASSERT_EQ(entries.size(), 1u);
    const auto& entry = entries.front();
    EXPECT_EQ(entry.title, L10n::generic_cards());
    EXPECT_EQ(entry.summary, L10n::cards_module_cards_overview_summary());
    EXPECT_EQ(entry.provider, L10n::generic_cards());
    EXPECT_EQ(entry.keywords, L10n::cards_module_keywords());
    EXPECT_EQ(entry.url.absoluteString(), "//cards");
    EXPECT_EQ(entry.type, Result::ResultType::overview);
    EXPECT_EQ(entry.icon, "Icons/MainNavigation/Cards/Outlined-24");
    EXPECT_EQ(entry.tabBarIcon, entry.icon);
    EXPECT_EQ(entry.selectedIcon, "Icons/MainNavigation/Cards/Inverted-24");
    EXPECT_EQ(entry.shortcutIcon, "Icons/Card/Generic/Outlined-30");
    EXPECT_EQ(entry.dismissible, false);
    EXPECT_FLOAT_EQ(entry.confidence, 1.0F);
    // Vectors compare element by element, so the order of the contexts is checked too, and an
    // added context fails the test.
    EXPECT_EQ(entry.contexts,
              (std::vector<Context>{Context::tab(), Context::shortcut(),
                                    Context::globalMenu(Result::GlobalMenuContext::drillDown)}));
    // Compares addresses, not contents: a second call has to return the very same vector.
    EXPECT_EQ(&CardsModule::searchResults(), &entries) << "built once";
    EXPECT_EQ(answerOf("//cards"), Answer::view) << "the entry's route shows the list";
}

// With a context and no text, the entry is found when its own contexts include that one. Without a
// context the text decides: it may be any part of a keyword, in either case, but an empty text
// finds nothing although it is part of every string. "CREDIT" and "limi" hold only as long as the
// localised keywords contain them.
TEST(CardsModuleSearch, PlacesAndTypedTextFindTheEntryOnlyWhereItBelongs) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<Context> context;
        bool found;
    };
    const std::vector<Case> cases{
        {"the tab bar", "", Context::tab(), true},
        {"the shortcuts", "", Context::shortcut(), true},
        {"the menu's drill-down", "", Context::globalMenu(Result::GlobalMenuContext::drillDown), true},
        {"the menu's items", "", Context::globalMenu(Result::GlobalMenuContext::item), false},
        {"the to-dos", "", Context::todoItem(), false},
        {"a keyword in another case", "CREDIT", std::nullopt, true},
        {"part of a keyword", "limi", std::nullopt, true},
        {"a text in no keyword", "mortgage", std::nullopt, false},
        {"the empty text", "", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto results = found(c.text, c.context);
        // The exact count is checked, so an entry delivered twice fails just as a missing one
        // does.
        EXPECT_EQ(results.size(), c.found ? 1u : 0u) << c.what;
        if (!results.empty())
            EXPECT_EQ(results.front().url.absoluteString(), "//cards") << c.what;
    }
}

} // namespace
} // namespace hvk
