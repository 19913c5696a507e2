#include "VestrelAuthenticationCore/ZezizodChecks.h"
#include "VestrelAuthenticationCore/ZezizodMock.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Storage/PersistenceKeys.h"
#include "ZezizodTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Calendar.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::awaitOutcome;
using Case = ZezizodAPIError::Case;

// A client whose version and continue calls answer from queues, and that counts every call.
class ScriptedZezizod final : public ZezizodProtocol {
public:
    mutable std::vector<std::pair<std::string, std::string>> versionRequests;
    mutable int continueCalls = 0;
    mutable std::deque<Result<AppUpdateZezizodResponse>> versionAnswers;
    mutable std::deque<Result<ZezizodAuthenticationResponse>> continueAnswers;
    Result<MaintenanceZezizodResponse> maintenance = Fail<MaintenanceZezizodResponse>(ZezizodAPIError(Case::offline));

    Result<AppUpdateZezizodResponse> appUpdateCheck(const std::string& os, const std::string& version) const override {
        versionRequests.emplace_back(os, version);
        return next(versionAnswers);
    }
    Result<ZezizodAuthenticationResponse> appUpdateCheckContinue() const override {
        ++continueCalls;
        return next(continueAnswers);
    }
    Result<MaintenanceZezizodResponse> maintenanceMessage() const override { return maintenance; }

    Result<ZezizodAuthenticationResponse> selectAuthenticationOption(AuthenticationOption) const override { return unused<ZezizodAuthenticationResponse>(); }
    Result<ZezizodAuthenticationResponse> authenticationAccess(ApplicationIdOption) const override { return unused<ZezizodAuthenticationResponse>(); }
    Result<Void> deleteOngoingAuthentication() const override { return unused<Void>(); }
    Result<RetrieveTermsResponse> retrieveTermsOfServices() const override { return unused<RetrieveTermsResponse>(); }
    Result<ZezizodAuthenticationResponse> acceptTermsOfServices() const override { return unused<ZezizodAuthenticationResponse>(); }
    Result<Zezizod2FADevicesResponse> protectedRetrieveZezizod2faDevices() const override { return unused<Zezizod2FADevicesResponse>(); }
    Result<Zezizod2FAActivationChallengeResponse> protectedRetrieveZezizod2faActivationChallenge() const override {
        return unused<Zezizod2FAActivationChallengeResponse>();
    }
    Result<Void> protectedDeletePendingSelfService() const override { return unused<Void>(); }
    Result<ZezizodDeviceActivationResponse> protectedStartDeviceActivation() const override { return unused<ZezizodDeviceActivationResponse>(); }
    Result<ZezizodDeviceDeletionResponse> protectedStartDeviceDeletion() const override { return unused<ZezizodDeviceDeletionResponse>(); }
    Result<ZezizodDeviceDeletionResponse> protectedRemoveDevice(const std::string&) const override { return unused<ZezizodDeviceDeletionResponse>(); }

private:
    template <class T> static Result<T> next(std::deque<Result<T>>& queue) {
        if (queue.empty()) {
            ADD_FAILURE() << "an unexpected call";
            return Fail<T>(ZezizodAPIError(Case::technicalPermanent));
        }
        auto answer = queue.front();
        queue.pop_front();
        return answer;
    }
    template <class T> static Result<T> unused() {
        ADD_FAILURE() << "the checks never make this call";
        return Fail<T>(ZezizodAPIError(Case::technicalPermanent));
    }
};

AppUpdateZezizodResponse versionAnswer(std::optional<NextAuthStep> metaStep, std::optional<bool> optionalUpdate,
                                       NextAuthStep dataStep, std::vector<std::string> codes = {}) {
    AppUpdateZezizodResponse answer;
    if (metaStep)
        answer.meta = AppUpdateZezizodResponseDataError{"meta", "now", metaStep};
    if (optionalUpdate)
        answer.data = AppUpdateZezizodResponseDataSuccess{"1", "version", {*optionalUpdate, dataStep}};
    if (!codes.empty()) {
        answer.errors.emplace();
        for (auto& code : codes)
            answer.errors->push_back({std::nullopt, 400, code});
    }
    return answer;
}

ZezizodAuthenticationResponse continued(std::optional<NextAuthStep> step) {
    return {ZezizodAuthenticationResponseMeta{step, "type", std::nullopt}, std::nullopt, std::nullopt};
}

template <class T> ZezizodProtocol::Result<T> answering(T value) {
    return Just(std::move(value)).template setFailureType<ZezizodAPIError>();
}

