// The tab bar: which tabs the configuration and the modules give, in which order, the switches
// that reload them, and what the tab view shows and does when a tab is tapped.
#include "AppTestSupport.h"
#include "SearchTestSupport.h"

#include "VestrelCore/App/TabsView.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "dispatch/MainQueue.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using search_test::Context;
using search_test::entry;
using search_test::titles;
using TabModule = search_test::SearchableModule<201>;
using TabScreens = app_test::ScriptedModule<201>;
using FinancialOverview = ContractResponse::FinancialOverviewType;

SearchModel::Result tabEntry(std::string title, const char* route, std::vector<Context> extra = {}) {
    auto contexts = std::move(extra);
    contexts.push_back(Context::tab());
    auto made = entry(std::move(title), route, 0, std::move(contexts));
    return made;
}

/// The shared AppCore with this test's tab routes and tab configuration; both are put back.
class TabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TabModule::prepare();
        TabScreens::ensureRegistered();
        TabScreens::answers().clear();
        auto& core = AppCore::shared();
        // What other tests' logins left in the shared core would pick the configured tabs.
        core.financialOverviewType = std::nullopt;
        core.shouldHideContovistaItems = false;
        core.tradingModuleEnabled = std::nullopt;
        pumpMain();
        savedTabs = core.tabs;
        savedConfig = DefaultConfig::shared().tabsConfig();
        core.tabs = std::vector<std::string>{"//home", "//payments", "//cards"};
        DefaultConfig::shared().setTabsConfig(
            TabsConfigModel{{"//home", "//payments", "//cards"}, {"//home", "//cards"}});
        answerTabs({tabEntry("Cards", "//cards"), tabEntry("Home", "//home"), tabEntry("Stocks", "//trading"),
                    tabEntry("Payments", "//payments")});
    }
    void TearDown() override {
        auto& core = AppCore::shared();
        core.financialOverviewType = std::nullopt;
        core.shouldHideContovistaItems = false;
        core.tradingModuleEnabled = std::nullopt;
        pumpMain();
        core.tabs = savedTabs;
        DefaultConfig::shared().setTabsConfig(savedConfig);
        TabModule::prepare();
        TabScreens::answers().clear();
    }
    /// Only the tab context gets entries, as the default result filter gives them.
    static void answerTabs(std::vector<SearchModel::Result> entries) {
        TabModule::answer() = [entries](std::string_view text, const std::optional<Context>& context) {
            return filterResults(text, context, entries);
        };
    }
    static void pumpMain() { MainQueue::shared().runUntilIdle(); }

    std::optional<std::vector<std::string>> savedTabs;
    std::optional<TabsConfigModel> savedConfig;
};

TEST_F(TabsTest, ConfiguredRoutesInOrderAndOnlyDescribedOnes) {
    AppCore::shared().tabs = std::vector<std::string>{"//home", "//unknown", "//payments", "//home"};
    auto model = std::make_shared<TabsViewModel>();
    pumpMain();
    EXPECT_EQ(titles(model->tabs.value()), (std::vector<std::string>{"Home", "Payments", "Home"}));
    ASSERT_FALSE(TabModule::requests().empty());
    EXPECT_EQ(TabModule::requests().back().text, "");
    EXPECT_EQ(TabModule::requests().back().context, Context::tab());
}

TEST_F(TabsTest, TheOverviewTypeChoosesTheRouteList) {
    auto model = std::make_shared<TabsViewModel>();
    pumpMain();
    struct Case {
        std::optional<FinancialOverview> type;
        std::vector<std::string> tabs;
    };
    const Case cases[] = {
        {FinancialOverview::basic, {"Home", "Cards"}},
        {FinancialOverview::advanced, {"Home", "Payments", "Cards"}},
        {FinancialOverview::basic, {"Home", "Cards"}},
    };
    for (const auto& c : cases) {
        AppCore::shared().financialOverviewType = c.type;
        pumpMain();
        EXPECT_EQ(titles(model->tabs.value()), c.tabs);
    }
}

TEST_F(TabsTest, WithoutATabConfigurationTheOverviewTypeGivesNoTabs) {
    DefaultConfig::shared().setTabsConfig(std::nullopt);
    auto model = std::make_shared<TabsViewModel>();
    pumpMain();
    EXPECT_EQ(model->tabs->size(), 3u);
    AppCore::shared().financialOverviewType = FinancialOverview::advanced;
    pumpMain();
    EXPECT_TRUE(model->tabs->empty());
}

TEST_F(TabsTest, HiddenFinanceManagerEntriesLeaveTheBar) {
    answerTabs({tabEntry("Home", "//home"), tabEntry("Budget", "//payments", {Context::contovista()})});
    auto model = std::make_shared<TabsViewModel>();
    pumpMain();
    EXPECT_EQ(titles(model->tabs.value()), (std::vector<std::string>{"Home", "Budget"}));
    AppCore::shared().shouldHideContovistaItems = true;
    pumpMain();
    EXPECT_TRUE(model->hideContovistaTabs);
    EXPECT_EQ(titles(model->tabs.value()), std::vector<std::string>{"Home"});
}

TEST_F(TabsTest, TradingSwitchReloads) {
    auto model = std::make_shared<TabsViewModel>();
    pumpMain();
    answerTabs({tabEntry("Cards", "//cards")});
    AppCore::shared().tradingModuleEnabled = true;
    pumpMain();
    EXPECT_EQ(titles(model->tabs.value()), std::vector<std::string>{"Cards"});
}

