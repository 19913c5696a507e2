// The finance manager's row in the app settings: shown only for a configuration with a usable
// settings target, with the configuration's title and icon, following later answers, and
// leading to the view of its target.
#include "VestrelContovista/Settings/ContovistaSettingsView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/ContovistaImageView.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/MainQueue.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace hvk {
namespace {

/// "//contovista-configuration" answering from a subject the test drives; counts the loads.
struct SettingsConfigurationRoute {
    // One slot for the whole process, since the route's functions are static and a test has no
    // route object to ask. It holds null until a load fills it.
    static std::shared_ptr<PassthroughSubject<ContovistaConfigurationResponse, Error>>& subject() {
        static std::shared_ptr<PassthroughSubject<ContovistaConfigurationResponse, Error>> made;
        return made;
    }
    static int& loads() {
        static int count = 0;
        return count;
    }
    // A foreign address is turned away before the counter moves, so `loads()` counts just the
    // requests this route served.
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        ++loads();
        // Each load puts a fresh subject in the slot, so `answer` reaches the latest load. A
        // subject that has completed delivers nothing more, so it could not serve a second host.
        subject() = std::make_shared<PassthroughSubject<ContovistaConfigurationResponse, Error>>();
        return ModularResponse::makeData(AnyPublisher<ContovistaConfigurationResponse, Error>(*subject()));
    }
    // The host alone decides; "//contovista-configuration" has no scheme, and its name stands in
    // the host part. Path, query and data are not looked at.
    static bool canHandle(const URL& url, const std::any&) {
        return url.host() == "contovista-configuration";
    }
};

/// The settings pages of the finance manager: a text naming the route.
struct SettingsPagesRoute {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        // The address is copied into the closure because the view may be built after `url` has
        // gone. The text repeats the whole address, so a test can tell "?page=1" from "?page=2".
        return ModularResponse::makeView(
            [address = url.absoluteString()] { return Text("page " + address); });
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "finance-manager"; }
};

// Ties a module's registration to the lifetime of a fixture member. The module list belongs to the
// shared AppCore and outlives a test, so the destructor takes out the entries of this type;
// otherwise the route would go on answering in later tests.
template <class M> struct SettingsScopedModule {
    SettingsScopedModule() { AppCore::shared().register_<M>(); }
    ~SettingsScopedModule() {
        std::erase_if(AppCore::modules(), [](const Modular& m) { return m.type == typeid(M); });
    }
};

// The other parts of the configuration keep their defaults. `std::nullopt` stands for an answer
// that did arrive but has no settings entry, which differs from no answer yet.
ContovistaConfigurationResponse settingsConfiguration(std::optional<ContovistaConfigurationModule> settings) {
    ContovistaConfigurationResponse configuration;
    configuration.settings = std::move(settings);
    return configuration;
}

class ContovistaSettingsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useDesignFonts();
        loadingtest::ensureServerConfig();
        // Both values must be read before they are overwritten below, or TearDown would restore
        // the test's own settings.
        previousAuthState = AppCore::shared().authenticationState.value();
        previousOverview = AppCore::shared().financialOverviewType.value();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // With the basic type the view does not load at all, so the tests that expect a row rely
        // on this value.
        AppCore::shared().financialOverviewType = ContractResponse::FinancialOverviewType::advanced;
        SettingsConfigurationRoute::loads() = 0;
        // Drops the subject of the previous test. Until this test's view has loaded, the slot is
        // null and `answer` must not be called.
        SettingsConfigurationRoute::subject() = nullptr;
    }
    void TearDown() override {
        AppCore::shared().authenticationState = previousAuthState;
        AppCore::shared().financialOverviewType = previousOverview;
        // Runs what the restored values and the closed host left in the queue. The fixture's
        // members are destroyed after TearDown, so both routes are still registered while this
        // work runs.
        MainQueue::shared().runUntilIdle();
    }
    // Work on the main queue can change the view, and the view's update can queue new work, so the
    // two are drained in turn. Four rounds are a fixed bound, not a check for quiet: a longer
    // chain of steps would need more.
    static void pump(TestHost& host) {
        for (int i = 0; i < 4; ++i) {
            MainQueue::shared().runUntilIdle();
            host.runUntilIdle();
        }
    }
    // Sends a value and no completion, so the subject stays open and a test can send a second
    // answer or a failure. Needs a `pump` first: the load creates the subject, and a passthrough
    // subject does not keep values for those who subscribe later.
    static void answer(std::optional<ContovistaConfigurationModule> settings) {
        SettingsConfigurationRoute::subject()->send(settingsConfiguration(std::move(settings)));
    }
    // The stack gives the row's tap a place to lead to. Every call makes a new NavigationModel, so
    // a page opened in one host does not carry over to the next, while AppCore is the shared one
    // whose values SetUp changed.
    static AnyView menu() {
        return NavigationStack(AnyView(List({AnyView(ContovistaSettingsView{})})))
            .environmentObject(AppCore::sharedPointer())
            .environmentObject(std::make_shared<NavigationModel>());
    }

    AuthState previousAuthState = AuthState(AuthState::notAuthenticated{});
    std::optional<ContractResponse::FinancialOverviewType> previousOverview;
    // Registered when the fixture is constructed, before SetUp, and removed after TearDown, so the
    // routes are there for the whole life of a test's host.
    SettingsScopedModule<SettingsConfigurationRoute> configuration;
    SettingsScopedModule<SettingsPagesRoute> pages;
};