class AppUpdateHandlerTest : public ::testing::Test {
protected:
    ScopedTemporaryDirectory folder{"iam-defaults"};
    UserDefaults defaults{std::make_shared<DefaultsStore>(folder.path())};
    std::shared_ptr<ScriptedZezizod> client = std::make_shared<ScriptedZezizod>();
    // Noon of a fixed day in the user's calendar.
    Date now = Date::fromTimeIntervalSince1970(1718884800);
    ZezizodAppUpdateHandler handler{client, defaults, DeviceInfo{.appVersion = "4.2.0", .os = "Linux"}, [this] { return now; }};

    void storeShownDay(const std::string& text) {
        defaults.set(PropertyValue(text), std::string(PersistenceKeys::optionalAppUpdateCheckShownDate));
    }
};

TEST_F(AppUpdateHandlerTest, StepsThatAreNotAboutTheVersionPassWithoutARequest) {
    for (auto step : {std::optional<NextAuthStep>(), std::optional(NextAuthStep::PASSWORD_REQUIRED),
                      std::optional(NextAuthStep::SELECTION_REQUIRED)}) {
        auto outcome = awaitOutcome(handler.handle(step));
        ASSERT_EQ(outcome.values.size(), 1u);
        EXPECT_EQ(outcome.values[0], step);
    }
    EXPECT_TRUE(client->versionRequests.empty());
    EXPECT_EQ(client->continueCalls, 0);
}

TEST_F(AppUpdateHandlerTest, VersionDataThenContinueDeliversTheContinueAnswersStep) {
    client->versionAnswers.push_back(answering(versionAnswer(std::nullopt, false, NextAuthStep::CONTINUE_REQUIRED)));
    client->continueAnswers.push_back(answering(continued(NextAuthStep::APP_VERSION_DATA_REQUIRED)));
    auto outcome = awaitOutcome(handler.handle(NextAuthStep::APP_VERSION_DATA_REQUIRED));
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0], NextAuthStep::APP_VERSION_DATA_REQUIRED) << "the continue answer's step is not handled again";
    ASSERT_EQ(client->versionRequests.size(), 1u);
    EXPECT_EQ(client->versionRequests[0], (std::pair<std::string, std::string>{"linux", "4.2.0"}));
    EXPECT_EQ(client->continueCalls, 1);
}

TEST_F(AppUpdateHandlerTest, MetaStepWinsAndAVersionRequestMayRepeat) {
    client->versionAnswers.push_back(
        answering(versionAnswer(NextAuthStep::APP_VERSION_DATA_REQUIRED, false, NextAuthStep::CONTINUE_REQUIRED)));
    client->versionAnswers.push_back(
        answering(versionAnswer(NextAuthStep::SELECTION_REQUIRED, false, NextAuthStep::CONTINUE_REQUIRED)));
    auto outcome = awaitOutcome(handler.handle(NextAuthStep::APP_VERSION_DATA_REQUIRED));
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0], NextAuthStep::SELECTION_REQUIRED);
    EXPECT_EQ(client->versionRequests.size(), 2u);
    EXPECT_EQ(client->continueCalls, 0);
}

TEST_F(AppUpdateHandlerTest, UpdateDecisionsAndErrorLists) {
    struct Row {
        const char* name;
        AppUpdateZezizodResponse answer;
        std::string shownDay;
        std::optional<Case> expected;
        bool withAttributes;
    };
    const std::string today = isoDayText(now);
    const std::string yesterday = isoDayText(Date::fromTimeIntervalSince1970(1718884800 - 86400));
    const Row rows[] = {
        {"mandatory wins over an offered optional update",
         versionAnswer(std::nullopt, true, NextAuthStep::PASSWORD_REQUIRED, {"UPDATE_REQUIRED"}), "", Case::appUpdate, false},
        {"optional, never shown", versionAnswer(std::nullopt, true, NextAuthStep::PASSWORD_REQUIRED), "", Case::appUpdate, true},
        {"optional, unparsable day", versionAnswer(std::nullopt, true, NextAuthStep::PASSWORD_REQUIRED), "soon",
         Case::appUpdate, true},
        {"optional, shown yesterday", versionAnswer(std::nullopt, true, NextAuthStep::PASSWORD_REQUIRED), yesterday,
         Case::appUpdate, true},
        {"optional, shown today", versionAnswer(std::nullopt, true, NextAuthStep::PASSWORD_REQUIRED), today, std::nullopt, false},
        {"other error codes", versionAnswer(std::nullopt, false, NextAuthStep::PASSWORD_REQUIRED, {"USERNAME_PASSWORD_WRONG"}),
         "", Case::technicalTemporary, false},
        {"update code only in the second error",
         versionAnswer(std::nullopt, std::nullopt, NextAuthStep::PASSWORD_REQUIRED, {"X", "UPDATE_REQUIRED"}), "",
         Case::technicalTemporary, false},
    };
    for (const auto& row : rows) {
        storeShownDay(row.shownDay);
        client->versionAnswers.push_back(answering(row.answer));
        auto outcome = awaitOutcome(handler.handle(NextAuthStep::APP_VERSION_DATA_REQUIRED));
        if (!row.expected) {
            ASSERT_EQ(outcome.values.size(), 1u) << row.name;
            EXPECT_EQ(outcome.values[0], NextAuthStep::PASSWORD_REQUIRED) << row.name;
            continue;
        }
        ASSERT_TRUE(outcome.error) << row.name;
        EXPECT_EQ(outcome.error->kind(), *row.expected) << row.name;
        EXPECT_EQ(outcome.error->appUpdateAttributes().has_value(), row.withAttributes) << row.name;
        if (row.withAttributes)
            EXPECT_EQ(outcome.error->appUpdateAttributes()->nextAuthStep, NextAuthStep::PASSWORD_REQUIRED);
    }
}

