/*
 * Checks the small clients of the interface layer and then the test doubles themselves. The camera
 * tests install a fake as the process-wide capture system, so the live client talks to it and not
 * to a device. The tests of the fakes share one path: ask for a step, hold it in a Recording, let
 * the test answer, then read what the Recording collected.
 */
#include "AuthenticationFakes.h"
#include "VestrelAuthenticationCore/Interfaces/AVCaptureDeviceClient.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationTextsConfiguration.h"
#include "VestrelCore/Scanner/tests/FakeCaptureSystem.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::Recording;

TEST(AuthenticationTextsConfiguration, EachVariantNamesItsOwnReactivationText) {
    // The texts themselves, not their keys: the dialog shows the value as it stands.
    EXPECT_EQ(
        AuthenticationTextsOneAppConfiguration().authenticationForgotAppPinReactivationDialogDescription(),
        L10n::authentication_forgot_app_pin_reactivation_dialog_description());
    // If the lookup handed back the key for lack of a text, the comparison above would still hold,
    // since both sides would be that key.
    EXPECT_NE(L10n::authentication_forgot_app_pin_reactivation_dialog_description(),
              "authentication_forgot_app_pin_reactivation_dialog_description");
    EXPECT_EQ(
        AuthenticationTextsTwoAppConfiguration().authenticationForgotAppPinReactivationDialogDescription(),
        L10n::authentication_forgot_app_pin_reactivation_dialog_description_2());
    EXPECT_EQ(AuthenticationTextsTwoAppConfiguration("Reactivate?")
                  .authenticationForgotAppPinReactivationDialogDescription(),
              "Reactivate?");

    AuthenticationTextsConfigurationProtocolMock mock("first");
    const AuthenticationTextsConfigurationProtocol& texts = mock;
    EXPECT_EQ(texts.authenticationForgotAppPinReactivationDialogDescription(), "first");
    // Changing the field between two reads shows that the getter returns the present value, not
    // one fixed at construction.
    mock.description += " and more";
    EXPECT_EQ(texts.authenticationForgotAppPinReactivationDialogDescription(), "first and more");
}

class CameraClient : public ::testing::Test {
protected:
    // The current capture system is static state, so TearDown has to clear it, or a later test
    // outside this fixture would still reach this camera.
    void SetUp() override { CaptureSystem::setCurrent(camera); }
    void TearDown() override { CaptureSystem::setCurrent(nullptr); }
    std::shared_ptr<fixtures::FakeCaptureSystem> camera = std::make_shared<fixtures::FakeCaptureSystem>();
};

TEST_F(CameraClient, TheLiveClientReadsTheDevicesStatus) {
    auto client = AVCaptureDeviceClient::live();
    // The client is made once and the status changes afterwards, so a client that read the status
    // only at creation would fail in this loop.
    for (auto status : {AVAuthorizationStatus::notDetermined, AVAuthorizationStatus::restricted,
                        AVAuthorizationStatus::denied, AVAuthorizationStatus::authorized}) {
        camera->status = status;
        EXPECT_EQ(client.authorizationStatus(), status);
    }
}

TEST_F(CameraClient, AnAccessRequestStartsAtOnceAndDeliversTheAnswerOnce) {
    auto client = AVCaptureDeviceClient::live();
    for (bool granted : {true, false}) {
        camera->grantsAccess = granted;
        const int before = camera->accessRequests;
        auto request = client.requestAccess(AVMediaType::video);
        EXPECT_EQ(camera->accessRequests, before + 1) << "asked before anybody subscribes";
        // Both subscribers arrive after the request was made, yet each gets the answer, so the
        // publisher must keep and replay it. In the first round both see {true} while the counter
        // rises by one, not two.
        Recording answer(request);
        Recording again(request);
        EXPECT_EQ(answer.values(), std::vector<bool>{granted});
        EXPECT_TRUE(answer.finished());
        EXPECT_EQ(again.values(), std::vector<bool>{granted}) << "the one answer, not a second request";
        EXPECT_EQ(camera->accessRequests, before + 1);
    }
}

