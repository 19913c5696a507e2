/*
 * Drives the shared maintenance check against a fake app core and a scheduler that runs only when
 * told to, so work queued for the main queue can be seen both before and after it happens. A test
 * puts a route answer into the core, calls checkMaintenance and records the outcome. A notice that
 * is active while the system is unavailable fails the check, and the other answers tested here let
 * it finish. Notices that are active while the system is still available end up in the core's
 * maintenanceResponses once the scheduler has run. The manager is one instance for the whole
 * process, so its flag and subscriptions outlive a single test.
 */
#include "AuthenticationFakes.h"
#include "VestrelAuthenticationCore/Interfaces/MaintenanceCheckManager.h"
#include "VestrelCore/App/AppCore.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::Recording;
using RouteMaintenanceAnswer = AnyPublisher<std::vector<MaintenanceResponse>, Never>;

// An app core whose route answer the test sets, counting the requests of the maintenance route.
class MaintenanceRouteCore final : public AppCore {
public:
    using AppCore::AppCore;
    // Stays empty until a test sets it, which is the answer of a core where no module handles the
    // route.
    std::optional<ModularResponse> answer;
    std::vector<std::string> requested;
    // Each call is noted before answering, so an empty list proves that the route was not asked at
    // all.
    std::optional<ModularResponse> response(const URL& url, const std::any&) override {
        requested.push_back(url.absoluteString());
        return answer;
    }
};

// The text is derived from the title: "Down" gets the text "Down text". titleAndText is the
// separate single HTML text and stays unset unless given.
MaintenanceResponse maintenanceNotice(std::optional<bool> active, bool available, const char* title,
                           std::optional<std::string> titleAndText = std::nullopt) {
    return MaintenanceResponse{active, available, std::string(title), std::string(title) + " text", titleAndText};
}

class MaintenanceCheckManagerTest : public ::testing::Test {
protected:
    // The flag sits on the shared instance, so it is set for each test and put back to false in
    // TearDown; otherwise it would leak into later tests.
    void SetUp() override { manager.shouldFetchMaintenanceMessages = true; }
    void TearDown() override { manager.shouldFetchMaintenanceMessages = false; }

    // The list is wrapped in exactly RouteMaintenanceAnswer, because data of another type is
    // treated as no answer. Just delivers during subscription, so the check has its result without
    // running the scheduler.
    void answerWith(std::vector<MaintenanceResponse> responses) {
        core->answer = ModularResponse::makeData(RouteMaintenanceAnswer(Just(std::move(responses))));
    }

    // Must stay declared before core, whose initializer reads it; members are built in declaration
    // order.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<MaintenanceRouteCore> core = std::make_shared<MaintenanceRouteCore>(scheduler);
    MaintenanceCheckManager& manager = MaintenanceCheckManager::shared();
};

TEST_F(MaintenanceCheckManagerTest, WithoutTheFlagNoRouteIsAskedAndTheCheckPasses) {
    manager.shouldFetchMaintenanceMessages = false;
    // The answer would block the login, so a passing check can only come from the flag being off.
    answerWith({maintenanceNotice(true, false, "blocking")});
    Recording check(manager.checkMaintenance(*core));
    EXPECT_TRUE(core->requested.empty());
    // A check that passes sends one value and then finishes, so callers can chain the login onto
    // that value.
    EXPECT_EQ(check.values().size(), 1u);
    EXPECT_TRUE(check.finished());
}

TEST_F(MaintenanceCheckManagerTest, ABlockingMaintenanceFailsWithItsMessage) {
    // html selects which alternative of the message is expected; title is compared only for the
    // plain one.
    struct Case {
        const char* name;
        std::vector<MaintenanceResponse> answer;
        bool html;
        std::optional<std::string> title;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"title and text", {maintenanceNotice(true, false, "Down")}, false, "Down", "Down text"},
        {"one HTML text", {maintenanceNotice(true, false, "Down", "<b>Down</b> until 6")}, true, std::nullopt, "<b>Down</b> until 6"},
        {"the first blocking one",
         {maintenanceNotice(true, true, "announced"), maintenanceNotice(false, false, "inactive"), maintenanceNotice(true, false, "first"),
          maintenanceNotice(true, false, "second")},
         false, "first", "first text"},
    };
    for (const auto& c : cases) {
        answerWith(c.answer);
        // A marker entry: if the check replaced or cleared the list, the comparison at the end of
        // the loop would show it.
        core->maintenanceResponses = std::vector<MaintenanceResponse>{maintenanceNotice(true, true, "before")};
        Recording check(manager.checkMaintenance(*core));
        // Run before looking at the list, so that an update still waiting in the queue could not
        // go unnoticed.
        scheduler->run();
        ASSERT_TRUE(check.failure()) << c.name;
        const auto* maintenance = check.failure()->as<AuthenticationError::maintenance>();
        ASSERT_TRUE(maintenance) << c.name;
        if (c.html) {
            const auto* html = std::get_if<MaintenanceMessage::html>(&maintenance->message.value);
            ASSERT_TRUE(html) << c.name;
            EXPECT_EQ(html->text, c.text) << c.name;
        } else {
            const auto* plain = std::get_if<MaintenanceMessage::plain>(&maintenance->message.value);
            ASSERT_TRUE(plain) << c.name;
            EXPECT_EQ(plain->title, c.title) << c.name;
            EXPECT_EQ(plain->text, c.text) << c.name;
        }
        EXPECT_EQ(core->maintenanceResponses.value(), std::vector<MaintenanceResponse>{maintenanceNotice(true, true, "before")})
            << c.name << ": a blocking maintenance leaves the announced list alone";
    }
    // The three cases share one core, so their requests add up: one per check, with no answer
    // reused from an earlier one.
    EXPECT_EQ(core->requested, std::vector<std::string>(3, "//startup/fetchMaintenanceInfo"));
}

