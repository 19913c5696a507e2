// The module of "//scanner-plus": the host it answers, the state its screen starts in, its one
// search entry behind the contract's switch, and the one pairing store of the process.
#include "ScannerPlusFakes.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelScannerPlus/ScannerPlusModule.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace scannerplustest;
using State = ScannerPlusViewModel::State;
using Context = SearchModel::Result::Context;
using MenuPlace = SearchModel::Result::GlobalMenuContext;

// A failed parse is only a non-fatal expectation, so the caller still gets a URL to go on with.
// The argument of value_or is evaluated on every call, so "//none" has to parse even when the
// given text does.
URL route(const std::string& text) {
    auto url = URL::parse(text);
    EXPECT_TRUE(url) << text;
    return url.value_or(*URL::parse("//none"));
}

// Collects what a search delivers while the function runs; a batch arriving after the return is
// not seen. Each batch replaces the one before, so the result is the last batch and not the sum of
// all. No batch and an empty batch both come back as an empty vector.
std::vector<SearchModel::Result> searched(std::string_view text, std::optional<Context> context) {
    std::vector<SearchModel::Result> results;
    auto subscription =
        ScannerPlusModule::search(text, context)
            .sink([&results](const std::vector<SearchModel::Result>& batch) { results = batch; });
    return results;
}

// The host alone decides: a path or a query after "//scanner-plus" changes nothing. The last two
// rows carry the same word without the two leading slashes, which makes it a path and not a host,
// so they are refused.
TEST(ScannerPlusModuleTest, AnswersEveryRouteOfItsHostAndNoOther) {
    struct Case {
        const char* route;
        bool handled;
    };
    const std::vector<Case> cases{
        {"//scanner-plus", true},
        {"//scanner-plus/any/path?x=1", true},
        {"//scanner-plus?sessionUUID=finIbv4::x", true},
        {"//payments/scan", false},
        {"/scanner-plus", false},
        {"scanner-plus", false},
    };
    for (const auto& c : cases) {
        const auto url = route(c.route);
        EXPECT_EQ(ScannerPlusModule::canHandle(url, {}), c.handled) << c.route;
        // The 42 is a payload of a type foreign to the screen; the route must still answer with a
        // view. For a refused route the expression is false both without an answer and with an
        // answer of another kind.
        const auto answer = ScannerPlusModule::response(url, std::any(42));
        EXPECT_EQ(answer && answer->is<ModularResponse::view>(), c.handled) << c.route;
    }
}

// An identifier in the route wins over the stored one and gives a pairing state, not a paired one.
// An empty parameter still counts as given: "sessionUUID=" with "stored" in the store starts as
// pairing(""). Only a route without the parameter falls back to the store, and with an empty store
// it starts plain pairing.
TEST(ScannerPlusModuleTest, TheScreenStartsWithTheRoutesIdentifierElseTheStoredOne) {
    struct Case {
        const char* route;
        std::optional<std::string> stored;
        State state;
    };
    const std::vector<Case> cases{
        {"//scanner-plus?sessionUUID=given", std::string("stored"), State::pairing("given")},
        {"//scanner-plus/else?sessionUUID=given", std::nullopt, State::pairing("given")},
        {"//scanner-plus?sessionUUID=", std::string("stored"), State::pairing("")},
        {"//scanner-plus", std::string("stored"), State::paired("stored")},
        {"//scanner-plus?other=1", std::nullopt, State::pairing()},
        {"//scanner-plus/path", std::nullopt, State::pairing()},
    };
    for (const auto& c : cases) {
        ScannerPlusInMemoryStorage storage;
        storage.setSessionUUID(c.stored);
        EXPECT_EQ(ScannerPlusModule::initialState(route(c.route), storage), c.state) << c.route;
    }
}

// The switch lives in the shared AppCore, so this test sets it for the whole process and clears it
// at the end.
TEST(ScannerPlusModuleTest, TheSearchEntryOnlyWhileTheSwitchIsOn) {
    auto& core = AppCore::shared();
    const std::vector<std::optional<Context>> places{std::nullopt,
                                                     Context{Context::Kind::globalMenu},
                                                     Context::globalMenu(MenuPlace::drillDown),
                                                     Context::globalMenu(MenuPlace::item),
                                                     Context::shortcut(),
                                                     Context::tab(),
                                                     Context::todoItem()};
    // An unset switch counts as off, just like false, in every place listed.
    for (const auto& enabled : {std::optional<bool>(), std::optional<bool>(false)}) {
        core.scannerPlusModuleEnabled = enabled;
        for (const auto& place : places)
            EXPECT_TRUE(searched("scan", place).empty());
    }
    core.scannerPlusModuleEnabled = true;
    struct Case {
        const char* text;
        std::optional<Context> context;
        bool found;
    };
    // Empty text finds the entry only in the global menu itself or its drill-down. Without a
    // context the text has to match: "PAIRING" and "qr-bill" do, "transfer" does not.
    const std::vector<Case> cases{
        {"", Context{Context::Kind::globalMenu}, true},
        {"", Context::globalMenu(MenuPlace::drillDown), true},
        {"", Context::globalMenu(MenuPlace::item), false},
        {"", Context::shortcut(), false},
        {"", Context::todoItem(), false},
        {"PAIRING", std::nullopt, true},
        {"qr-bill", std::nullopt, true},
        {"", std::nullopt, false},
        {"transfer", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto results = searched(c.text, c.context);
        // This stops the test on a wrong count, because the access to results[0] below needs
        // exactly one entry.
        ASSERT_EQ(results.size(), c.found ? 1u : 0u) << c.text;
        if (!c.found)
            continue;
        const auto& entry = results[0];
        EXPECT_EQ(entry.url.absoluteString(), "//scanner-plus");
        EXPECT_EQ(entry.icon, "Icons/MainNavigation/ScannerEbanking/Outlined-24");
        EXPECT_EQ(entry.shortcutIcon, "Icons/Docs/ScannerEbanking/Outlined-30");
        EXPECT_EQ(entry.type, SearchModel::Result::ResultType::action);
        EXPECT_EQ(entry.dismissible, false);
    }
    core.scannerPlusModuleEnabled = std::nullopt;
}

// Both resolutions must give the same pointer, or a pairing written through one would be missing
// when read through the other.
TEST(ScannerPlusModuleTest, OneStoreForTheProcessThatForgetsThePairingAtTheSessionsEnd) {
    loadingtest::ensureServerConfig();
    ScannerPlusModule::registerDependencies();
    auto& container = Container::shared();
    const auto first = container.resolve<ScannerPlusStorageProtocol>();
    EXPECT_EQ(container.resolve<ScannerPlusStorageProtocol>(), first);
    EXPECT_TRUE(container.optional<VeslApiScannerPlusProtocol>());
    first->setSessionUUID(sessionText);
    auto& core = AppCore::shared();
    // The login has to come first: the store forgets only when a logged-in session ends, so going
    // straight to notAuthenticated would prove nothing.
    core.authenticationState = AuthState(AuthState::loggedIn{true});
    EXPECT_EQ(first->sessionUUID(), sessionText);
    core.authenticationState = AuthState(AuthState::notAuthenticated{});
    // The main queue is drained before the store is read, so that work queued by the logout has
    // run.
    MainQueue::shared().runUntilIdle();
    EXPECT_FALSE(first->sessionUUID());
}

} // namespace
} // namespace hvk
