// The client over the real SDK wrapper, the simulated SDK and service, real device keys and the
// contracts over the SDK's accounts: an activation by code with the app PIN, the first login, and
// biometrics re-enabled with the PIN.
#include "ClientTestSupport.h"
#include "FuturaeTestSupport.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "VestrelTolvoOneAppAuth/Api/RequestSigning.h"
#include "VestrelTolvoOneAppAuth/Client/TolvoOneAppKeyTypeConfiguration.h"
#include "VestrelTolvoOneAppAuth/Contracts/TolvoFuturaeContractManager.h"
#include "VestrelTolvoOneAppAuth/Errors/TolvoOneAppAuthErrorClient.h"
#include "di/Container.h"
#include "security/Digest.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::record;

/// Unlocks with the SDK PIN through the wrapper, as the PIN screen would.
class PinUnlock final : public FuturaeUnlocking {
public:
    explicit PinUnlock(std::shared_ptr<FuturaeProtocol> sdk)
        : sdk_(std::move(sdk)) {}
    int unlocks = 0;
    AnyView unlockView(AnyView content) const override { return content; }
    void unlockAsync(UnlockCompletion) override {}
    AnyPublisher<Void, Error> unlock() override {
        ++unlocks;
        return sdk_->unlockSDK(fixtures::sdkPin);
    }

private:
    std::shared_ptr<FuturaeProtocol> sdk_;
};

struct SdkRoad : ::testing::Test {
    SdkRoad() {
        Container::shared().register_<KeyTypeProtocol>(
            [] { return std::make_shared<TolvoOneAppKeyTypeConfiguration>(); });
        backEnd->authenticationAttempt.mobileAuthUri.clear();
        unlock = std::make_shared<PinUnlock>(env.client);
        contracts = std::make_shared<TolvoFuturaeContractManager>(
            CryptoClient::live(env.keychain, env.mainQueue), storage, env.client, unlock);
        auto dependencies = fixtures::sdkClientDependencies(env, backEnd, storage, contracts);
        dependencies.unlockHelper = unlock;
        dependencies.attempts = &env.attempts;
        client = TolvoOneAppAuthClient::make(std::move(dependencies));
    }

    template <class O, class F>
    std::shared_ptr<fixtures::Received<O, F>> run(const AnyPublisher<O, F>& publisher) {
        auto received = record(publisher);
        env.settle();
        return received;
    }

    /// The back-end's login answer names a fresh login session of the service.
    StrongAuthSession offerLogin(const std::string& userId) {
        auto session = env.session(StrongAuthSessionKind::login, userId);
        backEnd->authenticationAttempt.mobileAuthUri =
            "https://auth.test.invalid/mobile_auth?session_token=" + session.sessionToken +
            "&user_id=" + userId;
        return session;
    }

    /// Activation by `code` with the app PIN, completed without biometrics.
    void activate(const std::string& code, ActivationCodeType type) {
        auto submitted = run(client->submitActivationCode(code, type));
        ASSERT_TRUE(submitted->finished);
        auto pinSet = run(client->activateAppPin(std::nullopt, fixtures::sdkPin));
        ASSERT_EQ(pinSet->values, std::vector<bool>{true})
            << (pinSet->failure ? pinSet->failure->description() : "pending");
        auto completed = run(client->skipActivatingBiometrics());
        ASSERT_TRUE(completed->finished)
            << (completed->failure ? completed->failure->description() : "pending");
    }

    fixtures::FuturaeEnvironment env;
    std::shared_ptr<fixtures::FakeOneAppBackEnd> backEnd = std::make_shared<fixtures::FakeOneAppBackEnd>();
    std::shared_ptr<fixtures::MemoryContracts> storage = std::make_shared<fixtures::MemoryContracts>();
    std::shared_ptr<ContractManager> contracts;
    std::shared_ptr<PinUnlock> unlock;
    std::shared_ptr<TolvoOneAppAuthClient> client;
};

