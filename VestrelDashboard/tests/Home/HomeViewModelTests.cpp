// The home screen's view model: the greeting by the hour, the insights switch, and the removal
// of maintenance notices from the shared core.
#include "Support/DashboardTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDashboard/Home/HomeViewModel.h"
#include "foundation/ISO8601DateFormatter.h"
#include "foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

// Claims the insights host but answers every request with nothing. That is enough here, because
// the availability check is expected to be true on the claim alone.
struct InsightsModule {
    static bool canHandle(const URL& url, const std::any&) { return url.host() == std::string("insights"); }
    static std::optional<ModularResponse> response(const URL&, const std::any&) { return std::nullopt; }
};

MaintenanceResponse notice(std::string title) {
    MaintenanceResponse made;
    made.maintenanceActive = true;
    made.maintenanceTitle = std::move(title);
    return made;
}

// Reads the titles from the shared core rather than from the view model, so the tests see what a
// removal really changed. A notice without a title appears as an empty string.
std::vector<std::string> noticeTitles() {
    std::vector<std::string> titles;
    for (const auto& response : AppCore::shared().maintenanceResponses.value())
        titles.push_back(response.maintenanceTitle.value_or(""));
    return titles;
}

// Uses a named time zone, so the result does not depend on the machine's own. On this March date
// Zurich is at +01:00, which makes the hour written in each string the local hour.
TEST(HomeViewModelGreeting, TheHourPicksTheText) {
    const auto zurich = TimeZone::named("Europe/Zurich");
    ASSERT_TRUE(zurich);
    const Calendar calendar(*zurich);
    struct Case {
        const char* at;
        const std::string& expected;
    };
    // The rows sit at the edges of each span: morning runs from 0:00 to 8:59, the next text from
    // 9:00, the afternoon from 12:00 and the evening from 18:00 until midnight.
    const std::vector<Case> cases{
        {"2026-03-02T00:00:00+01:00", L10n::dashboard_welcome_message_morning()},
        {"2026-03-02T08:59:59+01:00", L10n::dashboard_welcome_message_morning()},
        {"2026-03-02T09:00:00+01:00", L10n::dashboard_welcome_message_beforenoon()},
        {"2026-03-02T11:59:00+01:00", L10n::dashboard_welcome_message_beforenoon()},
        {"2026-03-02T12:00:00+01:00", L10n::dashboard_welcome_message_afternoon()},
        {"2026-03-02T17:59:00+01:00", L10n::dashboard_welcome_message_afternoon()},
        {"2026-03-02T18:00:00+01:00", L10n::dashboard_welcome_message_evening()},
        {"2026-03-02T23:59:00+01:00", L10n::dashboard_welcome_message_evening()},
    };
    for (const auto& c : cases) {
        auto date = ISO8601DateFormatter().date(c.at);
        ASSERT_TRUE(date) << c.at;
        EXPECT_EQ(HomeViewModel::welcomeMessage(*date, calendar), c.expected) << c.at;
    }
    // Without a date there is no hour to judge by, and a neutral text is used.
    EXPECT_EQ(HomeViewModel::welcomeMessage(std::nullopt), L10n::dashboard_welcome_message_default());
}

TEST(HomeViewModelInsights, OnlyTheAdvancedOverviewWithAModuleShowsThem) {
    // Declared before the model and therefore destroyed after it.
    dashboardtest::CoreStateScope core;
    HomeViewModel model;
    using Type = ContractResponse::FinancialOverviewType;
    struct Case {
        std::optional<Type> type;
        bool withModule, expected;
    };
    // The third row is the only one that meets both conditions. The second differs from it only in
    // the type, the fourth only in the module.
    for (const auto& c : std::vector<Case>{{std::nullopt, true, false},
                                           {Type::basic, true, false},
                                           {Type::advanced, true, true},
                                           {Type::advanced, false, false}}) {
        // Lives for one pass of the loop, so the module is gone before the next row. The last row
        // depends on this, as it expects false with no module present.
        std::optional<dashboardtest::ScopedModule<InsightsModule>> module;
        if (c.withModule)
            module.emplace();
        AppCore::shared().financialOverviewType = c.type;
        EXPECT_EQ(model.isInsightsAvailable(), c.expected)
            << (c.type ? (*c.type == Type::advanced ? "AFO" : "BFO") : "none") << " module " << c.withModule;
    }
}

// Notices are removed by position, and the positions close up after each removal.
TEST(HomeViewModelMaintenance, DismissingRemovesExactlyThatNotice) {
    dashboardtest::CoreStateScope core;
    AppCore::shared().maintenanceResponses = std::vector<MaintenanceResponse>{notice("first"), notice("second")};
    HomeViewModel model;
    model.dismissMaintenanceResponse(0);
    EXPECT_EQ(noticeTitles(), std::vector<std::string>{"second"});
    // One notice is left at this point, so 3 lies well past the end.
    model.dismissMaintenanceResponse(3);
    EXPECT_EQ(noticeTitles(), std::vector<std::string>{"second"}) << "a position past the end changes nothing";
    // Position 0 now means the notice that was second at the start.
    model.dismissMaintenanceResponse(0);
    EXPECT_TRUE(noticeTitles().empty());
}

} // namespace
} // namespace hvk
