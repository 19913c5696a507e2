/*
 * Checks how a screen reacts to failures and to a lost network: how errors are classified, which
 * error page replaces the screen, what the page's buttons do, and when an alert is shown instead.
 * Tests put an error into a slot shared with the modifier's binding, render the screen through
 * placed(), tap, and read back the slot, the dismissal count and the dialled URLs. A TestScheduler
 * takes the place of the main queue, so queued work such as a network status arrives only once a
 * test advances it.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/NetworkReachabilityEnvironment.h"
#include "VestrelCore/UI/ErrorAlert.h"
#include "VestrelCore/UI/ErrorClassification.h"
#include "VestrelCore/UI/ErrorModifiers.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "net/URLError.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace hvk {
namespace {

// Only the code is set, since it alone separates the URL failures in these tests.
Error urlFailure(URLError::Code code) {
    URLError error;
    error.code = code;
    return Error(error);
}

// Title and detail stay empty unless given, which lets the alert test reach the fallback texts.
Error backendFailure(std::int64_t status, std::optional<std::string> title = std::nullopt,
                     std::optional<std::string> detail = std::nullopt) {
    APIError error;
    error.status = status;
    error.title = std::move(title);
    error.detail = std::move(detail);
    return Error(error);
}

/// The screen's error as a binding the test can read; the host renders again after a tap that
/// changed it only when asked to, as the error lives in a plain variable.
struct ErrorSlot {
    // Two levels of "nothing": the pointer is set from the start, while the optional inside it
    // says whether there is an error.
    std::shared_ptr<std::optional<Error>> value = std::make_shared<std::optional<Error>>();
    Binding<std::optional<Error>> binding() const {
        // The closures hold the shared pointer and not the slot itself, so a binding stays valid
        // and keeps reading the same value wherever it is copied.
        auto v = value;
        return Binding<std::optional<Error>>([v] { return *v; }, [v](std::optional<Error> e) { *v = std::move(e); });
    }
};

class ErrorPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The container is shared by the whole process, so a provider left by an earlier test is
        // kept and not registered twice.
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
        // Records the URL, so no call is started. The closure captures the fixture, which is why
        // TearDown has to remove it before the fixture is destroyed.
        CallCenter::setURLOpener([this](const URL& url) { dialled.push_back(url.absoluteString()); });
    }
    void TearDown() override {
        CallCenter::setURLOpener(nullptr);
        main->run(); // a delivery still pending holds its monitor
    }

    /// Shown at the root of `level`, with a dismiss action that counts.
    AnyView placed(const AnyView& view, ModalContext context = ModalContext::root,
                   std::shared_ptr<NavigationModel> navigation = nullptr) {
        // Supplies what the pages read from their environment. A navigation model passed in takes
        // the place of the fixture's level, which is how a test puts a screen inside a
        // presentation.
        return modalContext(view, context)
            .environment<DismissKey>(DismissAction([this] { ++dismissed; }))
            .environment<MainQueueSchedulerKey>(main)
            .environmentObject(navigation ? navigation : level)
            .environmentObject(appCore); // the root screen's bar items read it
    }

    // Must stay declared before level and appCore: members are initialised in order of
    // declaration, and both are built with this scheduler.
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> level = std::make_shared<NavigationModel>(main);
    std::shared_ptr<AppCore> appCore = std::make_shared<AppCore>(main);
    ErrorSlot error;
    std::vector<std::string> dialled;
    int dismissed = 0;
};

TEST_F(ErrorPagesTest, FailuresAreClassifiedByTypeStatusAndCode) {
    struct Case {
        const char* name;
        Error error;
        bool unauthorized, serverError, notFound, offline;
    };
    // Matching is exact: 500 counts as a server error but 503 does not, and of the URL failures
    // only notConnectedToInternet counts as offline. A time-out or a lost connection matches none
    // of the four checks.
    const Case cases[] = {
        {"401", backendFailure(401), true, false, false, false},
        {"500", backendFailure(500), false, true, false, false},
        {"503 is no server error", backendFailure(503), false, false, false, false},
        {"404", backendFailure(404), false, false, true, false},
        {"not connected", urlFailure(URLError::Code::notConnectedToInternet), false, false, false, true},
        {"timed out", urlFailure(URLError::Code::timedOut), false, false, false, false},
        {"connection lost", urlFailure(URLError::Code::networkConnectionLost), false, false, false, false},
        {"host not found", urlFailure(URLError::Code::cannotFindHost), false, false, false, false},
        {"other type", Error(std::runtime_error("x")), false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isUnauthorized(c.error), c.unauthorized) << c.name;
        EXPECT_EQ(isInternalServerError(c.error), c.serverError) << c.name;
        EXPECT_EQ(isNotFound(c.error), c.notFound) << c.name;
        EXPECT_EQ(isNotConnectedToInternet(c.error), c.offline) << c.name;
    }
}

TEST_F(ErrorPagesTest, TheMultiPurposeModifierPicksThePageByTheFirstRuleThatApplies) {
    // The same action serves each page, because this test looks only at which page appears.
    const ErrorModifierAction back{ErrorModifierAction::defaultBack{}};
    struct Case {
        const char* name;
        std::optional<Error> error;
        bool offline, server, general, custom;
        const char* shown; // an identifier, or "screen"
    };
    // A 401 leaves the screen in place even with every flag set. Otherwise an error goes to its
    // own page if that flag is on, and falls through if not: a 500 with server handling off lands
    // on the general page, while a 503 with general handling off reaches the custom view. With
    // nothing left to take it, the screen stays.
    const Case cases[] = {
        {"no error", std::nullopt, true, true, true, true, "screen"},
        {"401 with every flag", backendFailure(401), true, true, true, true, "screen"},
        {"offline", urlFailure(URLError::Code::notConnectedToInternet), true, true, true, false, "offline_error_page"},
        {"offline not handled", urlFailure(URLError::Code::notConnectedToInternet), false, true, true, false,
         "general_error_page"},
        {"time-out is no offline error", urlFailure(URLError::Code::timedOut), true, true, true, false,
         "general_error_page"},
        {"time-out to the custom view", urlFailure(URLError::Code::timedOut), true, true, false, true, "custom"},
        {"time-out, nothing enabled", urlFailure(URLError::Code::timedOut), true, true, false, false, "screen"},
        {"500", backendFailure(500), true, true, true, false, "internal_server_error_page"},
        {"500 not handled", backendFailure(500), true, false, true, false, "general_error_page"},
        {"503", backendFailure(503), true, true, false, true, "custom"},
    };
    for (const auto& c : cases) {
        *error.value = c.error;
        // Filled by position: the binding, then a flag and its action for offline, server and
        // general errors in turn, and last the custom view, which stays empty unless the case asks
        // for one.
        MultiPurposeErrorModifier modifier{error.binding(), c.offline, back, c.server, back, c.general, back,
                                           std::nullopt};
        if (c.custom)
            modifier.customView = Text("custom view").accessibilityIdentifier("custom");
        TestHost host(placed(Text("screen").accessibilityIdentifier("screen").modifier(modifier)));
        EXPECT_TRUE(host.exists(byIdentifier(c.shown))) << c.name;
        // A page has to replace the screen, not lie on top of it.
        if (std::string(c.shown) != "screen")
            EXPECT_FALSE(host.exists(byIdentifier("screen"))) << c.name;
    }
}

TEST_F(ErrorPagesTest, TheCustomViewFormHandlesNoGeneralErrors) {
    *error.value = backendFailure(500);
    const ErrorModifierAction back{ErrorModifierAction::defaultBack{}};
    // This form takes no flag for general errors. With its second flag off, the 500 has no page of
    // its own and ends at the custom view.
    TestHost host(placed(multiPurposeErrorWithCustomView(Text("screen"), error.binding(), true, back, false, back,
                                                         Text("custom view"))));
    EXPECT_TRUE(host.exists(byText("custom view")));
    EXPECT_FALSE(host.exists(byText("screen")));
}

TEST_F(ErrorPagesTest, EveryButtonClearsTheErrorBeforeItsEffect) {
    std::vector<std::string> events;
    auto recording = [&](const char* what) {
        // Looks at the slot when the action runs, not when it is made, so the recorded text tells
        // whether the error was already gone. The pointer to the name can be kept because the
        // callers pass string literals.
        return [&events, what, value = error.value] {
            events.push_back(std::string(what) + (value->has_value() ? " with error" : " after clearing"));
        };
    };
    struct Case {
        ErrorModifierAction action;
        std::string text;
        std::vector<std::string> events;
        int dismissals;
    };
    // A custom action replaces the dismissal, and a null one does too: customBack{nullptr} clears
    // the error, records nothing and dismisses nothing. The two default actions run no callback
    // and dismiss once.
    const Case cases[] = {
        {{ErrorModifierAction::retry{recording("retry")}}, L10n::offline_error_retry_button_text(),
         {"retry after clearing"}, 0},
        {{ErrorModifierAction::customClose{recording("close")}}, L10n::generic_close_voice(),
         {"close after clearing"}, 0},
        {{ErrorModifierAction::customBack{recording("back")}}, L10n::generic_back(), {"back after clearing"}, 0},
        {{ErrorModifierAction::customBack{nullptr}}, L10n::generic_back(), {}, 0},
        {{ErrorModifierAction::defaultClose{}}, L10n::generic_close_voice(), {}, 1},
        {{ErrorModifierAction::defaultBack{}}, L10n::generic_back(), {}, 1},
    };
    for (const auto& c : cases) {
        // Both records are compared as a whole below, so what the previous case left has to go
        // first.
        events.clear();
        dismissed = 0;
        *error.value = backendFailure(418);
        TestHost host(placed(generalError(Text("screen"), error.binding(), c.action)));
        // The lookup finds the label, and the tap has to go to the interactive element around it.
        host.find(byText(c.text)).interactiveAncestor().tap();
        EXPECT_FALSE(error.value->has_value()) << c.text;
        EXPECT_EQ(events, c.events) << c.text;
        EXPECT_EQ(dismissed, c.dismissals) << c.text;
        host.viewHost().render();
        EXPECT_TRUE(host.exists(byText("screen"))) << c.text;
    }
}

TEST_F(ErrorPagesTest, TheGeneralPageAsksToRetryOrToGoBack) {
    struct Case {
        ErrorModifierAction action;
        std::string body;
        bool barHidden;
    };
    // Only the retry action changes the wording and keeps the bar. Going back and closing share
    // one message, and a null callback is enough to bring up the page.
    const Case cases[] = {
        {{ErrorModifierAction::retry{[] {}}}, L10n::generic_technical_error_message(), false},
        {{ErrorModifierAction::defaultBack{}}, L10n::generic_error_go_back_and_retry_message(), true},
        {{ErrorModifierAction::customClose{nullptr}}, L10n::generic_error_go_back_and_retry_message(), true},
    };
    for (const auto& c : cases) {
        *error.value = Error(std::runtime_error("x"));
        // The stack is there to provide a navigation bar whose state can be checked.
        TestHost host(
            placed(NavigationStack(generalError(Text("screen"), error.binding(), c.action).navigationTitle("Screen"))));
        EXPECT_TRUE(host.exists(byText(L10n::general_error_title())));
        EXPECT_TRUE(host.exists(byText(c.body)));
        // Only the retry page keeps the navigation bar; the others hide it while they show.
        auto bar = host.find(byKind(ElementKind::navigationBar)).element();
        // The attribute's presence alone means hidden; its value is not looked at.
        EXPECT_EQ(bar.attribute("barHidden") != nullptr, c.barHidden) << c.body;
    }
}

TEST_F(ErrorPagesTest, TheServerErrorPageOffersTheHotline) {
    *error.value = backendFailure(500);
    TestHost host(placed(internalServerError(Text("screen"), error.binding(),
                                             ErrorModifierAction{ErrorModifierAction::defaultBack{}})));
    EXPECT_TRUE(host.exists(byText(L10n::general_error_caption())));
    host.find(byText(L10n::generic_call_hotline())).interactiveAncestor().tap();
    // Stops the test here if nothing was dialled, as the next line reads the first entry.
    ASSERT_EQ(dialled.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(dialled[0].rfind("tel://", 0), 0u);
    EXPECT_TRUE(error.value->has_value()); // dialling leaves the page
    *error.value = backendFailure(503);
    // A new host is needed because a change to the slot does not render the first one again. With
    // 503 this modifier leaves the screen alone.
    TestHost other(placed(internalServerError(Text("screen"), error.binding(),
                                              ErrorModifierAction{ErrorModifierAction::defaultBack{}})));
    EXPECT_TRUE(other.exists(byText("screen")));
}

// --- network fallback ---

class NetworkFallbackPagesTest : public ErrorPagesTest {
protected:
    // Puts the reachability monitor around the placed screen. Its publisher reports on the test
    // scheduler, so a change to the network stays unseen until deliver() runs.
    AnyView monitored(std::function<void()> reload, ModalContext context = ModalContext::root) {
        return networkReachability(placed(networkFallback(Text("screen"), std::move(reload)), context),
                                   std::make_shared<ReachabilityPublisher>(network, main));
    }
    void deliver(TestHost& host) {
        // The order matters: advancing hands over the queued status, and only then is there
        // something for the host to render.
        main->advance();
        host.runUntilIdle();
    }
    std::shared_ptr<SimulatedNetwork> network = std::make_shared<SimulatedNetwork>();
};

TEST_F(NetworkFallbackPagesTest, LosingTheNetworkShowsThePageAndItsReturnReloads) {
    int reloads = 0;
    TestHost host(monitored([&] { ++reloads; }));
    // Hands over the first status, which is connected, so the test starts from the plain screen.
    deliver(host);
    EXPECT_TRUE(host.exists(byText("screen")));
    network->setConnected(false);
    deliver(host);
    EXPECT_TRUE(host.exists(byIdentifier("network_fallback_no_network")));
    EXPECT_FALSE(host.exists(byText("screen")));
    // Losing the network must not reload by itself; the reload belongs to its return.
    EXPECT_EQ(reloads, 0);
    network->setConnected(true, NWInterfaceType::cellular);
    deliver(host);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(host.exists(byText("screen")));
}

TEST_F(NetworkFallbackPagesTest, RetryWhileOfflineReloadsAndShowsTheScreenUntilTheNextStatus) {
    int reloads = 0;
    // Set before the screen is built, so the very first status is already offline.
    network->setConnected(false);
    TestHost host(monitored([&] { ++reloads; }));
    deliver(host);
    host.find(byText(L10n::offline_error_retry_button_text())).interactiveAncestor().tap();
    EXPECT_EQ(reloads, 1);
    // The network is still off here: the retry hides the page by itself, without waiting for a new
    // status.
    EXPECT_TRUE(host.exists(byText("screen")));
    network->setConnected(false); // a new reading while still offline
    deliver(host);
    EXPECT_TRUE(host.exists(byIdentifier("network_fallback_no_network")));
}

TEST_F(NetworkFallbackPagesTest, TheNoNetworkPageHasTheStandardToolbarOnlyOutsideAPresentation) {
    network->setConnected(false);
    // A null reload is enough, since there is neither a retry nor a return of the network in this
    // test.
    TestHost modal(monitored(nullptr, ModalContext::modal));
    deliver(modal);
    EXPECT_TRUE(modal.exists(byIdentifier("network_fallback_no_network")));
    EXPECT_FALSE(modal.exists(byText(L10n::generic_cancel())));
}

TEST_F(NetworkFallbackPagesTest, WithoutAMonitorNoPageAppears) {
    // Without a monitor no status ever arrives, and an unknown status must count as online;
    // otherwise the page would block a screen that may well work.
    network->setMonitorsAvailable(false);
    TestHost host(monitored(nullptr));
    deliver(host);
    EXPECT_TRUE(host.exists(byText("screen")));
}

TEST_F(NetworkFallbackPagesTest, TheOfflineCloseRebuildsTheRootOrClosesThePresentation) {
    const auto rootID = level->rootViewID.value();
    *error.value = urlFailure(URLError::Code::notConnectedToInternet);
    {
        // This form is driven by the error binding and not by the monitor. At the root there is
        // nothing to close, so the button clears the error and gives the level a new root view ID.
        TestHost host(placed(networkFallback(Text("screen"), error.binding(), false, false, true, nullptr, nullptr)));
        host.find(byText(L10n::generic_close_voice())).interactiveAncestor().tap();
        EXPECT_FALSE(error.value->has_value());
        EXPECT_NE(level->rootViewID.value(), rootID);
    }
    // The second half plays a sheet by hand: the presented model is a child of level, and level's
    // state names it as what is being shown.
    auto presented = std::make_shared<NavigationModel>(level);
    level->state = NavigationModel::State{NavigationModel::NavigationType::sheet, *URL::parse("//x"), {}, presented};
    *error.value = urlFailure(URLError::Code::notConnectedToInternet);
    TestHost host(placed(networkFallback(Text("screen"), error.binding(), false, false, true, nullptr, nullptr),
                         ModalContext::modal, presented));
    // Read again because the first half has already changed the ID.
    const auto before = level->rootViewID.value();
    host.find(byText(L10n::generic_close_voice())).interactiveAncestor().tap();
    // The presentation's state is checked only after the queued work has run.
    main->advance();
    EXPECT_FALSE(level->state.value().has_value());
    // Closing a presentation must leave the root below as it is, with the same ID.
    EXPECT_EQ(level->rootViewID.value(), before);
}

TEST_F(NetworkFallbackPagesTest, PullToRefreshRunsTheReloadOneHopLater) {
    int reloads = 0;
    TestHost host(placed(refreshableOnSupportedOS(List({Text("row")}), [&] { ++reloads; })));
    host.find(byKind(ElementKind::list)).refresh();
    // The refresh only queues the reload, so the count is still 0 until the scheduler advances.
    EXPECT_EQ(reloads, 0);
    main->advance();
    EXPECT_EQ(reloads, 1);
}

// --- error alert ---

TEST_F(ErrorPagesTest, OnlyFailuresWithoutAnHttpErrorStatusBecomeAnAlert) {
    struct Case {
        const char* name;
        std::optional<Error> error;
        std::optional<std::string> title, message; // none: no alert
    };
    const Error plain(std::runtime_error("disk full"));
    // Statuses from 400 to 599 raise no alert, and 399 and 600 pin down both ends of that range. A
    // missing title becomes "Error" and a missing detail becomes the error's description: 600 with
    // only a title shows "Odd" above its description.
    const Case cases[] = {
        {"no error", std::nullopt, std::nullopt, std::nullopt},
        {"404", backendFailure(404, "T", "D"), std::nullopt, std::nullopt},
        {"500", backendFailure(500), std::nullopt, std::nullopt},
        {"599", backendFailure(599), std::nullopt, std::nullopt},
        {"399 with texts", backendFailure(399, "Title", "Detail"), "Title", "Detail"},
        {"600", backendFailure(600, "Odd"), "Odd", backendFailure(600, "Odd").description()},
        {"200 without texts", backendFailure(200), "Error", backendFailure(200).description()},
        {"not a back-end error", plain, "Error", plain.description()},
    };
    for (const auto& c : cases) {
        *error.value = c.error;
        // Rendered without placed(), as the alert needs nothing from that environment.
        TestHost host(errorAlert(Text("screen"), error.binding()));
        EXPECT_TRUE(host.exists(byText("screen"))) << c.name;
        auto shown = host.presented();
        if (!c.title) {
            EXPECT_TRUE(shown.empty()) << c.name;
            EXPECT_EQ(error.value->has_value(), c.error.has_value()) << c.name; // left for the screen
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << c.name;
        auto alert = host.find(byKind(ElementKind::alert));
        EXPECT_EQ(alert.element().text, *c.title) << c.name;
        EXPECT_EQ(alert.element().extras().value, *c.message) << c.name;
        // Dismissing has to empty the slot through the binding, or the same error would still be
        // set for the next rendering.
        host.dismissTop();
        EXPECT_FALSE(error.value->has_value()) << c.name;
    }
}

} // namespace
} // namespace hvk