TEST_F(ContovistaSettingsViewTest, ABasicOverviewLoadsNothingAndShowsNoRow) {
    AppCore::shared().financialOverviewType = ContractResponse::FinancialOverviewType::basic;
    TestHost host(menu());
    pump(host);
    // The count matters beside the missing row: a row would also be missing while a load waits for
    // its answer.
    EXPECT_EQ(SettingsConfigurationRoute::loads(), 0);
    EXPECT_FALSE(host.exists(byIdentifier(ContovistaSettingsView::identifier)));
}

TEST_F(ContovistaSettingsViewTest, TheRowShowsOnlyForASettingsEntryWithAnAddress) {
    struct Case {
        const char* name;
        std::optional<ContovistaConfigurationModule> settings;
        bool shown;
    };
    const Case cases[] = {
        {"no settings entry", std::nullopt, false},
        {"no action", ContovistaConfigurationModule{"Budget settings", std::nullopt, std::nullopt}, false},
        {"empty action", ContovistaConfigurationModule{"Budget settings", "", std::nullopt}, false},
        {"not an address", ContovistaConfigurationModule{"Budget settings", "http://[broken", std::nullopt},
         false},
        {"a route",
         ContovistaConfigurationModule{"Budget settings", "//finance-manager/settings", std::nullopt}, true},
    };
    for (const auto& c : cases) {
        TestHost host(menu());
        pump(host);
        // Makes sure that a row seen below comes from this case's answer and not from the state of
        // an earlier round.
        EXPECT_FALSE(host.exists(byIdentifier(ContovistaSettingsView::identifier))) << "before the answer";
        answer(c.settings);
        pump(host);
        EXPECT_EQ(host.exists(byIdentifier(ContovistaSettingsView::identifier)), c.shown) << c.name;
        EXPECT_EQ(host.exists(byText("Budget settings")), c.shown) << c.name;
    }
}

TEST_F(ContovistaSettingsViewTest, TitleAndIconComeFromTheEntryWithTheSettingsIconInTheirPlace) {
    // The model is used directly here, without a host or a load, because the full icon address
    // cannot be read from the row.
    auto model = std::make_shared<ContovistaSettingsViewModel>();
    model->settings =
        ContovistaConfigurationModule{std::nullopt, "//finance-manager/settings", "icons/gear.png"};
    ASSERT_TRUE(model->settingsIconUrl());
    // The relative "icons/gear.png" is completed with the server's address, not with that of the
    // entry's action.
    EXPECT_EQ(model->settingsIconUrl()->absoluteString(), "https://127.0.0.1:9/icons/gear.png");
    model->settings =
        ContovistaConfigurationModule{"Budget settings", "//finance-manager/settings", std::nullopt};
    EXPECT_FALSE(model->settingsIconUrl()) << "no path: the fallback icon";

    TestHost host(menu());
    pump(host);
    // The row needs an action but no title, so it must still be found below.
    answer(ContovistaConfigurationModule{std::nullopt, "//finance-manager/settings", std::nullopt});
    pump(host);
    const auto row = host.find(byIdentifier(ContovistaSettingsView::identifier));
    EXPECT_TRUE(fixtures::visibleTexts(row.element()).empty()) << "no title: only the icon";
    EXPECT_TRUE(host.exists(byKind(ElementKind::image)));
}

TEST_F(ContovistaSettingsViewTest, ALaterAnswerMovesTheTargetAndAFailureKeepsTheRow) {
    TestHost host(menu());
    pump(host);
    answer(
        ContovistaConfigurationModule{"Budget settings", "//finance-manager/settings?page=1", std::nullopt});
    pump(host);
    // The same view and subject, a second answer.
    answer(ContovistaConfigurationModule{"Spending settings", "//finance-manager/settings?page=2",
                                         std::nullopt});
    pump(host);
    EXPECT_TRUE(host.exists(byText("Spending settings")));
    EXPECT_FALSE(host.exists(byText("Budget settings")));
    // The failure also completes the subject, so no further answer can follow; the row lives on
    // the last value received.
    SettingsConfigurationRoute::subject()->send(
        Completion<Error>::failure(Error(std::runtime_error("offline"))));
    pump(host);
    EXPECT_TRUE(host.exists(byText("Spending settings"))) << "a failure keeps the row";
    // The title alone would not prove that the target moved. The page text must name "page=2", the
    // address of the second answer.
    host.find(byIdentifier(ContovistaSettingsView::identifier)).tap();
    pump(host);
    EXPECT_TRUE(host.exists(byText("page //finance-manager/settings?page=2")));
}

TEST_F(ContovistaSettingsViewTest, ATargetNoModuleServesLeadsToTheGeneralErrorScreen) {
    TestHost host(menu());
    pump(host);
    // The address can be parsed, so the row shows; whether a module serves it comes out at the
    // tap. Neither registered route accepts this host.
    answer(ContovistaConfigurationModule{"Budget settings", "//nobody-serves-this", std::nullopt});
    pump(host);
    host.find(byIdentifier(ContovistaSettingsView::identifier)).tap();
    pump(host);
    EXPECT_TRUE(host.exists(byText(L10n::general_error_title())));
}

} // namespace
} // namespace hvk