TEST(AuthenticationFakes, TheFakesStandInForTheVariantWhileTheyLive) {
    auto& container = Container::shared();
    {
        fixtures::AuthenticationFakes fakes(container);
        // The casts turn the concrete pointer into the interface pointer before the comparison.
        // Both interfaces must lead to the same client, so that calls made through either end up
        // in one record.
        EXPECT_EQ(container.resolve<AuthenticationProtocol>().get(),
                  static_cast<AuthenticationProtocol*>(fakes.client.get()));
        EXPECT_EQ(container.resolve<OneAppAuthenticationProtocol>().get(),
                  static_cast<OneAppAuthenticationProtocol*>(fakes.client.get()));
        EXPECT_EQ(container.resolve<AuthenticationApi>(), fakes.api);
        EXPECT_EQ(container.resolve<BiometricsFetcherProtocol>(), fakes.biometrics);
        EXPECT_EQ(container.resolve<KeyTypeProtocol>(), fakes.keyType);
    }
    // This holds only as long as the former root of the shared container has no AuthenticationApi
    // of its own.
    EXPECT_FALSE(container.optional<AuthenticationApi>()) << "the registration ends with the fakes";
}

TEST(AuthenticationFakes, LoginStepsStayOpenUntilTheTestAnswersThem) {
    fixtures::FakeAuthenticationApi api;
    Recording first(api.authenticatePin("123456"));
    Recording second(api.authenticateFactor(BiometricAuthenticationFactor::none{}));
    EXPECT_EQ(api.openSteps(), 2u);
    EXPECT_FALSE(first.ended());
    // One call answers both open steps and empties the open list, so the later succeed() reaches
    // only the logout step.
    api.fail(AuthenticationError::wrongPin{AppPinEntryRetryError::twoAttemptsLeft});
    ASSERT_TRUE(first.failure());
    EXPECT_TRUE(second.failure());
    EXPECT_EQ(api.openSteps(), 0u);
    Recording third(api.logout());
    api.succeed();
    EXPECT_EQ(third.values().size(), 1u);
    EXPECT_TRUE(third.finished());
    EXPECT_EQ(api.operations(),
              (std::vector<std::string>{"authenticatePin", "authenticateFactor", "logout"}));
    EXPECT_EQ(api.calls()[0].pin, "123456");

    // The inner optional is spelled out because the field has two levels. An error inside fails
    // steps at once and an empty inner value lets them succeed at once, while assigning plain
    // std::nullopt clears the outer level and leaves steps open again.
    api.immediateAnswer = std::optional<AuthenticationError>(AuthenticationError::offline{});
    Recording immediate(api.acceptTerms());
    ASSERT_TRUE(immediate.failure());
    EXPECT_TRUE(immediate.failure()->is<AuthenticationError::offline>());
}

TEST(AuthenticationFakes, BiometricFetchesStayOpenUntilTheTestAnswersThem) {
    fixtures::FakeBiometricsFetcher fetcher;
    Recording fetch(fetcher.getBiometricAuthenticationFactor());
    EXPECT_EQ(fetcher.openFetches(), 1u);
    fetcher.deliver(BiometricAuthenticationFactor::none{});
    ASSERT_EQ(fetch.values().size(), 1u);
    EXPECT_TRUE(fetch.finished());
    Recording cancelled(fetcher.getBiometricAuthenticationFactor());
    // The first fetch is already answered, so this failure ends only the second one; the total
    // below still counts both.
    fetcher.fail(BiometricsFetcherError::biometricsCancelled);
    EXPECT_EQ(cancelled.failure(), BiometricsFetcherError::biometricsCancelled);
    EXPECT_EQ(fetcher.fetches(), 2u);
}

} // namespace
} // namespace hvk