TEST_F(AppUpdateHandlerTest, ClientFailuresPassUnchanged) {
    client->versionAnswers.push_back(Fail<AppUpdateZezizodResponse>(ZezizodAPIError(Case::offline)));
    EXPECT_EQ(awaitOutcome(handler.handle(NextAuthStep::APP_VERSION_DATA_REQUIRED)).error, ZezizodAPIError(Case::offline));
    client->continueAnswers.push_back(Fail<ZezizodAuthenticationResponse>(ZezizodAPIError(Case::userLocked)));
    EXPECT_EQ(awaitOutcome(handler.handle(NextAuthStep::CONTINUE_REQUIRED)).error, ZezizodAPIError(Case::userLocked));
}

MaintenanceZezizodResponseDataSuccess message(std::string text, bool available, Date from, Date to) {
    return {"id-" + text, "maintenance-message.current", {available, text, from, to, std::nullopt, std::nullopt}};
}

Date day(int dayOfJanuary2025) { return Date::fromTimeIntervalSince1970(1735689600.0 + (dayOfJanuary2025 - 1) * 86400.0); }

TEST(ZezizodMaintenanceCheck, ChoosesTheUnavailableMessageOrTheTwoLatest) {
    MaintenanceZezizodResponse three{std::nullopt,
                                     std::vector{message("first", true, day(1), day(10)), message("third", true, day(3), day(10)),
                                                 message("second", true, day(2), day(10))},
                                     std::nullopt};
    auto latest = ZezizodMaintenanceCheck::responses(three, day(5));
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_EQ(latest[0].maintenanceText, "third");
    EXPECT_EQ(latest[1].maintenanceText, "second");
    EXPECT_EQ(latest[0].maintenanceTitleAndText, "third");
    EXPECT_EQ(latest[0].maintenanceTitle, L10n::startup_maintenance_title());
    EXPECT_EQ(latest[0].maintenanceActive, true);

    MaintenanceZezizodResponse blocked{std::nullopt,
                                       std::vector{message("a", true, day(4), day(10)), message("down", false, day(1), day(2)),
                                                   message("b", true, day(3), day(10))},
                                       std::nullopt};
    auto down = ZezizodMaintenanceCheck::responses(blocked, day(5));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].maintenanceText, "down");
    EXPECT_FALSE(down[0].systemAvailable);
    EXPECT_EQ(down[0].maintenanceActive, false) << "its period is over";

    MaintenanceZezizodResponse reversed{std::nullopt, std::vector{message("r", true, day(9), day(2))}, std::nullopt};
    EXPECT_EQ(ZezizodMaintenanceCheck::responses(reversed, day(5)).at(0).maintenanceActive, true);
    EXPECT_EQ(ZezizodMaintenanceCheck::responses(reversed, day(9)).at(0).maintenanceActive, true) << "ends included";
    EXPECT_EQ(ZezizodMaintenanceCheck::responses(reversed, day(10)).at(0).maintenanceActive, false);

    MaintenanceZezizodResponse equal{std::nullopt,
                                     std::vector{message("x", true, day(2), day(3)), message("y", true, day(2), day(3)),
                                                 message("z", true, day(2), day(3))},
                                     std::nullopt};
    auto stable = ZezizodMaintenanceCheck::responses(equal, day(1));
    ASSERT_EQ(stable.size(), 2u);
    EXPECT_EQ(stable[0].maintenanceText, "x");
    EXPECT_EQ(stable[1].maintenanceText, "y");

    EXPECT_TRUE(ZezizodMaintenanceCheck::responses({}, day(1)).empty());
    EXPECT_TRUE(ZezizodMaintenanceCheck::responses({std::nullopt, std::vector<MaintenanceZezizodResponseDataSuccess>{}, std::nullopt}, day(1)).empty());
}

TEST(ZezizodMaintenanceCheck, EveryFailureIsNoMaintenance) {
    auto client = std::make_shared<ScriptedZezizod>();
    ZezizodMaintenanceCheck check(client, [] { return day(5); });
    auto failed = awaitOutcome(check.maintenanceResponses());
    ASSERT_EQ(failed.values.size(), 1u);
    EXPECT_TRUE(failed.values[0].empty());
    EXPECT_TRUE(failed.finished);
}

