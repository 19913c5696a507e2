// The app PIN (the SDK enrolment with PIN) and the biometrics step that completes an enrolment.
#include "ClientTestSupport.h"
#include "FuturaeTestSupport.h"
#include "security/Digest.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::ClientFixture;
using fixtures::problem;

const OneAppAuthError* oneAppError(const std::optional<Error>& failure) {
    return failure ? failure->as<OneAppAuthError>() : nullptr;
}

TEST(TolvoOneAppAuthClientPin, ShortCodeWithSpacesReachesTheSdkWithoutThem) {
    ClientFixture f;
    f.startActivation("ABCD EFGH IJKL MNOP", ActivationCodeType::shortCode);
    auto activated = f.run(f.client->activateAppPin(std::nullopt, "135790"));
    ASSERT_EQ(activated->values, std::vector<bool>{true});
    EXPECT_TRUE(activated->finished);
    ASSERT_EQ(f.futurae->count("enrollActivationCode"), 1);
    EXPECT_EQ(f.futurae->calls[0].second, "135790|ABCDEFGHIJKLMNOP");
    // The back-end saw the code as entered.
    EXPECT_EQ(f.backEnd->enrollmentRequests.at(0).activationCodeHash,
              SHA256::hash(dataFromString("ABCD EFGH IJKL MNOP")).hex(HexCase::upper));
    EXPECT_EQ(f.storage->current, "u-new");
    EXPECT_TRUE(f.attempts.attemptUuid) << "the enrolment is completed by the biometrics step";
}

TEST(TolvoOneAppAuthClientPin, QRCodesReachTheSdkUnchanged) {
    for (const auto type : {ActivationCodeType::qrCode, ActivationCodeType::crontoSign}) {
        ClientFixture f;
        f.startActivation("code with space", type);
        auto activated = f.run(f.client->activateAppPin(std::nullopt, "135790"));
        ASSERT_EQ(activated->values, std::vector<bool>{true});
        ASSERT_EQ(f.futurae->count("enrollQRCode"), 1);
        EXPECT_EQ(f.futurae->calls[0].second, "135790|code with space");
    }
}

TEST(TolvoOneAppAuthClientPin, WithoutPendingActivationTheSdkIsNotAsked) {
    ClientFixture f;
    f.startActivation();
    f.client->clearUserActivationData([] {});
    auto activated = f.run(f.client->activateAppPin(std::nullopt, "135790"));
    ASSERT_TRUE(oneAppError(activated->failure));
    EXPECT_TRUE(oneAppError(activated->failure)->is<OneAppAuthError::technical>());
    EXPECT_TRUE(activated->values.empty());
    EXPECT_TRUE(f.futurae->calls.empty());
}

TEST(TolvoOneAppAuthClientPin, AFailedEnrolmentIsNeverAccepted) {
    struct Case {
        const char* what;
        std::optional<Error> sdkFailure;
        bool noAccount;
        OneAppAuthError expected;
        bool kept;
    };
    const Case cases[] = {
        {"expired code", Error(OneAppAuthError(OneAppAuthError::expiredEnrollment{})), false,
         OneAppAuthError::expiredEnrollment{}, false},
        {"retriable", Error(OneAppAuthError(OneAppAuthError::temporaryWithResume{})), false,
         OneAppAuthError::temporaryWithResume{}, true},
        {"other SDK error", Error(std::runtime_error("sdk")), false, OneAppAuthError::technical{}, false},
        {"no account after the enrolment", std::nullopt, true, OneAppAuthError::technical{}, false},
    };
    for (const auto& c : cases) {
        ClientFixture f;
        if (c.sdkFailure)
            f.futurae->failures.emplace("enrollActivationCode", *c.sdkFailure);
        if (c.noAccount)
            f.futurae->enrolled.clear();
        f.startActivation();
        auto activated = f.run(f.client->activateAppPin(std::nullopt, "135790"));
        EXPECT_TRUE(activated->values.empty()) << c.what;
        ASSERT_TRUE(oneAppError(activated->failure)) << c.what;
        EXPECT_EQ(*oneAppError(activated->failure), c.expected) << c.what;
        EXPECT_EQ(f.attempts.activationCode.has_value(), c.kept) << c.what;
        EXPECT_EQ(f.keys.keys.size(), c.kept ? 1u : 0u) << c.what;
    }
}

TEST(TolvoOneAppAuthClientPin, BiometricsOrTheirSkipCompleteTheEnrolment) {
    for (const bool withBiometrics : {true, false}) {
        ClientFixture f;
        f.startActivation();
        f.run(f.client->activateAppPin(std::nullopt, "135790"));
        auto completed = f.run(withBiometrics ? f.client->activateBiometrics(nullptr)
                                              : f.client->skipActivatingBiometrics());
        EXPECT_TRUE(completed->finished) << withBiometrics;
        EXPECT_EQ(f.futurae->count("activateBiometrics"), withBiometrics ? 1 : 0);
        EXPECT_EQ(f.backEnd->count("completeEnrollmentAttempt"), 1);
        EXPECT_FALSE(f.attempts.attemptUuid);
    }
}

TEST(TolvoOneAppAuthClientPin, FailedBiometricActivationRollsBackWithoutCompletion) {
    ClientFixture f;
    f.futurae->failures.emplace("activateBiometrics", Error(std::runtime_error("no biometrics")));
    f.startActivation();
    f.run(f.client->activateAppPin(std::nullopt, "135790"));
    auto completed = f.run(f.client->activateBiometrics(nullptr));
    ASSERT_TRUE(oneAppError(completed->failure));
    EXPECT_TRUE(oneAppError(completed->failure)->is<OneAppAuthError::technical>());
    EXPECT_EQ(f.backEnd->count("completeEnrollmentAttempt"), 0);
    EXPECT_FALSE(f.attempts.activationCode);
    EXPECT_TRUE(f.keys.keys.empty());
}

TEST(TolvoOneAppAuthClientPin, SkippingBiometricsDuringAMigrationSucceedsAtOnce) {
    ClientFixture f;
    f.attempts.setMigrationUserIds({"a"});
    auto completed = f.run(f.client->skipActivatingBiometrics());
    EXPECT_TRUE(completed->finished);
    EXPECT_TRUE(f.backEnd->sent.empty());
}

} // namespace
} // namespace hvk