TEST_F(MaintenanceCheckManagerTest, AnnouncedMaintenanceGoesToTheAppCoreOnTheMainQueue) {
    struct Case {
        const char* name;
        std::vector<MaintenanceResponse> answer;
        std::vector<MaintenanceResponse> announced;
    };
    const Case cases[] = {
        {"active and available, then inactive and unavailable",
         {maintenanceNotice(true, true, "announced"), maintenanceNotice(false, false, "inactive")},
         {maintenanceNotice(true, true, "announced")}},
        {"an empty answer", {}, {}},
        {"no activity given counts as inactive", {maintenanceNotice(std::nullopt, false, "unknown")}, {}},
        {"every announced one in order",
         {maintenanceNotice(true, true, "one"), maintenanceNotice(false, true, "off"), maintenanceNotice(true, true, "two")},
         {maintenanceNotice(true, true, "one"), maintenanceNotice(true, true, "two")}},
    };
    for (const auto& c : cases) {
        answerWith(c.answer);
        // The marker must be gone at the end, which shows that the new list replaces the old one
        // and is not appended to it.
        core->maintenanceResponses = std::vector<MaintenanceResponse>{maintenanceNotice(true, true, "before")};
        Recording check(manager.checkMaintenance(*core));
        EXPECT_TRUE(check.finished()) << c.name;
        // Only the marker is there so far. The empty answer would already give 0 entries and the
        // last case 2 if the list were written at once.
        EXPECT_EQ(core->maintenanceResponses.value().size(), 1u) << c.name << ": not before the main queue runs";
        scheduler->run();
        // An empty answer also counts as news: it clears the list, so an earlier announcement does
        // not linger.
        EXPECT_EQ(core->maintenanceResponses.value(), c.announced) << c.name;
    }
}

TEST_F(MaintenanceCheckManagerTest, WithoutADataAnswerTheLoginGoesOn) {
    struct Case {
        const char* name;
        std::optional<ModularResponse> answer;
    };
    const Case cases[] = {
        {"no module", std::nullopt},
        {"a screen", ModularResponse(ModularResponse::confirm{})},
        {"data of another kind", ModularResponse::makeData(std::string("not a publisher"))},
        {"a publisher that can fail",
         ModularResponse::makeData(Fail<std::vector<MaintenanceResponse>>(Error(std::runtime_error("x"))))},
    };
    for (const auto& c : cases) {
        // Set directly and not through answerWith, which could only build a well-formed publisher
        // answer.
        core->answer = c.answer;
        Recording check(manager.checkMaintenance(*core));
        EXPECT_TRUE(check.finished()) << c.name;
        // None of these answers may turn into an error, not even the failing publisher, whose type
        // differs from RouteMaintenanceAnswer.
        EXPECT_FALSE(check.failure()) << c.name;
    }
}

TEST_F(MaintenanceCheckManagerTest, TheCheckStartsWhenItIsMadeAndKeepsItsAnswer) {
    PassthroughSubject<std::vector<MaintenanceResponse>, Never> later;
    core->answer = ModularResponse::makeData(RouteMaintenanceAnswer(later));
    // Compared with the count before the call, because the shared manager may still hold
    // subscriptions of earlier tests.
    const auto held = manager.cancellableCount();
    auto check = manager.checkMaintenance(*core);
    EXPECT_EQ(manager.cancellableCount(), held + 1) << "subscribed before anybody subscribes to the check";
    // A PassthroughSubject keeps nothing for late subscribers. Both recordings start after this
    // value, so they see it only if the check subscribed on creation and stored the outcome.
    later.send({maintenanceNotice(true, false, "Down")});
    Recording first(check);
    Recording second(check);
    ASSERT_TRUE(first.failure());
    ASSERT_TRUE(second.failure()) << "a late subscriber gets the same outcome";
    EXPECT_TRUE(second.failure()->is<AuthenticationError::maintenance>());
}

} // namespace
} // namespace hvk
