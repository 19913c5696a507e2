/*
 * Drives a core through push payloads, local notifications, opened URLs and the badge, and checks
 * which routes a scripted module is asked for and what ends up in the navigation state. The
 * module's answers sit in a static map keyed by host, so a test serves a host by adding an entry
 * and stops serving it by erasing that entry. Asking happens inside the handling call, while the
 * navigation state is read after the test scheduler has been advanced. That is why the tests check
 * the asked routes at once but step the scheduler before they look at what is shown.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "notifications/NotificationApplication.h"
#include "push/Pinpoint.h"
#include "ui/ViewHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using app_test::url;
// The navigation tests' module type: registering it here keeps the routing tests' modules the
// newest, whichever of these suites runs first.
using Served = app_test::ScriptedModule<3>;
// The hosts whose answers are erased around each test. A test that scripts another host has to add
// it here, or its answer stays in the static map for the tests that follow.
constexpr const char* servedHosts[] = {"accounts", "notifications", "payments", "qrwizard"};

// Nests the link two dictionaries deep, under AWSDataKey and then AWSPinpointKey. The link is a
// std::any so that a test can pass a number instead of text. The "aps" entry sits at the top
// level, which lets a test tell the whole payload from its inner parts.
NotificationPayload pushWithDeepLink(std::any deepLink) {
    NotificationPayload pinpoint{{"deeplink", std::move(deepLink)}};
    NotificationPayload data{{AWSPinpointKey, pinpoint}};
    return {{AWSDataKey, data}, {"aps", std::string("alert")}};
}

/// A core of its own on a test scheduler; "accounts" and "notifications" are served, and every
/// route asked for is written down with whether it came with data.
class DeepLinkTest : public ::testing::Test {
protected:
    // The core is built as a member before this runs, so the answers are scripted after it exists
    // and take effect only because they are looked up when a route is handled. "qrwizard" gets no
    // answer here; the tests that need it add it themselves.
    void SetUp() override {
        app_test::ensureFontProvider();
        Served::ensureRegistered();
        forgetServedHosts();
        auto record = [this](const URL& u, const std::any& data) -> std::optional<ModularResponse> {
            asked.push_back(u.absoluteString() + (data.has_value() ? " +data" : ""));
            // "//accounts/confirm" has the host "accounts" and the path "/confirm", so this branch
            // takes it; other routes get a screen showing their own URL.
            if (u.path() == "/confirm")
                return ModularResponse::confirm{};
            return app_test::textScreen(u.absoluteString());
        };
        Served::answers()["accounts"] = record;
        Served::answers()["notifications"] = record;
        Served::answers()["payments"] = record;
        setUiDebugSink([this](const std::string& message) { debugMessages.push_back(message); });
    }
    // The answers and the debug sink both hold lambdas that capture this fixture and are stored
    // outside it. They have to go before the fixture is destroyed, or a later call would reach a
    // dead object.
    void TearDown() override {
        forgetServedHosts();
        setUiDebugSink(nullptr);
    }
    static void forgetServedHosts() {
        for (const char* host : servedHosts)
            Served::answers().erase(host);
    }

    // Runs the work that is due on the scheduler before reading the state; nullopt means that
    // nothing is presented.
    std::optional<NavigationModel::State> presented() {
        scheduler->advance();
        return core->navigationModel->state.value();
    }

    // Has to be declared before the core, because members are initialised in declaration order and
    // the core's initialiser uses it.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(scheduler);
    std::vector<std::string> asked;
    std::vector<std::string> debugMessages;
};

TEST_F(DeepLinkTest, APushWithADeepLinkAsksWithoutDataThenPresentsWithThePayload) {
    auto payload = pushWithDeepLink(std::string("//accounts/detail"));
    EXPECT_TRUE(core->hasDeepLink(payload));
    core->handlePushNotification(payload);
    // One entry after both calls shows that hasDeepLink() decides without asking the module, and
    // no " +data" shows that the handler asked with an empty std::any.
    EXPECT_EQ(asked, (std::vector<std::string>{"//accounts/detail"}));
    auto shown = presented();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->url.absoluteString(), "//accounts/detail");
    EXPECT_EQ(shown->type, NavigationModel::NavigationType::fullScreen);
    // The pointer form of any_cast gives null on another type instead of throwing, so a wrong type
    // fails the assertion below.
    auto* data = std::any_cast<NotificationPayload>(&shown->data);
    ASSERT_NE(data, nullptr);
    // "aps" exists only at the top level, so finding it proves that the full payload travels with
    // the route, not just the inner dictionary.
    EXPECT_EQ(data->count("aps"), 1u);
}

TEST_F(DeepLinkTest, AConfirmedDeepLinkPresentsNothing) {
    core->handlePushNotification(pushWithDeepLink(std::string("//accounts/confirm")));
    EXPECT_EQ(asked, (std::vector<std::string>{"//accounts/confirm"}));
    // The module was asked and answered with a confirm, so the route counts as handled and the
    // state stays empty even after the scheduler has run.
    EXPECT_FALSE(presented());
}

TEST_F(DeepLinkTest, PayloadsWithoutAnAcceptableDeepLinkGoToTheNotificationRoute) {
    // These two break the nesting at different depths: text where the first dictionary belongs,
    // then a number where the second one belongs.
    NotificationPayload textAtLevelOne{{AWSDataKey, std::string("not a dictionary")}};
    NotificationPayload textAtLevelTwo{{AWSDataKey, NotificationPayload{{AWSPinpointKey, 5}}}};
    // 11 characters of prefix plus 2100 make 2111. The host is served and the text is plain ASCII,
    // so the length is what gets this link refused.
    const std::string oversized = "//accounts/" + std::string(2100, 'a');
    struct Case {
        const char* what;
        NotificationPayload payload;
    };
    // The web address and the app scheme both mention "accounts", which is served, yet a push link
    // is accepted only in the "//host/path" form. In the UTF-8 case the byte C3 opens a two-byte
    // sequence and 28 cannot continue one, so the text is malformed.
    const Case cases[] = {
        {"empty deep link", pushWithDeepLink(std::string(""))},
        {"level one a text", textAtLevelOne},
        {"level two a number", textAtLevelTwo},
        {"deep link a number", pushWithDeepLink(42)},
        {"no payload at all", {}},
        {"a web address", pushWithDeepLink(std::string("https://evil.example/accounts"))},
        {"an app scheme", pushWithDeepLink(std::string("hvk://accounts/detail"))},
        {"no host", pushWithDeepLink(std::string("/accounts/detail"))},
        {"a host no module serves", pushWithDeepLink(std::string("//unknown/route"))},
        {"oversized", pushWithDeepLink(oversized)},
        {"not UTF-8", pushWithDeepLink(std::string("//accounts/\xC3\x28"))},
        {"remote file for the wizard",
         pushWithDeepLink(std::string("//qrwizard?fileURL=https://evil.example/x.pdf"))},
    };
    for (const auto& c : cases) {
        // Without this the list would grow from case to case and the comparison with a single
        // route would fail from the second one on.
        asked.clear();
        EXPECT_FALSE(core->hasDeepLink(c.payload)) << c.what;
        core->handlePushNotification(c.payload);
        EXPECT_EQ(asked, (std::vector<std::string>{"//notifications/push +data"})) << c.what;
    }
    // The module answers the notification route with a screen, yet the navigation state stays
    // empty: the fallback hands the payload over and presents nothing. The state is not reset
    // between cases, so one look at the end covers them.
    EXPECT_FALSE(presented());
    EXPECT_FALSE(debugMessages.empty());
}

TEST_F(DeepLinkTest, TheWizardLinkIsAcceptedOnlyWithALocalFile) {
    // A null answer still marks the host as served, unlike an erased entry. With the host served
    // for both links, the scheme of fileURL alone decides between them.
    Served::answers()["qrwizard"] = nullptr;
    EXPECT_TRUE(core->hasDeepLink(pushWithDeepLink(std::string("//qrwizard?fileURL=file:///tmp/bill.pdf"))));
    EXPECT_FALSE(
        core->hasDeepLink(pushWithDeepLink(std::string("//qrwizard?fileURL=http://x.example/bill.pdf"))));
}

TEST_F(DeepLinkTest, APushWithoutDeepLinkIsIgnoredWhenNoModuleServesTheNotificationRoute) {
    // The empty link leads to the fallback route, and with its host no longer served the push is
    // dropped without asking any route.
    Served::answers().erase("notifications");
    core->handlePushNotification(pushWithDeepLink(std::string("")));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(presented());
}

TEST_F(DeepLinkTest, OnlyTheBooleanTrueOfALocalNotificationOpensTheAccounts) {
    struct Case {
        const char* what;
        NotificationPayload payload;
        const char* route;
    };
    // The flag has to hold a bool that is true. The text "true" and the int 1 are other types
    // inside std::any, so they count the same as false or an absent key and lead to
    // "//payments/cancelled".
    const Case cases[] = {
        {"executed", {{"isExecutionCompleted", true}, {"type", std::string("InstantPayment")}}, "//accounts"},
        {"not executed", {{"isExecutionCompleted", false}}, "//payments/cancelled"},
        {"absent", {{"type", std::string("InstantPayment")}}, "//payments/cancelled"},
        {"a text", {{"isExecutionCompleted", std::string("true")}}, "//payments/cancelled"},
        {"a number", {{"isExecutionCompleted", 1}}, "//payments/cancelled"},
    };
    for (const auto& c : cases) {
        // A new core for each case starts with an empty state, so a route left by the case before
        // cannot satisfy the checks. The fixture's scheduler is shared and still drives it.
        auto fresh = std::make_shared<AppCore>(scheduler);
        fresh->handleLocalNotification(c.payload);
        scheduler->advance();
        auto shown = fresh->navigationModel->state.value();
        ASSERT_TRUE(shown) << c.what;
        EXPECT_EQ(shown->url.absoluteString(), c.route) << c.what;
        EXPECT_EQ(shown->type, NavigationModel::NavigationType::fullScreen) << c.what;
        EXPECT_FALSE(shown->data.has_value()) << c.what;
    }
}

TEST_F(DeepLinkTest, TheBadgeFollowsTheCountAndZeroRemovesIt) {
    auto& application = *NotificationApplication::shared();
    // The application object is shared by the whole process, so the count found here is put back
    // at the end.
    const int before = application.applicationIconBadgeNumber();
    core->setApplicationBadge(3);
    EXPECT_EQ(application.applicationIconBadgeNumber(), 3);
    core->setApplicationBadge(0);
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    application.setApplicationIconBadgeNumber(before);
}

TEST_F(DeepLinkTest, OpenedLocalFilesGoToTheWizardOnlyWhenItIsServed) {
    struct Case {
        const char* url;
        bool wizardServed;
        const char* presentedHost;
    };
    // An empty presentedHost means the URL is expected unchanged. The upper-case "PDF" shows that
    // the extension is compared without regard to case; "heic" is not a type the wizard takes, so
    // that file keeps its own URL even while the wizard is served.
    const Case cases[] = {
        {"file:///tmp/BILL.PDF", true, "qrwizard"},
        {"file:///tmp/photo.jpg", true, "qrwizard"},
        {"file:///tmp/BILL.PDF", false, ""},
        {"file:///tmp/photo.heic", true, ""},
        {"https://bank.example/x.png", true, "bank.example"},
        {"//accounts/detail", true, "accounts"},
    };
    for (const auto& c : cases) {
        // The previous case may have left the wizard served, so it is removed before each case
        // decides again.
        Served::answers().erase("qrwizard");
        if (c.wizardServed)
            Served::answers()["qrwizard"] = nullptr;
        auto fresh = std::make_shared<AppCore>(scheduler);
        // An opened file waits until the login is complete, so the state is set before the URL is
        // handed in.
        fresh->authenticationState = AuthState::loggedIn{true};
        fresh->handleOpenURL(url(c.url));
        scheduler->advance();
        auto shown = fresh->navigationModel->state.value();
        ASSERT_TRUE(shown) << c.url;
        EXPECT_EQ(shown->type, NavigationModel::NavigationType::fullScreen) << c.url;
        if (*c.presentedHost)
            EXPECT_EQ(shown->url.host().value_or(""), c.presentedHost) << c.url;
        else
            EXPECT_EQ(shown->url.absoluteString(), c.url) << c.url; // the file itself, as a route
    }
}

TEST_F(DeepLinkTest, AFileOpenedBeforeTheLoginWaitsForIt) {
    Served::answers()["qrwizard"] = nullptr;
    auto fresh = std::make_shared<AppCore>(scheduler);
    fresh->handleOpenURL(url("file:///tmp/first.pdf"));
    // Only one waiting file is kept: this call replaces first.pdf, and the check for "bill.pdf"
    // after the login relies on it.
    fresh->handleOpenURL(url("file:///tmp/bill.pdf"));
    scheduler->advance();
    EXPECT_FALSE(fresh->navigationModel->state.value()) << "nothing is shown before the login";

    // The login flow still on screen is no login yet.
    fresh->authenticationState = AuthState::loggedIn{false};
    scheduler->advance();
    EXPECT_FALSE(fresh->navigationModel->state.value());

    fresh->authenticationState = AuthState::loggedIn{true};
    scheduler->advance();
    auto shown = fresh->navigationModel->state.value();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->url.host().value_or(""), "qrwizard");
    EXPECT_NE(shown->url.absoluteString().find("bill.pdf"), std::string::npos) << "the last file opened";

    // Once opened it is gone: the next login state opens nothing again.
    fresh->navigationModel->state = std::nullopt;
    fresh->authenticationState = AuthState::loggedIn{false};
    fresh->authenticationState = AuthState::loggedIn{true};
    scheduler->advance();
    EXPECT_FALSE(fresh->navigationModel->state.value());
    Served::answers().erase("qrwizard");
}

TEST_F(DeepLinkTest, NoURLAnOversizedOneOrTheWizardWithARemoteFileOpensNothing) {
    Served::answers()["qrwizard"] = nullptr;
    core->handleOpenURL(std::nullopt);
    core->handleOpenURL(url(("//accounts/" + std::string(3000, 'a')).c_str()));
    core->handleOpenURL(url("//qrwizard?fileURL=https://evil.example/x.pdf"));
    // The same wizard link in the app's own scheme: the rule about remote files holds for both
    // spellings.
    core->handleOpenURL(url("hvk://qrwizard?fileURL=https://evil.example/x.pdf"));
    EXPECT_FALSE(presented());
    // Four calls leave exactly three messages, so this count breaks when a refusal starts or stops
    // being reported.
    EXPECT_EQ(debugMessages.size(), 3u);
    // The same core and host with a local file do present, which ties the refusals above to the
    // URLs. No login state is set in this test, so a wizard route does not wait for one as a bare
    // file does.
    core->handleOpenURL(url("//qrwizard?fileURL=file:///tmp/bill.pdf"));
    EXPECT_TRUE(presented());
}

} // namespace
} // namespace hvk
