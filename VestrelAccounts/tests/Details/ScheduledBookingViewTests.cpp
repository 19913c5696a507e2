// The scheduled bookings screen: month sections with their rows, the empty text, the error
// banner and the row identities of bookings that come without an id.
#include "Details/FakeAccountsApi.h"
#include "Details/SubscreenTestSupport.h"
#include "VestrelAccounts/Details/ScheduledBookingView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hvk {
namespace {

using subscreen_fixtures::booking;

class ScheduledBookingScreen : public ::testing::Test {
protected:
    AnyView screen() {
        auto made = std::make_shared<ScheduledBookingViewModel>("acc-1", api, loads);
        model = made;
        return NavigationStack(AnyView(ScheduledBookingView([made] { return made; })))
            .environmentObject(core)
            .environmentObject(navigation);
    }
    /// Lets the loads run and the screen follow.
    void settle(TestHost& host) {
        loads->advance();
        host.runUntilIdle();
    }

    subscreen_fixtures::SubscreenEnvironment environment;
    std::shared_ptr<TestScheduler> loads = std::make_shared<TestScheduler>();
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(ui);
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(ui);
    std::shared_ptr<subscreen_fixtures::FakeAccountsApi> api =
        std::make_shared<subscreen_fixtures::FakeAccountsApi>();
    std::shared_ptr<ScheduledBookingViewModel> model;
};

TEST_F(ScheduledBookingScreen, ShowsOneSectionPerMonthWithTextDateAndAmount) {
    TestHost host(screen());
    settle(host);
    api->scheduledBookings.answer(
        {{booking("Rent March", "2025-03-03T12:00:00Z", Amount(Decimal(-1850), "CHF"), "b1"),
          booking("Tax", "2025-04-20T12:00:00Z", Amount(Decimal(-320), "CHF"), "b2"),
          booking(std::nullopt, "2025-03-15T12:00:00Z", std::nullopt, "b3")}});
    settle(host);

    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(),
              L10n::accounts_basic_financial_overview_scheduled_amounts());
    auto sections = host.findAll(byKind(ElementKind::section));
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(subscreen_fixtures::readingTexts(sections[0].element()).front(), "March 2025");
    EXPECT_EQ(subscreen_fixtures::readingTexts(sections[1].element()).front(), "April 2025");

    auto description = host.find(byText("Rent March"));
    EXPECT_EQ(description.font(), Typography::bodyMediumM());
    EXPECT_EQ(description.element().lineLimit, 2);
    auto date = host.find(byText(dayMonthYearText(subscreen_fixtures::at("2025-03-03T12:00:00Z"))));
    EXPECT_EQ(date.font(), Typography::bodyRegularS());
    EXPECT_EQ(date.foregroundColor(), ColorAssets::typographyTextSecondary());
    EXPECT_TRUE(host.exists(byTextContaining("1,850.00")));

    // The booking without text shows only its date, the one without amount no amount.
    const auto march = subscreen_fixtures::readingTexts(sections[0].element());
    EXPECT_NE(std::find(march.begin(), march.end(),
                        dayMonthYearText(subscreen_fixtures::at("2025-03-15T12:00:00Z"))),
              march.end());
    EXPECT_FALSE(host.exists(byText(L10n::accounts_basic_financial_overview_empty_scheduled_amounts())));
}

TEST_F(ScheduledBookingScreen, NoBookingsShowTheEmptyTextOnlyOnceLoaded) {
    TestHost host(screen());
    settle(host);
    EXPECT_FALSE(host.exists(byText(L10n::accounts_basic_financial_overview_empty_scheduled_amounts())));
    api->scheduledBookings.answer({});
    settle(host);
    auto empty = host.find(byText(L10n::accounts_basic_financial_overview_empty_scheduled_amounts()));
    EXPECT_FALSE(empty.isHidden());
    EXPECT_EQ(empty.foregroundColor(), ColorAssets::typographyTextSecondary());
    EXPECT_FALSE(host.exists(byKind(ElementKind::section)));
}

TEST_F(ScheduledBookingScreen, AFailedLoadShowsTheBannerAboveAnEmptyList) {
    TestHost host(screen());
    settle(host);
    api->scheduledBookings.fail(subscreen_fixtures::apiError(400, "Scheduled bookings are not available"));
    settle(host);
    EXPECT_TRUE(host.exists(byTextContaining("Scheduled bookings are not available")));
    EXPECT_TRUE(host.exists(byIdentifier("scheduled_bookings_list")));
    EXPECT_FALSE(host.exists(byText(L10n::accounts_basic_financial_overview_empty_scheduled_amounts())));
}

TEST_F(ScheduledBookingScreen, BookingsWithoutIdKeepTheirRowsAcrossRenders) {
    TestHost host(screen());
    settle(host);
    api->scheduledBookings.answer(
        {{booking("First", "2025-03-03T12:00:00Z"), booking("Second", "2025-03-04T12:00:00Z")}});
    settle(host);

    auto first = host.find(byText("First")).id();
    auto second = host.find(byText("Second")).id();
    EXPECT_NE(first, second);
    model->isLoading = true; // any change renders the list again
    host.runUntilIdle();
    model->isLoading = false;
    host.runUntilIdle();
    EXPECT_EQ(host.find(byText("First")).id(), first);
    EXPECT_EQ(host.find(byText("Second")).id(), second);

    const auto& kept = model->scheduledBookingsByMonth.value().front();
    EXPECT_EQ(kept[0].id(), kept[0].id());
    EXPECT_NE(kept[0].id(), kept[1].id());
}

} // namespace
} // namespace hvk