TEST_F(TabsTest, NoTabsBeforeTheModulesFinish) {
    auto pending = std::make_shared<PassthroughSubject<SearchResults, Never>>();
    TabModule::answer() = [pending](std::string_view, const std::optional<Context>&) -> SearchPublisher {
        return pending->eraseToAnyPublisher();
    };
    auto model = std::make_shared<TabsViewModel>();
    pumpMain();
    pending->send({tabEntry("Home", "//home")});
    EXPECT_TRUE(model->tabs->empty());
    pending->send(Completion<Never>::finished());
    EXPECT_EQ(titles(model->tabs.value()), std::vector<std::string>{"Home"});
}

class TabsViewTest : public TabsTest {
protected:
    void SetUp() override {
        TabsTest::SetUp();
        app_test::ensureFontProvider();
        TabScreens::answers()["home"] = [](const URL&, const std::any& data) {
            return app_test::textScreen(std::any_cast<bool>(&data) ? "home screen" : "home without flag");
        };
        TabScreens::answers()["payments"] = [](const URL&, const std::any&) {
            return app_test::textScreen("payments screen");
        };
        answerTabs({iconTab("Home", "//home", "home", "home.fill"),
                    iconTab("Payments", "//payments", "pay", "pay.fill"), tabEntry("Cards", "//cards")});
    }
    static SearchModel::Result iconTab(std::string title, const char* route, const char* icon,
                                       const char* selected) {
        auto made = tabEntry(std::move(title), route);
        made.tabBarIcon = icon;
        made.selectedIcon = selected;
        return made;
    }
    AnyView tabsView(const std::shared_ptr<TabsViewModel>& model) {
        return AnyView(TabsView{model})
            .environmentObject(AppCore::sharedPointer())
            .environmentObject(AppCore::shared().navigationModel);
    }
    static void tapTab(TestHost& host, const std::string& title) {
        host.find(byText(title) && byKind(ElementKind::text)).interactiveAncestor().tap();
    }
    static std::vector<std::string> iconsShown(TestHost& host) {
        std::vector<std::string> names;
        for (const auto& item : host.findAll(byKind(ElementKind::tabItem))) {
            std::string name = "-";
            for (const auto& image : ElementRef(host, item.id()).element().children.front().children)
                if (image.kind == ElementKind::image && image.image)
                    name = image.image->name;
            names.push_back(name);
        }
        return names;
    }
};

TEST_F(TabsViewTest, ShowsHomeWithItsDataAndTheRightIcons) {
    auto model = std::make_shared<TabsViewModel>();
    pumpMain();
    TestHost host(tabsView(model));
    EXPECT_EQ(host.findAll(byKind(ElementKind::tabItem)).size(), 3u);
    EXPECT_TRUE(host.exists(byText("home screen")));
    auto icons = iconsShown(host);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_NE(icons[0].find("home.fill"), std::string::npos) << icons[0];
    EXPECT_NE(icons[1].find("pay"), std::string::npos);
    EXPECT_EQ(icons[1].find("pay.fill"), std::string::npos) << icons[1];
    EXPECT_EQ(icons[2], "-");

    tapTab(host, "Payments");
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("payments screen")));
    icons = iconsShown(host);
    EXPECT_EQ(icons[0].find("home.fill"), std::string::npos) << icons[0];
    EXPECT_NE(icons[1].find("pay.fill"), std::string::npos) << icons[1];
}

TEST_F(TabsViewTest, AnUnservedTabShowsTheGeneralErrorScreen) {
    auto model = std::make_shared<TabsViewModel>();
    pumpMain();
    TestHost host(tabsView(model));
    tapTab(host, "Cards");
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byText("home screen")));
    EXPECT_TRUE(host.exists(byText(L10n::general_error_title())));
    // At the root of a tab the error screen offers no cancel button.
    EXPECT_FALSE(host.exists(byText(L10n::generic_cancel())));
}

TEST_F(TabsViewTest, TappingTheSelectedTabAgainResetsTheRoot) {
    auto model = std::make_shared<TabsViewModel>();
    pumpMain();
    auto& navigation = *AppCore::shared().navigationModel;
    TestHost host(tabsView(model));
    const auto before = navigation.rootViewID.value();

    tapTab(host, "Payments");
    host.runUntilIdle();
    pumpMain();
    EXPECT_EQ(navigation.rootViewID.value(), before);

    tapTab(host, "Payments");
    EXPECT_EQ(navigation.rootViewID.value(), before); // deferred to the main queue
    pumpMain();
    host.runUntilIdle();
    EXPECT_NE(navigation.rootViewID.value(), before);
    EXPECT_TRUE(host.exists(byText("payments screen")));
}

TEST_F(TabsViewTest, WithoutAHomeTabTheFirstTabShows) {
    AppCore::shared().tabs = std::vector<std::string>{"//payments", "//cards"};
    auto model = std::make_shared<TabsViewModel>();
    pumpMain();
    TestHost host(tabsView(model));
    EXPECT_TRUE(host.exists(byText("payments screen")));
    // Its icon is the unselected one: the selection is still "//home".
    auto icons = iconsShown(host);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_NE(icons[0].find("pay"), std::string::npos) << icons[0];
    EXPECT_EQ(icons[0].find("pay.fill"), std::string::npos) << icons[0];
    // Tapping it selects it; only a second tap resets the root.
    auto& navigation = *AppCore::shared().navigationModel;
    const auto before = navigation.rootViewID.value();
    tapTab(host, "Payments");
    pumpMain();
    host.runUntilIdle();
    EXPECT_EQ(navigation.rootViewID.value(), before);
    EXPECT_NE(iconsShown(host)[0].find("pay.fill"), std::string::npos);
}

TEST_F(TabsViewTest, NoTabsBeforeTheFirstLoad) {
    TabModule::answer() = nullptr;
    auto model = std::make_shared<TabsViewModel>();
    TestHost host(tabsView(model));
    EXPECT_TRUE(host.findAll(byKind(ElementKind::tabItem)).empty());
}

} // namespace
} // namespace hvk
