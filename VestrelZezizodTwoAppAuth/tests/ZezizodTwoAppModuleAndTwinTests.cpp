#include "TwoAppTestSupport.h"
#include "VestrelAuthenticationCore/ZezizodChecks.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppAuthModule.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using twoapp::run;

URL route(const char* text) {
    return *URL::parse(text);
}

TEST(TwoAppModuleRoutes, HostsAndPathsTable) {
    const TransactionSigningRouteData signing{Binding<bool>::constant(false), Binding<bool>::constant(true),
                                              Binding<bool>::constant(false),
                                              TransactionSigningUseCase::standard};
    struct Row {
        const char* url;
        std::any data;
        bool handled;
        bool view;
    };
    const std::vector<Row> rows = {
        {"//authentication/login", {}, true, true},
        {"//authentication/login?startAction=true", {}, true, true},
        {"//authentication/secondFactorAuthDisclaimerDetails", {}, true, true},
        {"//authentication/secondFactorAuthDisclaimerDetails", std::any(42), true, true},
        {"//authentication/transaction", std::any(signing), true, true},
        {"//authentication/sign/transaction", std::any(signing), true, true},
        {"//authentication/sign/transaction", {}, true, false},
        {"//authentication/unknown", {}, true, false},
        {"//startup/fetchAppUpdateData", {}, true, false},
        {"//accounts", {}, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(ZezizodTwoAppAuthModule::canHandle(route(row.url), row.data), row.handled);
        const auto answer = ZezizodTwoAppAuthModule::response(route(row.url), row.data);
        EXPECT_EQ(answer.has_value(), row.view);
        if (answer)
            EXPECT_TRUE(answer->is<ModularResponse::view>());
    }
}

class TwoAppTwin : public ::testing::Test {
protected:
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    ZezizodTwoAppMock twin{clock, 300, NextAuthStep::APP_VERSION_DATA_REQUIRED};
    CancellableSet keep;
};

TEST_F(TwoAppTwin, DelayedAnswersArriveAfterTheDelayWithTheStepOfTheirCall) {
    auto answers = std::make_shared<std::vector<ZezizodAuthenticationResponse>>();
    twin.activationAccess("token")
        .sink([](const Completion<ZezizodAPIError>&) {},
              [answers](const auto& answer) { answers->push_back(answer); })
        .store(keep);
    twin.activationAccessNextStep = NextAuthStep::CONTINUE_REQUIRED;
    clock->advance(std::chrono::milliseconds(299));
    EXPECT_TRUE(answers->empty());
    clock->advance(std::chrono::milliseconds(1));
    ASSERT_EQ(answers->size(), 1u);
    EXPECT_EQ(answers->front().nextAuthStep(), NextAuthStep::APP_VERSION_DATA_REQUIRED);
    // Later calls see the new step.
    EXPECT_EQ(
        run(twin.authenticationAccess(ApplicationIdOption::twoAppLogin), keep).values.at(0).nextAuthStep(),
        NextAuthStep::CONTINUE_REQUIRED);
}

TEST_F(TwoAppTwin, FixedAnswers) {
    auto token = run(twin.retrieveDeviceToken("x"), keep);
    ASSERT_EQ(token.values.size(), 1u);
    EXPECT_EQ(token.values[0].data->id, "1");
    EXPECT_EQ(token.values[0].data->attributes->challenge, "testChallenge");
    EXPECT_EQ(run(twin.biometricsFallback(), keep).values.at(0).nextAuthStep(),
              NextAuthStep::DEVICE_TOKEN_RESPONSE_REQUIRED);
    EXPECT_EQ(run(twin.appPinFallback(), keep).values.at(0).nextAuthStep(), NextAuthStep::PASSWORD_REQUIRED);
    EXPECT_EQ(run(twin.passwordCheck(AppPinCheckBody{"a", "b"}), keep).values.at(0).nextAuthStep(),
              std::nullopt);
    EXPECT_EQ(run(twin.retrieveTermsOfServices(), keep).values.at(0).termsText(),
              ZezizodTwoAppMock::termsDocumentAddress);

    auto registered = std::make_shared<std::vector<DeviceTokenResponse>>();
    twin.registerDeviceToken({})
        .sink([](const auto&) {}, [registered](const auto& a) { registered->push_back(a); })
        .store(keep);
    auto pin = std::make_shared<std::vector<ZezizodAuthenticationResponse>>();
    twin.appPinAccess().sink([](const auto&) {}, [pin](const auto& a) { pin->push_back(a); }).store(keep);
    clock->advance(std::chrono::milliseconds(300));
    ASSERT_EQ(registered->size(), 1u);
    EXPECT_EQ(registered->front().data->id, "deviceTokenId");
    EXPECT_EQ(registered->front().data->attributes->validTo, "Time");
    ASSERT_EQ(pin->size(), 1u);
    EXPECT_EQ(pin->front().nextAuthStep(), NextAuthStep::SELECTION_REQUIRED);
}

TEST_F(TwoAppTwin, AppPinAccessThroughTheClientOffersTheSelection) {
    auto stores = std::make_shared<twoapp::ActivationStores>();
    auto twinNow = std::make_shared<ZezizodTwoAppMock>(std::make_shared<ImmediateScheduler>(), 0,
                                                       NextAuthStep::CONTINUE_REQUIRED);
    twoapp::ScratchDefaults scratch;
    ZezizodTwoAppAuthClient client(twoapp::twoAppServices(stores, twinNow, scratch.defaults));
    EXPECT_EQ(run(client.checkForExistingAppPin(), keep).values, std::vector<bool>{true});
}

TEST_F(TwoAppTwin, TheMaintenanceMessageHoldsAtAnyDate) {
    auto twinNow = std::make_shared<ZezizodTwoAppMock>(std::make_shared<ImmediateScheduler>(), 0,
                                                       NextAuthStep::CONTINUE_REQUIRED);
    for (const auto when :
         {Date::fromTimeIntervalSince1970(0), Date::fromTimeIntervalSince1970(4'000'000'000)}) {
        auto shown =
            run(ZezizodMaintenanceCheck(twinNow, [when] { return when; }).maintenanceResponses(), keep);
        ASSERT_EQ(shown.values.size(), 1u);
        EXPECT_EQ(shown.values[0].size(), 1u);
    }
}

} // namespace
} // namespace hvk