TEST(ZezizodMaintenanceCheck, OverTheLoopbackClientAnHttpOrDecodingFailureIsEmpty) {
    fixtures::IamBackend backend;
    auto client = std::make_shared<ZezizodAPI>(backend.client());
    ZezizodMaintenanceCheck check(client, [] { return day(5); });
    const std::string path = fixtures::IamBackend::serverPath("/public/maintenance-messages/");
    struct Row {
        int status;
        std::string body;
        std::size_t expected;
    };
    const Row rows[] = {
        {200, R"({"data": [{"id": "1", "type": "m", "attributes": {"systemAvailable": false, "text": "Down",
                  "validFrom": "2025-01-01", "validTo": "2025-01-09T00:00:00.000Z"}}]})", 1},
        {500, "{}", 0},
        {200, R"({"data": [{"id": "1", "type": "m", "attributes": {"systemAvailable": false, "text": "Down",
                  "validFrom": "01.01.2025", "validTo": "2025-01-09"}}]})", 0},
        {200, "{}", 0},
    };
    for (const auto& row : rows) {
        backend.server.route("GET", path, TestResponse{row.status, {{"Content-Type", "application/json"}}, row.body});
        auto outcome = awaitOutcome(check.maintenanceResponses());
        ASSERT_EQ(outcome.values.size(), 1u) << row.body;
        EXPECT_EQ(outcome.values[0].size(), row.expected) << row.status << " " << row.body;
        if (row.expected)
            EXPECT_EQ(outcome.values[0][0].maintenanceActive, true);
    }
}

TEST(ZezizodMock, VersionStepsEndAtOnceOverTheDouble) {
    auto scheduler = std::make_shared<TestScheduler>();
    auto mock = std::make_shared<ZezizodMock>(scheduler, NextAuthStep::APP_VERSION_DATA_REQUIRED, 300);
    ScopedTemporaryDirectory folder("iam-mock");
    ZezizodAppUpdateHandler handler(mock, UserDefaults(std::make_shared<DefaultsStore>(folder.path())),
                                    DeviceInfo{.appVersion = "1.0.0", .os = "Linux"}, nullptr);
    std::optional<std::optional<NextAuthStep>> delivered;
    auto access = mock->authenticationAccess(ApplicationIdOption::oneAppLogin);
    auto cancellable = access
                           .flatMap([handler](const ZezizodAuthenticationResponse& answer) {
                               return handler.handle(answer.nextAuthStep());
                           })
                           .sink([](const Completion<ZezizodAPIError>&) {},
                                 [&](const std::optional<NextAuthStep>& step) { delivered = step; });
    ASSERT_TRUE(delivered) << "no delay on the version steps";
    EXPECT_EQ(*delivered, std::nullopt);
}

TEST(ZezizodMock, DelayedAnswersWaitForTheMainQueueScheduler) {
    auto scheduler = std::make_shared<TestScheduler>();
    ZezizodMock mock(scheduler, NextAuthStep::PASSWORD_REQUIRED, 200);
    std::optional<MaintenanceZezizodResponse> maintenance;
    auto first = mock.maintenanceMessage().sink([](const Completion<ZezizodAPIError>&) {},
                                                [&](const MaintenanceZezizodResponse& answer) { maintenance = answer; });
    mock.delay = 0; // read when called: the running call keeps its 200 ms
    scheduler->advance(std::chrono::milliseconds(199));
    EXPECT_FALSE(maintenance);
    scheduler->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(maintenance);
    auto entries = ZezizodMaintenanceCheck::responses(*maintenance, Date::now());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].maintenanceActive, true);
    EXPECT_TRUE(entries[0].systemAvailable);
    EXPECT_EQ(entries[0].maintenanceText, "Test Maintenance response text");
    EXPECT_EQ(maintenance->data->at(0).attributes.language, "de");

    std::optional<ZezizodDeviceDeletionResponse> removed;
    auto second = mock.protectedRemoveDevice("any").sink([](const Completion<ZezizodAPIError>&) {},
                                                         [&](const ZezizodDeviceDeletionResponse& answer) { removed = answer; });
    EXPECT_FALSE(removed) << "even with no delay the answer goes through the scheduler";
    scheduler->advance();
    ASSERT_TRUE(removed);
    EXPECT_EQ(*removed, ZezizodDeviceDeletionResponse{});

    std::optional<RetrieveTermsResponse> terms;
    auto third = mock.retrieveTermsOfServices().sink([](const Completion<ZezizodAPIError>&) {},
                                                     [&](const RetrieveTermsResponse& answer) { terms = answer; });
    scheduler->advance();
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->termsText(), "");
}

} // namespace
} // namespace hvk
