// The root view: the start-up route drawn around the whole stack, the blurred loading view over
// the tabs until the contract gives its overview type, the root navigation level's presentations,
// and the font and switch look the root hands down.
#include "VestrelSDK/ContentView.h"
#include "VestrelSDK/VestrelSceneDelegate.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Networking/tests/LoopbackServerConfig.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>

namespace hvk {
namespace {

/// Serves "//startup" (around its data, with a switch to show the root's look) and "//probe".
struct RootProbeModule {
    // The count runs on through all tests of the process, so a test compares it with an earlier
    // reading instead of a fixed number.
    static int& startupAnswers() {
        static int count = 0;
        return count;
    }
    // Stands in for the modules behind three hosts; another host gets no answer, and neither does
    // a URL without one.
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        const auto host = url.host().value_or("");
        if (host == "probe")
            return ModularResponse::makeView([] { return Text("probe screen"); });
        if (host == "authentication")
            return ModularResponse::makeView([] {
                return VStack({Text("login screen"),
                               NavigationLink(Text("next step"), [] { return AnyView(Text("pushed step")); })})
                    .accessibilityIdentifier("login_probe");
            });
        if (host != "startup")
            return std::nullopt;
        ++startupAnswers();
        // The pointer form of `any_cast` gives null for other data instead of throwing. The text
        // "no content" then shows up on screen, where a test can look for it.
        const auto* content = std::any_cast<AnyView>(&data);
        AnyView wrapped = content ? *content : AnyView(Text("no content"));
        return ModularResponse::makeView([wrapped] {
            return VStack({
                              Text("around the app").accessibilityIdentifier("startup_caption"),
                              Toggle("a switch", Binding<bool>::constant(true)).accessibilityIdentifier("root_switch"),
                              wrapped,
                          })
                .accessibilityIdentifier("startup_wrapper");
        });
    }
    // Has to name the same hosts as `response` answers.
    static bool canHandle(const URL& url, const std::any&) {
        const auto host = url.host().value_or("");
        return host == "probe" || host == "startup" || host == "authentication";
    }
};

// Works on the shared `AppCore`, container and main queue, so each test starts from a set state
// and must leave nothing behind for the next.
class ContentViewTest : public ::testing::Test {
protected:
    // Runs once for the suite. The font provider and server configuration are registered only when
    // absent, which keeps those already in the shared container.
    static void SetUpTestSuite() {
        auto& container = Container::shared();
        if (!container.optional<FontProvider>())
            registerFontProvider(container);
        // The end of a session empties the REST client's caches; nothing listens there.
        if (!container.optional<ServerConfig>())
            container.register_<ServerConfig>([] { return std::make_shared<LoopbackServerConfig>("https://127.0.0.1:9"); });
        AppCore::shared().register_<RootProbeModule>();
    }
    // Logged in but without an overview type: the state in which the tabs are shown under the
    // loading view.
    void SetUp() override {
        auto& core = AppCore::shared();
        core.financialOverviewType = std::nullopt;
        core.authenticationState = AuthState::loggedIn{true};
    }
    // The queue is run last, so that work set off by the resets above is done before the next test
    // starts.
    void TearDown() override {
        auto& core = AppCore::shared();
        core.authenticationState = AuthState{};
        core.financialOverviewType = std::nullopt;
        core.navigationModel->dismissAll();
        MainQueue::shared().runUntilIdle();
    }
    // The main queue goes first: work waiting there may change state that the host then has to
    // draw.
    static void pump(TestHost& host) {
        MainQueue::shared().runUntilIdle();
        host.runUntilIdle();
    }
};

// Follows the cover through absent, present and absent again while the start-up answer stays
// around the stack.
TEST_F(ContentViewTest, TheStartupRouteGetsTheWholeStackAndTheLoadingViewCoversTheTabsUntilTheOverviewTypeComes) {
    VestrelSceneDelegate delegate;
    const int answersBefore = RootProbeModule::startupAnswers();
    TestHost host(delegate.rootView());
    // Greater, not one more: the route may be asked for more than once while the view is built.
    EXPECT_GT(RootProbeModule::startupAnswers(), answersBefore);
    ASSERT_TRUE(host.exists(byIdentifier("startup_wrapper")));
    EXPECT_FALSE(host.exists(byText("no content"))) << "the stack is the route's data";
    EXPECT_TRUE(host.exists(byIdentifier("loading_view_blur")));
    EXPECT_FALSE(host.exists(byIdentifier("loading_view_solid")));
    // Inside the start-up answer, in front of the tabs.
    const auto inOrder = host.findAll(ElementQuery{"caption or loading view", [](const Element& e) {
                                                       return e.accessibilityIdentifier == "startup_caption" ||
                                                              e.accessibilityIdentifier == "loading_view_blur";
                                                   }});
    // Stops the test here if one is missing, since the next line reads the first element. The
    // caption coming first shows that the cover lies inside the start-up answer.
    ASSERT_EQ(inOrder.size(), 2u);
    EXPECT_EQ(inOrder[0].element().accessibilityIdentifier, "startup_caption");

    AppCore::shared().financialOverviewType = ContractResponse::FinancialOverviewType::advanced;
    pump(host);
    host.completeDismissals();
    EXPECT_FALSE(host.exists(byIdentifier("loading_view_blur")));
    EXPECT_TRUE(host.exists(byIdentifier("startup_wrapper")));

    AppCore::shared().financialOverviewType = std::nullopt;
    pump(host);
    EXPECT_TRUE(host.exists(byIdentifier("loading_view_blur"))) << "back whenever the type is absent again";
}

// Walks through the three login states: logged out, `loggedIn{false}` and `loggedIn{true}`. Only
// the last one lets the tabs and their cover appear.
TEST_F(ContentViewTest, UntilTheUserIsLoggedInTheLoginRouteStandsInPlaceOfTheTabsInsideTheStartupAnswer) {
    auto& core = AppCore::shared();
    core.authenticationState = AuthState{};
    VestrelSceneDelegate delegate;
    TestHost host(delegate.rootView());
    ASSERT_TRUE(host.exists(byIdentifier("startup_wrapper")));
    EXPECT_TRUE(host.exists(byIdentifier("login_probe")));
    EXPECT_FALSE(host.exists(byIdentifier("loading_view_blur"))) << "the tabs and their cover wait for the login";
    // The login probe holds a link but no navigation stack, so the push works only if the login
    // wrapper brings one.
    host.find(byText("next step")).interactiveAncestor().tap();
    pump(host);
    EXPECT_TRUE(host.exists(byText("pushed step"))) << "the login's steps push onto a stack of their own";
    host.goBack();
    pump(host);

    // Being `loggedIn` is not enough; the flag it carries must be true before the login route
    // gives way.
    core.authenticationState = AuthState::loggedIn{false};
    pump(host);
    EXPECT_TRUE(host.exists(byIdentifier("login_probe"))) << "the login flow is still under way";

    core.authenticationState = AuthState::loggedIn{true};
    pump(host);
    EXPECT_FALSE(host.exists(byIdentifier("login_probe")));
    EXPECT_TRUE(host.exists(byIdentifier("loading_view_blur")));
    EXPECT_TRUE(host.exists(byIdentifier("startup_wrapper")));
}

// Presents through the shared core's own `navigationModel`, the one that `rootView` puts in the
// environment, and so checks that the root listens to that model.
TEST_F(ContentViewTest, TheRootNavigationLevelPresentsAboveTheWholeRoot) {
    VestrelSceneDelegate delegate;
    TestHost host(delegate.rootView());
    EXPECT_TRUE(host.presented().empty());
    AppCore::shared().navigationModel->present(*URL::parse("//probe"), {},
                                               NavigationModel::NavigationType::fullScreen);
    pump(host);
    // Must hold before the element at index 0 is read.
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_EQ(host.presented()[0].kind, PresentedInfo::Kind::fullScreenCover);
    EXPECT_TRUE(host.exists(byText("probe screen")));
}

// The caption and the toggle set no font, tint or style themselves, so what is found on them was
// handed down from `rootView` through the start-up answer.
TEST_F(ContentViewTest, TheRootHandsDownItsFontAndTheTintedSwitchLook) {
    VestrelSceneDelegate delegate;
    TestHost host(delegate.rootView());
    EXPECT_EQ(host.find(byIdentifier("startup_caption")).font(), Typography::bodyMediumS());
    const auto& toggle = host.find(byIdentifier("root_switch")).element();
    EXPECT_EQ(toggle.tint, ColorAssets::standardMain500());
    EXPECT_EQ(toggle.attribute("toggleStyle"), nullptr) << "the switch style, not a checkbox or a button";
}

} // namespace
} // namespace hvk
