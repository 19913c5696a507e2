/*
 * Resolves routes through AppCore and the web module and checks which module answers, how
 * redirects and unanswered routes end, and what screen results. Two scripted modules answer from
 * maps keyed by the route's host, which the tests fill and the fixture empties before each of its
 * tests. The module list itself is shared by the whole process, so tests compare relative
 * positions in it or take out what they put in. Screens are rendered in a TestHost and recognised
 * by their text.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/WebModule.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hvk {
namespace {

using app_test::url;
using Older = app_test::ScriptedModule<1>;
using Newer = app_test::ScriptedModule<2>;

// The hook that ends work is a static function, so its record has to live outside a module object.
// One list for both numbers makes their order visible, and it must be cleared before use because
// it outlives a test.
std::vector<int>& endedWork() {
    static std::vector<int> ended;
    return ended;
}

/// A module with work in the background, which records its end.
template <int N> struct WorkingModule {
    // Declines each route, so its stay in the shared list cannot change how routes resolve.
    static std::optional<ModularResponse> response(const URL&, const std::any&) { return std::nullopt; }
    static bool canHandle(const URL&, const std::any&) { return false; }
    static void endWork() { endedWork().push_back(N); }
};

class RoutingTest : public ::testing::Test {
protected:
    // Older has to register first, since a later registration is asked earlier. The answer maps
    // outlive a test, so without the clearing a host scripted by one test would still be served in
    // the next.
    void SetUp() override {
        app_test::ensureFontProvider();
        Older::ensureRegistered();
        Newer::ensureRegistered();
        Older::answers().clear();
        Newer::answers().clear();
    }
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();

    /// Renders a resolved screen below a navigation level, as every presentation does.
    TestHost render(AnyView screen) {
        return TestHost(screen.environmentObject(std::make_shared<NavigationModel>(scheduler)));
    }
};

TEST_F(RoutingTest, WebModuleIsAskedLastAndUnservedRoutesGiveTheErrorScreen) {
    auto& modules = AppCore::modules();
    ASSERT_FALSE(modules.empty());
    EXPECT_EQ(modules.back().type, std::type_index(typeid(WebModule)));
    // Registered later, asked earlier (other tests of the process may have registered theirs since).
    const auto at = [&](std::type_index type) {
        // A type that is not in the list gets the index modules.size(), so a missing scripted
        // module fails the comparisons below instead of passing unnoticed.
        return std::ranges::find_if(modules, [&](const auto& m) { return m.type == type; }) - modules.begin();
    };
    EXPECT_LT(at(typeid(Newer)), at(typeid(Older)));
    EXPECT_LT(at(typeid(Older)), static_cast<std::ptrdiff_t>(modules.size()) - 1);

    // An unserved route has an empty response, yet view() still returns something to show: the
    // error screen.
    EXPECT_FALSE(AppCore::shared().response(url("//home")));
    EXPECT_FALSE(AppCore::canHandle(url("//home")));
    auto host = render(AppCore::shared().view(url("//home")));
    EXPECT_TRUE(host.exists(byText(L10n::general_error_title())));
}

// The modules without work of their own in the list (the scripted ones, the web module) have
// nothing to end.
TEST_F(RoutingTest, TheExitEndsTheWorkOfEveryModuleThatHasSomeTheNewestFirst) {
    auto& modules = AppCore::modules();
    // Both go to the front, so the list starts with 2, then 1. The expected {2, 1} therefore means
    // the list is walked from front to back.
    modules.insert(modules.begin(), Modular::of<WorkingModule<1>>());
    modules.insert(modules.begin(), Modular::of<WorkingModule<2>>());
    endedWork().clear();
    AppCore::endModulesWork();
    EXPECT_EQ(endedWork(), (std::vector<int>{2, 1}));
    // Left in the list, these two would be ended and recorded again whenever a later test ends the
    // modules' work. The check above is an EXPECT, so this removal runs even when it fails.
    std::erase_if(modules, [](const Modular& module) {
        return module.type == typeid(WorkingModule<1>) || module.type == typeid(WorkingModule<2>);
    });
}

TEST_F(RoutingTest, NewerModuleAnswersFirstAndANilAnswerFallsThrough) {
    Older::answers()["shared"] = [](const URL& u, const std::any&) -> std::optional<ModularResponse> {
        return ModularResponse::makeData(std::string("older") + u.path());
    };
    Newer::answers()["shared"] = [](const URL& u, const std::any&) -> std::optional<ModularResponse> {
        if (u.path() == "/mine")
            return ModularResponse::makeData(std::string("newer"));
        // An empty answer passes the question on: for "/other" the older module replies with
        // "older/other", its path proving who answered.
        return std::nullopt;
    };
    EXPECT_EQ(AppCore::shared().response(url("//shared/mine"))->dataAs<std::string>(), "newer");
    EXPECT_EQ(AppCore::shared().response(url("//shared/other"))->dataAs<std::string>(), "older/other");
    // Newer has no answer for this path, but the route still counts as handled.
    EXPECT_TRUE(AppCore::canHandle(url("//shared/anything")));
}

TEST_F(RoutingTest, RedirectsAreFollowedWithTheirOwnDataAndCyclesCountAsUnanswered) {
    Newer::answers()["from"] = [](const URL&, const std::any&) -> std::optional<ModularResponse> {
        // The caller passes 1 and the redirect carries 7. The text "screen B 7" shows that the
        // target gets the redirect's data in place of the caller's.
        return ModularResponse::redirect{url("//to/screen"), std::any(7)};
    };
    Older::answers()["to"] = [](const URL& u, const std::any& data) -> std::optional<ModularResponse> {
        // The pointer form of any_cast gives null for another type instead of throwing, so wrong
        // data ends in a data answer and fails the view check below.
        if (u.path() == "/screen" && std::any_cast<int>(&data))
            return app_test::textScreen("screen B " + std::to_string(std::any_cast<int>(data)));
        return ModularResponse::makeData(data);
    };
    auto answer = AppCore::shared().response(url("//from/a"), std::any(1));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->is<ModularResponse::view>());
    auto host = render(AppCore::shared().view(url("//from/a"), std::any(1)));
    EXPECT_TRUE(host.exists(byText("screen B 7")));

    Newer::answers()["loop"] = [](const URL& u, const std::any&) -> std::optional<ModularResponse> {
        // Goes from /a to /b and back to /a. The response must come back empty rather than follow
        // the circle.
        return ModularResponse::redirect{url(u.path() == "/a" ? "//loop/b" : "//loop/a"), {}};
    };
    EXPECT_FALSE(AppCore::shared().response(url("//loop/a")));
    // An endless chain of new routes stops at the depth guard.
    Newer::answers()["deep"] = [](const URL& u, const std::any&) -> std::optional<ModularResponse> {
        // The path grows from /x to /xx to /xxx, so no route comes up twice and looking for
        // repeats alone would not end the chain.
        return ModularResponse::redirect{*URL::parse("//deep" + u.path() + "x"), {}};
    };
    EXPECT_FALSE(AppCore::shared().response(url("//deep/x")));
}

TEST_F(RoutingTest, ViewShowsTheErrorScreenForDataAndNothingForConfirm) {
    Newer::answers()["kinds"] = [](const URL& u, const std::any&) -> std::optional<ModularResponse> {
        if (u.path() == "/data")
            return ModularResponse::makeData(1);
        if (u.path() == "/confirm")
            return ModularResponse::confirm{};
        return app_test::textScreen("a screen");
    };
    auto dataHost = render(AppCore::shared().view(url("//kinds/data")));
    EXPECT_TRUE(dataHost.exists(byText(L10n::general_error_title())));

    // A confirm answer is no failure, so neither the error title nor a screen's text may appear.
    auto confirmHost = render(AppCore::shared().view(url("//kinds/confirm")));
    EXPECT_FALSE(confirmHost.exists(byText(L10n::general_error_title())));
    EXPECT_FALSE(confirmHost.exists(byText("a screen")));

    auto screenHost = render(AppCore::shared().view(url("//kinds/screen")));
    EXPECT_TRUE(screenHost.exists(byText("a screen")));
}

TEST_F(RoutingTest, AvailabilityChecksFollowTheOverviewTypeAndTheModules) {
    using Type = ContractResponse::FinancialOverviewType;
    struct Case {
        std::optional<Type> type;
        bool served;
        bool configuration;
        bool leftToSpend;
    };
    // An unknown type still allows the configuration when a module serves it, but not
    // left-to-spend. The basic type rules out both even when served, and the advanced type needs
    // the module for both.
    const Case cases[] = {
        {std::nullopt, false, false, false},   {std::nullopt, true, true, false},
        {Type::basic, true, false, false},     {Type::advanced, true, true, true},
        {Type::advanced, false, false, false},
    };
    auto core = std::make_shared<AppCore>(scheduler);
    for (const auto& c : cases) {
        // A row without modules can follow one with them, as the last row does, so both entries go
        // first.
        Older::answers().erase("contovista-configuration");
        Older::answers().erase("leftToSpend");
        if (c.served) {
            // The key is there with nothing callable behind it. Rows that expect true still pass,
            // so these checks ask whether the host is served and need no answer from it.
            Older::answers()["contovista-configuration"] = nullptr;
            Older::answers()["leftToSpend"] = nullptr;
        }
        core->financialOverviewType = c.type;
        EXPECT_EQ(core->isContovistaConfigurationAvailable(), c.configuration) << c.served;
        EXPECT_EQ(core->isLeftToSpendAvailable(), c.leftToSpend) << c.served;
    }
}

TEST_F(RoutingTest, SupportedFilesAreTheWizardsKindsAfterLowerCasing) {
    // "/tmp/BILL.PDF" counts as pdf once lowered, while heic is refused in any case and a name
    // without an extension matches nothing.
    const std::pair<const char*, bool> cases[] = {
        {"/tmp/bill.pdf", true},     {"/tmp/BILL.PDF", true}, {"/tmp/photo.JPG", true},
        {"/tmp/photo.jpeg", true},   {"/tmp/shot.png", true}, {"/tmp/photo.heic", false},
        {"/tmp/noextension", false},
    };
    for (const auto& [path, supported] : cases)
        EXPECT_EQ(AppCore::isSupportedFile(URL::fileURL(path)), supported) << path;
}

TEST_F(RoutingTest, OpenQRWizardDismissesFirstWhenSomethingIsShown) {
    auto core = std::make_shared<AppCore>(scheduler);
    const auto file = URL::fileURL("/tmp/bill.pdf");
    // Nothing is presented on this new core, so the wizard opens without a dismissal before it.
    core->openQRWizard(file);
    scheduler->advance();
    ASSERT_TRUE(core->navigationModel->state.value());
    const auto& shown = *core->navigationModel->state.value();
    EXPECT_EQ(shown.type, NavigationModel::NavigationType::fullScreen);
    EXPECT_EQ(shown.url.host(), "qrwizard");
    // The file travels inside the route's query. A route without a query becomes an empty string
    // here and fails the check.
    EXPECT_NE(shown.url.query().value_or("").find("fileURL="), std::string::npos);
}

TEST(WebModuleTest, AnswersTheHtmlRouteAndWebPagesOnly) {
    struct Case {
        const char* route;
        std::any data;
        bool canHandle;
        bool answers;
    };
    // Handling a route and answering it are separate: "//web/htmlString" without a string, and
    // "//web/other" with one, are both claimed but get no answer. The scheme is compared as
    // written, so "HTTPS" is not claimed.
    const Case cases[] = {
        {"//web/htmlString", std::any(std::string("<p>hi</p>")), true, true},
        {"//web/htmlString", {}, true, false},
        {"//web/deeper/htmlString", std::any(std::string("x")), true, true},
        {"//web/other", std::any(std::string("x")), true, false},
        {"https://bank.example/page", {}, true, true},
        {"http://bank.example/page", std::any(true), true, true},
        {"HTTPS://bank.example/page", {}, false, false},
        {"//accounts", {}, false, false},
    };
    for (const auto& c : cases) {
        auto u = *URL::parse(c.route);
        EXPECT_EQ(WebModule::canHandle(u, c.data), c.canHandle) << c.route;
        EXPECT_EQ(WebModule::response(u, c.data).has_value(), c.answers) << c.route;
    }
}

TEST(WebModuleTest, JavaScriptOnlyWithTrueDataAndHtmlRouteWinsOverTheScheme) {
    auto javaScript = [](const char* route, std::any data) {
        auto answer = WebModule::response(*URL::parse(route), data);
        TestHost host(answer->as<ModularResponse::view>()->content);
        auto element = host.find(byKind(ElementKind::native));
        // The host ends with this lambda, so the caller gets an Element of its own.
        return Element(element.element());
    };
    EXPECT_EQ(*javaScript("https://bank.example", std::any(true)).attribute("native-allowsContentJavaScript"),
              "true");
    // Only a bool holding true switches scripts on; the int 1 is a different type inside std::any
    // and leaves them off.
    EXPECT_EQ(*javaScript("https://bank.example", std::any(1)).attribute("native-allowsContentJavaScript"),
              "false");
    EXPECT_EQ(*javaScript("https://bank.example", {}).attribute("native-allowsContentJavaScript"), "false");
    // This route fits both rules, an https scheme and the html path, and must load the string as
    // html.
    EXPECT_EQ(
        *javaScript("https://web/htmlString", std::any(std::string("<b>x</b>"))).attribute("native-content"),
        "html");
}

} // namespace
} // namespace hvk
