// The scheduled bookings of one account: the load at creation, the month groups in the order
// the server first names each month, the empty state, failures and the retry.
#include "Details/FakeAccountsApi.h"
#include "Details/SubscreenTestSupport.h"
#include "VestrelAccounts/Details/ScheduledBookingViewModel.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using subscreen_fixtures::booking;

std::vector<std::vector<std::string>> descriptionsOf(const ScheduledBookingViewModel::MonthGroups& groups) {
    std::vector<std::vector<std::string>> out;
    for (const auto& group : groups) {
        out.emplace_back();
        for (const auto& b : group)
            out.back().push_back(b.description.value_or("(none)"));
    }
    return out;
}

class ScheduledBookingMonths : public ::testing::Test {
protected:
    std::unique_ptr<ScheduledBookingViewModel> make(std::string accountId = "acc-1") {
        auto model = std::make_unique<ScheduledBookingViewModel>(std::move(accountId), api, scheduler);
        scheduler->advance();
        return model;
    }

    subscreen_fixtures::SubscreenEnvironment environment;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<subscreen_fixtures::FakeAccountsApi> api =
        std::make_shared<subscreen_fixtures::FakeAccountsApi>();
};

TEST_F(ScheduledBookingMonths, MonthsFollowTheirFirstBookingAndKeepServerOrderInside) {
    struct Case {
        const char* name;
        std::vector<ScheduledBooking> bookings;
        std::vector<std::vector<std::string>> groups;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"months apart in the list",
         {booking("rent", "2025-03-03T12:00:00Z"), booking("tax", "2025-04-20T12:00:00Z"),
          booking("gym", "2025-03-15T12:00:00Z")},
         {{"rent", "gym"}, {"tax"}},
         {"March 2025", "April 2025"}},
        {"the year is part of the month",
         {booking("old", "2024-12-10T12:00:00Z"), booking("new", "2025-12-10T12:00:00Z")},
         {{"old"}, {"new"}},
         {"December 2024", "December 2025"}},
        {"undated bookings are a month of their own where the first of them stands",
         {booking("dated", "2025-05-01T12:00:00Z"), booking("open 1", std::nullopt),
          booking("dated too", "2025-06-01T12:00:00Z"), booking("open 2", std::nullopt)},
         {{"dated"}, {"open 1", "open 2"}, {"dated too"}},
         {"May 2025", "", "June 2025"}},
        {"no bookings", {}, {}, {}},
    };
    for (const auto& c : cases) {
        const auto groups = ScheduledBookingViewModel::groupByMonth(c.bookings);
        EXPECT_EQ(descriptionsOf(groups), c.groups) << c.name;
        std::vector<std::string> titles;
        for (const auto& group : groups)
            titles.push_back(ScheduledBookingViewModel::monthTitle(group));
        EXPECT_EQ(titles, c.titles) << c.name;
    }
    EXPECT_EQ(ScheduledBookingViewModel::monthTitle({}), "");
}

TEST_F(ScheduledBookingMonths, LoadsAtCreationAndGroupsTheAnswer) {
    auto model = make("acc-42");
    ASSERT_EQ(api->scheduledBookingsAccountIds, std::vector<std::string>{"acc-42"});
    EXPECT_TRUE(model->isLoading.value());
    EXPECT_FALSE(model->showsEmptyState()); // not while loading

    api->scheduledBookings.answer(
        {{booking("rent", "2025-03-03T12:00:00Z"), booking("tax", "2025-04-20T12:00:00Z"),
          booking("gym", "2025-03-15T12:00:00Z")}});
    scheduler->advance();
    EXPECT_FALSE(model->isLoading.value());
    EXPECT_EQ(descriptionsOf(model->scheduledBookingsByMonth.value()),
              (std::vector<std::vector<std::string>>{{"rent", "gym"}, {"tax"}}));
    EXPECT_FALSE(model->showsEmptyState());
}

TEST_F(ScheduledBookingMonths, AnEmptyAnswerIsTheEmptyStateAndAnEmptyIdIsStillAsked) {
    auto model = make("");
    EXPECT_EQ(api->scheduledBookingsAccountIds, std::vector<std::string>{""});
    api->scheduledBookings.answer({});
    scheduler->advance();
    EXPECT_TRUE(model->scheduledBookingsByMonth->empty());
    EXPECT_TRUE(model->showsEmptyState());
}

TEST_F(ScheduledBookingMonths, AFailureKeepsTheGroupsAndHidesTheEmptyState) {
    auto model = make();
    api->scheduledBookings.answer({{booking("rent", "2025-03-03T12:00:00Z")}});
    scheduler->advance();

    model->reload();
    scheduler->advance();
    api->scheduledBookings.fail(subscreen_fixtures::apiError(400, "Bookings unavailable"));
    scheduler->advance();
    ASSERT_TRUE(model->error.value().has_value());
    EXPECT_EQ(descriptionsOf(model->scheduledBookingsByMonth.value()),
              (std::vector<std::vector<std::string>>{{"rent"}}));

    auto empty = make("acc-2");
    api->scheduledBookings.fail(subscreen_fixtures::apiError(400, "Bookings unavailable"));
    scheduler->advance();
    EXPECT_TRUE(empty->scheduledBookingsByMonth->empty());
    EXPECT_FALSE(empty->showsEmptyState());
}

TEST_F(ScheduledBookingMonths, TheRetryAsksForTheSameAccountAgainAndClearsTheError) {
    auto model = make("acc-7");
    api->scheduledBookings.fail(subscreen_fixtures::apiError(400, "Bookings unavailable"));
    scheduler->advance();
    ASSERT_TRUE(model->error.value().has_value());

    model->reload();
    scheduler->advance();
    EXPECT_EQ(api->scheduledBookingsAccountIds, (std::vector<std::string>{"acc-7", "acc-7"}));
    api->scheduledBookings.answer({{booking("rent", "2025-03-03T12:00:00Z")}});
    scheduler->advance();
    EXPECT_FALSE(model->error.value().has_value());
    EXPECT_EQ(model->scheduledBookingsByMonth->size(), 1u);
}

} // namespace
} // namespace hvk