TEST_F(SdkRoad, ActivationByQRCodeThenFirstLogin) {
    const auto enrolment = env.service->createEnrolment("user-7", "Holder Seven");
    ASSERT_NO_FATAL_FAILURE(activate(enrolment.activationCode, ActivationCodeType::qrCode));

    EXPECT_EQ(storage->current, "user-7");
    const auto keyId = storage->keychainIds.at("user-7");
    EXPECT_NE(keyId, enrolment.activationCode);
    auto crypto = CryptoClient::live(env.keychain, env.mainQueue);
    EXPECT_FALSE(crypto.getSubjectPublicKeyInfoWithId(keyId).empty())
        << "the contract's key is in the keychain";
    ASSERT_EQ(backEnd->enrollmentCompletions.size(), 1u);
    EXPECT_EQ(backEnd->enrollmentCompletions[0].userId, "user-7");
    EXPECT_EQ(backEnd->enrollmentCompletions[0].deviceId, env.client->getAccounts().at(0).deviceId);
    EXPECT_FALSE(env.attempts.activationCode);

    const auto session = offerLogin("user-7");
    auto login = run(client->authenticateOnActivation());
    ASSERT_TRUE(login->finished) << (login->failure ? login->failure->description() : "pending");
    EXPECT_EQ(env.service->sessionOutcome(session.sessionId), StrongAuthOutcome::approved);
    ASSERT_EQ(backEnd->authenticationCompletions.size(), 1u);
    EXPECT_EQ(backEnd->authenticationCompletions[0].sessionIdHash,
              SHA256::hash(dataFromString(session.sessionId)).hex(HexCase::upper));
    EXPECT_TRUE(env.client->isLocked()) << "a login ends with the SDK locked";
}

TEST_F(SdkRoad, EachFurtherContractBecomesCurrentAndIsCompletedUnderItsOwnUser) {
    const auto first = env.service->createEnrolment("user-1", "Holder One");
    ASSERT_NO_FATAL_FAILURE(activate(first.activationCode, ActivationCodeType::qrCode));
    // The third contract is the one where the SDK's first account other than the current one is an
    // older contract, not the new one.
    for (const std::string user : {"user-2", "user-3"}) {
        ASSERT_TRUE(run(env.client->unlockSDK(fixtures::sdkPin))->finished);
        const auto further = env.service->createEnrolment(user, "Holder " + user);
        ASSERT_TRUE(
            run(client->submitActivationCode(further.activationCode, ActivationCodeType::qrCode))->finished);
        auto enrolled = run(client->enrollAccountWithCode(further.activationCode));
        ASSERT_TRUE(enrolled->finished) << (enrolled->failure ? enrolled->failure->description() : "pending");
        EXPECT_EQ(storage->current, user);
        ASSERT_FALSE(backEnd->enrollmentCompletions.empty());
        EXPECT_EQ(backEnd->enrollmentCompletions.back().userId, user);
    }
    EXPECT_EQ(env.client->getAccounts().size(), 3u);
}

TEST_F(SdkRoad, RequestsAreSignedWithTheActivationsKeyThenTheContractsKey) {
    const auto enrolment = env.service->createEnrolment("user-6", "Holder Six");
    RequestSigner signer(CryptoClient::live(env.keychain, env.mainQueue), storage, env.attempts);
    URLRequest request(*URL::parse("https://auth.test.invalid/fut/enrollment/attempts/complete"));
    request.httpMethod = "PUT";

    auto submitted = run(client->submitActivationCode(enrolment.activationCode, ActivationCodeType::qrCode));
    ASSERT_TRUE(submitted->finished);
    const auto activationKey = signer.signingKeyId(std::nullopt);
    ASSERT_TRUE(activationKey);
    EXPECT_EQ(activationKey, env.attempts.activationKeyId);
    EXPECT_TRUE(signer.sign(request, std::nullopt).value(TolvoHeaders::signature));

    run(client->activateAppPin(std::nullopt, fixtures::sdkPin));
    auto completed = run(client->skipActivatingBiometrics());
    ASSERT_TRUE(completed->finished);
    EXPECT_EQ(signer.signingKeyId(std::nullopt), activationKey) << "the contract keeps the activation's key";
    EXPECT_TRUE(signer.sign(request, std::nullopt).value(TolvoHeaders::signature));
}

