// The payments hub's e-bill row: what it counts and when, and how it reacts to each failure.
#include "Testing/FakeEBillApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelEBill/MenuItem/EBillMenuItem.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace testing_ebill;

// The login state lives in the process-wide AppCore, so SetUp has to log in before a row is built
// and TearDown has to log out again; otherwise the state would leak into later tests.
struct EBillRow : ::testing::Test {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeEBillApi> api = std::make_shared<FakeEBillApi>();

    void SetUp() override {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
    }
    void TearDown() override {
        AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
    }

    // Runs a row through its normal life: queued work from construction first, then appeared(),
    // then the answers that it triggers. Each call builds a new row but keeps the same api, so
    // recorded calls add up within a test.
    std::shared_ptr<EBillMenuItemModel>
    shownRow(std::optional<std::string> requesterId = std::string("E-7")) {
        auto row = std::make_shared<EBillMenuItemModel>(std::move(requesterId), api, scheduler);
        scheduler->advance();
        row->appeared();
        scheduler->advance();
        return row;
    }
};

TEST_F(EBillRow, ARegisteredCustomerSeesReadPlusUnreadAsABadgeOnlyWhileSomeAreUnread) {
    struct Case {
        std::int64_t read, unread, overdue;
        std::int64_t count;
        bool badge;
    };
    // The number is read plus unread: 2 + 1 = 3, with the 5 overdue left out. The badge depends on
    // unread alone, so 4 + 0 shows a plain 4, and even a 0 is shown.
    for (const auto& c : std::vector<Case>{{0, 0, 0, 0, false}, {2, 1, 5, 3, true}, {4, 0, 0, 4, false}}) {
        api->counters = [c](const std::string&) {
            // The response takes overdue first, then read and unread, unlike the order in Case.
            // All are integers, so a swap would compile unnoticed.
            return answerNow(EBillCounterResponse{c.overdue, c.read, c.unread});
        };
        const auto row = shownRow();
        EXPECT_TRUE(row->showCounter.value());
        EXPECT_EQ(row->count.value(), std::optional<std::int64_t>(c.count));
        EXPECT_EQ(row->showAsBadge.value(), c.badge);
    }
}

TEST_F(EBillRow, NoNumberWithoutRegistrationWithoutRequesterIdOrWithoutEBillId) {
    api->registrationStatus = [](const std::string&) { return answerNow(RegistrationStatusResponse{false}); };
    auto row = shownRow();
    EXPECT_FALSE(row->showCounter.value());
    EXPECT_EQ(api->count("counters"), 0u);

    api->registrationStatus = [](const std::string&) { return answerNow(RegistrationStatusResponse{true}); };
    row = shownRow(std::nullopt);
    // The two calls are one from each row so far, the unregistered one and this one, since the
    // record is not cleared.
    EXPECT_EQ(api->count("status E-7"), 2u) << "the row's own id still asks the status";
    EXPECT_EQ(api->count("counters"), 0u) << "no counters without the requester's id";
    EXPECT_FALSE(row->showCounter.value());

    // The id arrives after the row has appeared and the status is known. Setting it must start the
    // counters request by itself, without a second appeared().
    row->setRequesterId(std::string("E-7"));
    scheduler->advance();
    EXPECT_EQ(api->count("counters E-7"), 1u) << "the requester's id came after the status";
    EXPECT_TRUE(row->showCounter.value());

    api->ebillId = [](bool) { return failNow<EBillIdResponse>(404); };
    row = shownRow();
    EXPECT_FALSE(row->showCounter.value());
}

TEST_F(EBillRow, AStatus500RefetchesTheIdOnceBypassingTheCache) {
    api->registrationStatus = [](const std::string&) { return failNow<RegistrationStatusResponse>(500); };
    shownRow();
    // The first 500 leads to a forced reload of the id and one more status request. That one fails
    // as well and the sequence stops there, so a lasting failure cannot cause an endless loop.
    EXPECT_EQ(api->calls, (std::vector<std::string>{"id", "status E-7", "id reload", "status E-7"}));
}

TEST_F(EBillRow, ACountersFailureShowsTheLastCountOrAQuestionMarkButA412ChangesNothing) {
    api->counters = [](const std::string&) { return failNow<EBillCounterResponse>(412); };
    auto row = shownRow();
    EXPECT_FALSE(row->showCounter.value());

    api->counters = [](const std::string&) { return failNow<EBillCounterResponse>(500); };
    // This is a new row with no earlier count to fall back on, so the counter is shown with an
    // empty count. After the 412 above, the counter stayed hidden.
    row = shownRow();
    EXPECT_TRUE(row->showCounter.value());
    EXPECT_EQ(row->count.value(), std::nullopt) << "shown as \"?\"";
}

} // namespace
} // namespace hvk
