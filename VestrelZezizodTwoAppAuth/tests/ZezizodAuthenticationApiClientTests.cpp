// The login steps over a recording back-end: the calls in their order, the factor exchanges, the
// IAM's follow-up steps and the errors the login screens get; the device token checked by the
// OpenSSL command line; the biometric factor source.
#include "OpenSSLP256CommandLine.h"
#include "TwoAppTestSupport.h"
#include "VestrelAuthenticationCore/ZezizodChecks.h"
#include "VestrelCore/Extensions/DataCoding.h"
#include "VestrelZezizodTwoAppAuth/ZezizodAuthenticationApiClient.h"
#include "localauth/LAError.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using twoapp::RecordingTwoAppBackend;
using twoapp::run;
using Calls = std::vector<std::string>;

constexpr const char* loginContract = "5120-0042.871";

class LoginSteps : public ::testing::Test {
protected:
    LoginSteps() {
        technical[TechnicalType::contractId] = loginContract;
        backend->activationAnswer = nullptr;
    }

    ZezizodAuthenticationApiClient client() {
        auto stores = std::make_shared<twoapp::ActivationStores>();
        auto authClient = std::make_shared<ZezizodTwoAppAuthClient>(
            twoapp::twoAppServices(stores, backend, scratch.defaults));
        ZezizodAuthenticationApiClient::Services services;
        services.zezizod = backend;
        services.technicalStorageClient.get = [this](TechnicalType type) {
            const auto found = technical.find(type);
            if (found == technical.end())
                throw std::runtime_error("missing");
            return found->second;
        };
        services.cryptoClient.getPrivateKey =
            [this](const std::optional<KeychainQuery>&) -> std::optional<SecKey> {
            if (!deviceKey)
                return std::nullopt;
            return SecKey::of(*deviceKey);
        };
        services.authClient = authClient;
        auto backendForHandler = backend;
        auto defaults = scratch.defaults;
        services.handleAppUpdate = [backendForHandler, defaults, this](std::optional<NextAuthStep> step) {
            handled.push_back(step);
            return ZezizodAppUpdateHandler(backendForHandler, defaults, DeviceInfo::current(),
                                           [] { return Date::fromTimeIntervalSince1970(1'800'000'000); })
                .handle(step);
        };
        return ZezizodAuthenticationApiClient(std::move(services));
    }

    /// The login's outcome: none for success, else its error.
    std::optional<AuthenticationError> outcome(const AuthenticationApi::Step& step) {
        auto result = run(step, keep);
        if (!result.error) {
            EXPECT_TRUE(result.finished);
            EXPECT_EQ(result.values.size(), 1u);
        }
        return result.error;
    }

    std::shared_ptr<RecordingTwoAppBackend> backend = std::make_shared<RecordingTwoAppBackend>();
    std::map<TechnicalType, std::string> technical;
    std::optional<PrivateKey> deviceKey = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    std::vector<std::optional<NextAuthStep>> handled;
    twoapp::ScratchDefaults scratch;
    CancellableSet keep;
};

bool sameCase(const std::optional<AuthenticationError>& a, const AuthenticationError& b) {
    return a && a->description() == b.description();
}

TEST_F(LoginSteps, AnAppPinLoginMakesItsCallsInOrder) {
    EXPECT_EQ(outcome(client().authenticatePin("258014")), std::nullopt);
    EXPECT_EQ(backend->calls,
              (Calls{"authenticationAccess:vesl_login", "appUpdateCheckContinue", "appPinFallback",
                     std::string("passwordCheck:") + loginContract + ":258014"}));
    EXPECT_EQ(handled, (std::vector<std::optional<NextAuthStep>>{NextAuthStep::CONTINUE_REQUIRED}));
}

TEST_F(LoginSteps, TheAnswersOfTheAppPinStepsDecideTheLogin) {
    using Answer = RecordingTwoAppBackend::Answer;
    const auto step = [](std::optional<NextAuthStep> meta, std::optional<NextAuthStep> data = std::nullopt) {
        return [meta, data] { return RecordingTwoAppBackend::answerWith(meta, std::nullopt, data); };
    };
    const auto errors = [](std::vector<std::string> codes) {
        return [codes](const AppPinCheckBody&) {
            std::vector<ZezizodAuthenticationFlowErrorResponse> list;
            for (const auto& code : codes)
                list.push_back({std::nullopt, std::nullopt, code});
            return RecordingTwoAppBackend::answerWith(std::nullopt, list);
        };
    };
    const auto finalStep = [](NextAuthStep next) {
        return [next](const AppPinCheckBody&) { return RecordingTwoAppBackend::answerWith(next); };
    };
    struct Row {
        const char* what;
        std::function<Answer()> fallback;
        std::function<Answer(const AppPinCheckBody&)> check;
        std::optional<AuthenticationError> expected;
        bool checked;
    };
    const AuthenticationError technicalError = AuthenticationError::technical{};
    const Row rows[] = {
        {"a fallback without a step", step(std::nullopt), nullptr, technicalError, false},
        {"a fallback asking for the device token", step(NextAuthStep::DEVICE_TOKEN_RESPONSE_REQUIRED),
         nullptr, technicalError, false},
        {"the password step only in the data's attributes",
         step(std::nullopt, NextAuthStep::PASSWORD_REQUIRED), nullptr, std::nullopt, true},
        {"meta's step wins over the attributes'",
         step(NextAuthStep::DEVICE_TOKEN_RESPONSE_REQUIRED, NextAuthStep::PASSWORD_REQUIRED), nullptr,
         technicalError, false},
        {"a wrong PIN", nullptr, errors({"USERNAME_PASSWORD_WRONG"}), AuthenticationError::wrongPin{}, true},
        // Any other error of the check fails the login, also with the wrong-PIN code second.
        {"the wrong-PIN code second", nullptr, errors({"SOMETHING_ELSE", "USERNAME_PASSWORD_WRONG"}),
         technicalError, true},
        {"an unknown error code", nullptr, errors({"NOT_A_KNOWN_CODE"}), technicalError, true},
        // A code the client's pipeline knows arrives as its failure.
        {"a locked user", nullptr,
         [](const AppPinCheckBody&) {
             return Fail<ZezizodAuthenticationResponse>(ZezizodAPIError(ZezizodAPIError::Case::userLocked));
         },
         AuthenticationError::userLocked{}, true},
        {"a mandatory PIN change", nullptr, finalStep(NextAuthStep::MANDATORY_PIN_CHANGE),
         AuthenticationError::pinChange{}, true},
        {"a mandatory password change", nullptr, finalStep(NextAuthStep::MANDATORY_PASSWORD_CHANGE),
         AuthenticationError::passwordChange{}, true},
        {"the terms to accept", nullptr, finalStep(NextAuthStep::TERMS_OF_SERVICES_ACCEPT_REQUIRED),
         AuthenticationError::termsAcceptanceRequired{}, true},
        {"another final step", nullptr, finalStep(NextAuthStep::SELECTION_REQUIRED), std::nullopt, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        backend = std::make_shared<RecordingTwoAppBackend>();
        backend->appPinFallbackAnswer = row.fallback;
        backend->passwordCheckAnswer = row.check;
        const auto error = outcome(client().authenticatePin("258014"));
        if (row.expected)
            EXPECT_TRUE(sameCase(error, *row.expected)) << (error ? error->description() : "success");
        else
            EXPECT_EQ(error, std::nullopt) << error->description();
        const bool checked =
            std::find(backend->calls.begin(), backend->calls.end(),
                      std::string("passwordCheck:") + loginContract + ":258014") != backend->calls.end();
        EXPECT_EQ(checked, row.checked);
        EXPECT_EQ(std::count(backend->calls.begin(), backend->calls.end(), "retrieveTermsOfServices"), 0);
    }
}

TEST_F(LoginSteps, TheTermsStepFailsWithTheTermsTextOrAnEmptyOne) {
    backend->passwordCheckAnswer = [](const AppPinCheckBody&) {
        return RecordingTwoAppBackend::answerWith(NextAuthStep::TERMS_OF_SERVICES_RETRIEVAL_REQUIRED);
    };
    auto error = outcome(client().authenticatePin("258014"));
    ASSERT_TRUE(error && error->is<AuthenticationError::termsNotAccepted>());
    EXPECT_EQ(error->as<AuthenticationError::termsNotAccepted>()->terms,
              std::optional<std::string>(ZezizodTwoAppMock::termsDocumentAddress));
    EXPECT_EQ(backend->calls.back(), "retrieveTermsOfServices");

    backend->termsAnswer = [] {
        return Just(RetrieveTermsResponse{std::nullopt, std::vector<ZezizodAuthenticationResponseData>{},
                                          std::nullopt})
            .setFailureType<ZezizodAPIError>();
    };
    error = outcome(client().authenticatePin("258014"));
    ASSERT_TRUE(error && error->is<AuthenticationError::termsNotAccepted>());
    EXPECT_EQ(error->as<AuthenticationError::termsNotAccepted>()->terms, std::optional<std::string>(""));
}

TEST_F(LoginSteps, WithoutAStoredContractThePinIsNeverSent) {
    technical.clear();
    EXPECT_TRUE(sameCase(outcome(client().authenticatePin("258014")), AuthenticationError::technical{}));
    EXPECT_EQ(backend->calls, (Calls{"authenticationAccess:vesl_login", "appUpdateCheckContinue"}));
}

TEST_F(LoginSteps, OnlyADeviceTokenIdentifierIsAFactorAndNoOtherMakesACall) {
    const BiometricAuthenticationFactor others[] = {BiometricAuthenticationFactor::none{},
                                                    BiometricAuthenticationFactor::certificate{}};
    for (const auto& factor : others) {
        EXPECT_TRUE(sameCase(outcome(client().authenticateFactor(factor)), AuthenticationError::technical{}));
        EXPECT_TRUE(sameCase(outcome(client().postOptionalUpdateAuthenticateFactor(factor, std::nullopt)),
                             AuthenticationError::technical{}));
    }
    EXPECT_TRUE(backend->calls.empty());
    EXPECT_TRUE(sameCase(outcome(client().setAppPin("258014")), AuthenticationError::technical{}));
}

TEST_F(LoginSteps, TheDeviceTokenCarriesTheChallengeSignedByTheDeviceKey) {
    if (!p256test::OpenSSLP256CommandLine::available())
        GTEST_SKIP() << "no openssl command line";
    const std::string challenge = "q+Yz/8bA==/challenge";
    backend->retrieveAnswer = [challenge](const std::string& id) {
        return Just(DeviceTokenResponse{
                        std::nullopt,
                        DeviceTokenResponseData{id, "device-token",
                                                DeviceTokenDataAttributes{"2036", challenge, {}, {}}},
                        std::nullopt})
            .setFailureType<ZezizodAPIError>();
    };
    std::optional<std::string> sent;
    backend->deviceTokenCheckAnswer = [&sent](const DeviceTokenCheckBody& body) {
        sent = body.jwt;
        return RecordingTwoAppBackend::answerWith(std::nullopt);
    };
    EXPECT_EQ(outcome(client().authenticateFactor(BiometricAuthenticationFactor::bioSecureId{"token-7"})),
              std::nullopt);
    EXPECT_EQ(backend->calls,
              (Calls{"authenticationAccess:vesl_login", "appUpdateCheckContinue", "biometricsFallback",
                     "retrieveDeviceToken:token-7", "deviceTokenCheck"}));
    ASSERT_TRUE(sent);
    const auto lastDot = sent->rfind('.');
    const auto signature = base64URLDecoded(sent->substr(lastDot + 1));
    ASSERT_TRUE(signature);
    p256test::OpenSSLP256CommandLine openssl;
    const std::string input = sent->substr(0, lastDot);
    EXPECT_TRUE(openssl.verifies(deviceKey->publicKey().externalRepresentation(),
                                 ByteView(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()),
                                 *signature));
    const auto payload = base64URLDecoded(input.substr(input.find('.') + 1));
    ASSERT_TRUE(payload);
    const auto claims = JSONDecoder().decode<JSONValue>(std::string(payload->begin(), payload->end()));
    EXPECT_EQ(*claims["challenge"]->stringValue(), challenge);
}

TEST_F(LoginSteps, ADeviceTokenLoginStopsBeforeTheCheckWhenAPieceIsMissing) {
    const auto withoutChallenge = [](const std::string& id) {
        return Just(DeviceTokenResponse{
                        std::nullopt,
                        DeviceTokenResponseData{id, "t", DeviceTokenDataAttributes{"2036", {}, {}, {}}},
                        std::nullopt})
            .setFailureType<ZezizodAPIError>();
    };
    const auto withoutData = [](const std::string&) {
        return Just(DeviceTokenResponse{}).setFailureType<ZezizodAPIError>();
    };
    struct Row {
        const char* what;
        std::function<AnyPublisher<DeviceTokenResponse, ZezizodAPIError>(const std::string&)> answer;
        bool keyMissing;
        std::function<RecordingTwoAppBackend::Answer()> fallback;
    };
    const Row rows[] = {
        {"an answer without a challenge", withoutChallenge, false, nullptr},
        {"an answer without data", withoutData, false, nullptr},
        {"no device key", nullptr, true, nullptr},
        {"a fallback that asks for the password", nullptr, false,
         [] { return RecordingTwoAppBackend::answerWith(NextAuthStep::PASSWORD_REQUIRED); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        backend = std::make_shared<RecordingTwoAppBackend>();
        backend->retrieveAnswer = row.answer;
        backend->biometricsFallbackAnswer = row.fallback;
        if (row.keyMissing)
            deviceKey.reset();
        EXPECT_TRUE(
            sameCase(outcome(client().authenticateFactor(BiometricAuthenticationFactor::bioSecureId{"id"})),
                     AuthenticationError::technical{}));
        EXPECT_EQ(std::count(backend->calls.begin(), backend->calls.end(), "deviceTokenCheck"), 0);
        deviceKey = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    }
}

TEST_F(LoginSteps, AnOptionalUpdateStopsTheLoginAndTheResumeGoesStraightToTheFactor) {
    backend->accessAnswer = [] {
        return RecordingTwoAppBackend::answerWith(NextAuthStep::APP_VERSION_DATA_REQUIRED);
    };
    backend->twin.activationAccessNextStep = NextAuthStep::CONTINUE_REQUIRED;
    // The twin's version answer offers no update: this one does, with its next step.
    backend->appUpdateAnswer = [] {
        return Just(AppUpdateZezizodResponse{
                        std::nullopt,
                        AppUpdateZezizodResponseDataSuccess{"1", "", {true, NextAuthStep::CONTINUE_REQUIRED}},
                        std::nullopt})
            .setFailureType<ZezizodAPIError>();
    };
    auto error = outcome(client().authenticatePin("258014"));
    ASSERT_TRUE(error && error->is<AuthenticationError::appUpdate>())
        << (error ? error->description() : "success");
    const auto& attributes = error->as<AuthenticationError::appUpdate>()->attributes;
    ASSERT_TRUE(attributes);
    EXPECT_TRUE(attributes->optionalUpdate);
    EXPECT_EQ(backend->calls, (Calls{"authenticationAccess:vesl_login", "appUpdateCheck"}));

    backend->calls.clear();
    EXPECT_EQ(outcome(client().postOptionalUpdateAuthenticatePin("258014", attributes->nextAuthStep)),
              std::nullopt);
    EXPECT_EQ(backend->calls, (Calls{"appUpdateCheckContinue", "appPinFallback",
                                     std::string("passwordCheck:") + loginContract + ":258014"}));
    backend->calls.clear();
    EXPECT_EQ(outcome(client().postOptionalUpdateAuthenticatePin("258014", std::nullopt)), std::nullopt);
    EXPECT_EQ(backend->calls,
              (Calls{"appPinFallback", std::string("passwordCheck:") + loginContract + ":258014"}));
}

TEST_F(LoginSteps, AFailedCallReachesTheScreensConvertedAndLogoutAndTermsPassThrough) {
    backend->accessAnswer = [] {
        return Fail<ZezizodAuthenticationResponse>(ZezizodAPIError(ZezizodAPIError::Case::offline));
    };
    EXPECT_TRUE(sameCase(outcome(client().authenticatePin("1")), AuthenticationError::offline{}));
    backend->logoutAnswer = [] { return Fail<Void>(ZezizodAPIError(ZezizodAPIError::Case::unauthorized)); };
    EXPECT_TRUE(sameCase(outcome(client().logout()), AuthenticationError::unauthorized{}));
    backend->logoutAnswer = nullptr;
    EXPECT_EQ(outcome(client().logout()), std::nullopt);
    EXPECT_EQ(outcome(client().acceptTerms()), std::nullopt);
    EXPECT_EQ(backend->calls.back(), "acceptTermsOfServices");
}

TEST(ResolvedNextAuthStep, MetaFirstThenTheAttributesThenNone) {
    const auto answer = [](std::optional<NextAuthStep> meta, bool withMeta,
                           std::optional<NextAuthStep> data) {
        ZezizodAuthenticationResponse response;
        if (withMeta)
            response.meta = ZezizodAuthenticationResponseMeta{meta, "type", std::nullopt};
        ZezizodAuthResponseDataAttributes attributes;
        attributes.nextAuthStep = data;
        response.data = ZezizodAuthenticationResponseData{std::nullopt, "type", attributes};
        return response;
    };
    EXPECT_EQ(
        resolvedNextAuthStep(answer(NextAuthStep::PASSWORD_REQUIRED, true, NextAuthStep::SELECTION_REQUIRED)),
        NextAuthStep::PASSWORD_REQUIRED);
    EXPECT_EQ(resolvedNextAuthStep(answer(std::nullopt, true, NextAuthStep::SELECTION_REQUIRED)),
              NextAuthStep::SELECTION_REQUIRED);
    EXPECT_EQ(resolvedNextAuthStep(answer(std::nullopt, false, std::nullopt)), std::nullopt);
    EXPECT_EQ(resolvedNextAuthStep(ZezizodAuthenticationResponse{}), std::nullopt);
}

class CountingBiometryStore final : public SecureLocalStoreProtocol {
public:
    bool biometry = true;
    SecAccessControl accessControl() const override {
        return *SecAccessControl::create(Accessibility::whenUnlockedThisDeviceOnly,
                                         AccessControlFlags::biometryAny);
    }
    OSStatus save(const std::string&, const Data&) override { return errSecSuccess; }
    OSStatus saveProtected(const std::string&, const Data&) override { return errSecSuccess; }
    std::optional<Data> load(const std::string&) override { return std::nullopt; }
    std::optional<Data> loadProtected(const std::string&, const LAContext&) override { return std::nullopt; }
    void delete_(const std::string&) override {}
    void deleteProtected(const std::string&) override {}
    bool exists(const std::string&) override { return false; }
    bool existsProtected(const std::string&) override { return false; }
    bool isBiometryAvailable() override { return biometry; }
};

TEST(TwoAppBiometricFactor, AvailabilityAndReadFailuresTable) {
    auto store = std::make_shared<CountingBiometryStore>();
    bool token = true, contract = true;
    std::optional<Error> readFailure;
    BioSecureStorageClient bio;
    bio.isAvailable = [&](BioSecureType type) { return type == BioSecureType::deviceTokenId && token; };
    bio.publish = [&](BioSecureType, std::optional<LAContext>) -> AnyPublisher<std::string, Error> {
        if (readFailure)
            return Fail<std::string>(*readFailure);
        return Just(std::string("token-7")).setFailureType<Error>();
    };
    TechnicalStorageClient technicalStorage;
    technicalStorage.isAvailable = [&](TechnicalType type) {
        return type == TechnicalType::contractId && contract;
    };
    auto fetcher = makeZezizodTwoAppBiometricsFetcher(bio, technicalStorage, store);

    EXPECT_EQ(fetcher.checkBiometricsAvailability(), std::nullopt);
    store->biometry = false;
    EXPECT_EQ(fetcher.checkBiometricsAvailability(), BiometricsFetcherError::biometricsLocked);
    store->biometry = true;
    token = false;
    EXPECT_EQ(fetcher.checkBiometricsAvailability(), BiometricsFetcherError::biometricsChanged);
    contract = false;
    EXPECT_EQ(fetcher.checkBiometricsAvailability(), BiometricsFetcherError::error);

    CancellableSet keep;
    auto read = run(fetcher.getBiometricAuthenticationFactor(), keep);
    ASSERT_EQ(read.values.size(), 1u);
    EXPECT_EQ(read.values[0].as<BiometricAuthenticationFactor::bioSecureId>()->id, "token-7");
    const std::pair<Error, BiometricsFetcherError> failures[] = {
        {Error(BioSecureStorageError::readingFailed), BiometricsFetcherError::readingFailed},
        {Error(LAError{LAErrorCode::userCancel}), BiometricsFetcherError::biometricsCancelled},
        {Error(LAError{LAErrorCode::systemCancel}), BiometricsFetcherError::biometricsCancelled},
        {Error(LAError{LAErrorCode::appCancel}), BiometricsFetcherError::biometricsCancelled},
        {Error(LAError{LAErrorCode::biometryLockout}), BiometricsFetcherError::biometricsLocked},
        {Error(LAError{LAErrorCode::authenticationFailed}), BiometricsFetcherError::readingFailed},
        {Error(std::string("anything else")), BiometricsFetcherError::readingFailed},
    };
    for (const auto& [failure, expected] : failures) {
        readFailure = failure;
        EXPECT_EQ(run(fetcher.getBiometricAuthenticationFactor(), keep).error, expected)
            << failure.description();
    }
}

} // namespace
} // namespace hvk