TEST_F(SdkRoad, FirstLoginLongAfterTheActivationUnlocksTheSdkFirst) {
    const auto enrolment = env.service->createEnrolment("user-8", "Holder Eight");
    ASSERT_NO_FATAL_FAILURE(activate(enrolment.shortCode, ActivationCodeType::shortCode));
    // The SDK locks itself once its unlock window is over.
    env.advance(120);
    ASSERT_TRUE(env.client->isLocked());

    const auto session = offerLogin("user-8");
    auto login = run(client->authenticateOnActivation());
    ASSERT_TRUE(login->finished) << (login->failure ? login->failure->description() : "pending");
    EXPECT_EQ(unlock->unlocks, 1);
    EXPECT_EQ(env.service->sessionOutcome(session.sessionId), StrongAuthOutcome::approved);
}

TEST_F(SdkRoad, ReactivationWithThePinTurnsBiometricUnlockOn) {
    env.enrol("user-9");
    ASSERT_NO_FATAL_FAILURE(run(env.client->lockSDK()));
    ASSERT_NE(env.client->checkActiveUnlockMethods(), FuturaeUnlockType::biometrics);

    env.prompt->answerNext(BiometricPromptResult::approved);
    auto reactivated = run(client->reactivate(fixtures::sdkPin));
    ASSERT_EQ(reactivated->values, std::vector<bool>{true})
        << (reactivated->failure ? reactivated->failure->description() : "pending");
    EXPECT_EQ(env.client->checkActiveUnlockMethods(), FuturaeUnlockType::biometrics);
    EXPECT_TRUE(client->isSoftLockFunctionalityAvailable());
}

// The SDK answers on its own queue. A reactivation (the road of a changed biometric enrolment, right
// before its login) asks the device and hands its outcome on from the main queue, where the screens
// subscribe and cancel: never beside it on the SDK's thread.
TEST_F(SdkRoad, AReactivationTakesTheSdksAnswersOnTheMainQueue) {
    env.enrol("user-9");
    ASSERT_NO_FATAL_FAILURE(run(env.client->lockSDK()));
    env.prompt->answerNext(BiometricPromptResult::approved);
    const auto asked = env.prompt->requests().size();

    auto reactivated = record(client->reactivate(fixtures::sdkPin));
    env.sdkQueue->advance();
    EXPECT_EQ(env.prompt->requests().size(), asked) << "the device was asked from the SDK's queue";
    env.mainQueue->advance();
    EXPECT_EQ(env.prompt->requests().size(), asked + 1);
    for (int round = 0; round < 8 && !reactivated->finished; ++round) {
        env.sdkQueue->advance();
        EXPECT_FALSE(reactivated->finished) << "handed on from the SDK's queue, round " << round;
        env.mainQueue->advance();
    }
    ASSERT_EQ(reactivated->values, std::vector<bool>{true})
        << (reactivated->failure ? reactivated->failure->description() : "pending");
    EXPECT_EQ(env.client->checkActiveUnlockMethods(), FuturaeUnlockType::biometrics);
}

TEST_F(SdkRoad, ReactivationFailures) {
    env.enrol("user-9");
    run(env.client->lockSDK());

    // The wrapper reports a wrong PIN as a login error of its own; it reaches the screen unchanged.
    auto wrongPin = run(client->reactivate("000000"));
    ASSERT_TRUE(wrongPin->failure);
    ASSERT_TRUE(wrongPin->failure->is<AuthenticationError>());
    EXPECT_TRUE(wrongPin->failure->as<AuthenticationError>()->is<AuthenticationError::wrongPin>());

    env.prompt->answerNext(BiometricPromptResult::cancelled);
    auto refused = run(client->reactivate(fixtures::sdkPin));
    ASSERT_TRUE(refused->failure);
    ASSERT_TRUE(refused->failure->is<AuthenticationError>());
    EXPECT_TRUE(refused->failure->as<AuthenticationError>()->is<AuthenticationError::technical>());
    EXPECT_NE(env.client->checkActiveUnlockMethods(), FuturaeUnlockType::biometrics);
}

} // namespace
} // namespace hvk
