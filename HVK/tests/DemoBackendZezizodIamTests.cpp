// The demonstration IAM of the two-app program, reached by the app's own IAM client and login
// steps over pinned HTTPS: the activation sets the app PIN and registers a device token, the
// logins with the app PIN (after the optional update and the terms) and with the device token,
// whose ES256 token the IAM checks against the registered key; a foreign key, a replayed token and
// a wrong PIN are refused, and what the IAM knows outlives a restart.
#include "DemoBackend/DemoBackendZezizodIam.h"
#include "DemoBackendSupport.h"

#include "VestrelAuthenticationCore/ZezizodChecks.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelCore/Storage/PersistenceKeys.h"
#include "VestrelZezizodTwoAppAuth/ECCGenerator.h"
#include "VestrelZezizodTwoAppAuth/ZezizodAuthenticationApiClient.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppAuthClient.h"
#include "foundation/Base64.h"
#include "foundation/TemporaryDirectory.h"
#include "keychain/SecKeyP256.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hvk::testing {
namespace {

// Written to the contract file the back-end answers from and also returned by the login's storage
// client, so the app and the IAM speak of the same contract.
constexpr const char* iamContract = "5120-0042.871";
constexpr const char* iamPin = "258014";

// Turns the publisher's own failure type into the general Error, so that one await serves
// publishers of every failure type.
template <class T, class F> resttest::Outcome<T> iamAwait(const AnyPublisher<T, F>& publisher) {
    return resttest::await(publisher.mapError([](const F& error) { return Error(error); }));
}

/// Fails when the IAM's client or the login fails, with the error's name.
std::string iamErrorName(const std::optional<Error>& error) {
    // Looks for the login's error first, then the IAM client's, and falls back on the general
    // description. Without an error it gives "none", which keeps failed comparisons readable.
    if (!error)
        return "none";
    if (const auto* login = error->as<AuthenticationError>())
        return login->description();
    if (const auto* iam = error->as<ZezizodAPIError>())
        return iam->description();
    return error->description();
}

class DemoIamTest : public DemoBackendFixture {
protected:
    // The contract file has to be written before startIam() passes its path to the back-end. The
    // stream is a temporary, so the file is closed by then.
    DemoIamTest() {
        std::ofstream(contractFile.path() / "contract.json")
            << R"({"contractIdentification":")" << iamContract << R"("})";
        startIam();
    }

    // Also serves as the restart. The old back-end is released first, the new one reads the same
    // data folder, and everything that depends on its address, the base URL and the API client, is
    // set up again.
    void startIam() {
        backend.reset();
        DemoBackendOptions options;
        options.dataFolder = backendFolder();
        options.clock = clock;
        options.contractAnswerFile = contractFile.path() / "contract.json";
        backend = std::make_shared<DemoBackend>(std::move(options));
        backend->start();
        DefaultConfig::shared().setAuthBaseUrl(*URL::parse(backend->baseURL()));
        ZezizodAuthCommonConfig::setConfiguration(
            ZezizodAuthCommonConfig::Configuration{std::nullopt, "/iam/api"});
        iam = std::make_shared<ZezizodTwoAppAPI>(
            std::make_shared<URLSessionZezizodPublishers>(eBankingApi().session()));
    }

    // Gives a new client on each call, as if the login screen had just been opened. What carries
    // over between calls lies outside it: the session in iam, the noted date in defaults and the
    // current deviceKey.
    ZezizodAuthenticationApiClient login() {
        ZezizodAuthenticationApiClient::Services services;
        services.zezizod = iam;
        services.technicalStorageClient.get = [](TechnicalType) { return std::string(iamContract); };
        // Reads deviceKey when a signature is needed and not when the client is built, so a test
        // can exchange the key between two logins.
        services.cryptoClient.getPrivateKey = [this](const std::optional<KeychainQuery>&) {
            return std::optional<SecKey>(SecKey::of(deviceKey));
        };
        // Copies for the update handler, so that it doesn't reach them through the fixture.
        auto client = iam;
        auto defaults = this->defaults;
        services.handleAppUpdate = [client, defaults](std::optional<NextAuthStep> step) {
            return ZezizodAppUpdateHandler(client, defaults, DeviceInfo::current(),
                                           [] { return Date::now(); })
                .handle(step);
        };
        // The logout goes through the same iam object as the login and so ends that very session.
        ZezizodTwoAppAuthClient::Services logout{.userDefaults = defaults};
        logout.zezizod = iam;
        services.authClient = std::make_shared<ZezizodTwoAppAuthClient>(logout);
        return ZezizodAuthenticationApiClient(std::move(services));
    }

    /// The activation: the login token opens it, the PIN is set, the device key is registered.
    std::string activate() {
        // The steps are bound to their order: the provider's token opens the session, the update
        // check is passed, and only then does the IAM ask for a new PIN and later take the
        // device's key.
        auto opened = iamAwait(iam->activationAccess("login-token-of-the-provider"));
        EXPECT_EQ(opened.values.at(0).nextAuthStep(), NextAuthStep::CONTINUE_REQUIRED);
        EXPECT_TRUE(iamAwait(iam->appUpdateCheckContinue()).finished);
        EXPECT_EQ(iamAwait(iam->appPinAccess()).values.at(0).nextAuthStep(),
                  NextAuthStep::NEW_PASSWORD_REQUIRED);
        // A PIN that is too simple comes back as a normal value with an error code, not as a
        // failed publisher. The session stays usable, and the better PIN is accepted right after
        // it.
        auto simple = iamAwait(iam->setAppPin(SetAppPinBody{"123456"}));
        EXPECT_EQ(simple.values.at(0).firstErrorCode(),
                  std::optional<std::string>("PASSWORD_POLICY_VIOLATED"));
        EXPECT_FALSE(iamAwait(iam->setAppPin(SetAppPinBody{iamPin})).values.at(0).firstErrorCode());
        // Only the public half of the key is registered; the private half stays with deviceKey and
        // signs the later logins.
        auto body =
            deviceTokenRegistrationBody(deviceKey.publicKey().externalRepresentation(), "x86_64", "serial-1");
        auto registered = iamAwait(iam->registerDeviceToken(*body));
        EXPECT_TRUE(registered.values.size() == 1 && registered.values[0].data)
            << iamErrorName(registered.error);
        // An empty id means that the registration failed. The tests assert on it before they go
        // on.
        return registered.values.empty() || !registered.values[0].data ? std::string()
                                                                       : registered.values[0].data->id;
    }

    ScopedTemporaryDirectory contractFile{"iam-contract"};
    // Each test gets defaults of its own, so an offer noted as shown in one test doesn't suppress
    // it in another. The folder has to be declared before defaults, which is built on its path.
    ScopedTemporaryDirectory defaultsFolder{"iam-defaults"};
    UserDefaults defaults{std::make_shared<DefaultsStore>(defaultsFolder.path())};
    std::shared_ptr<ZezizodTwoAppAPI> iam;
    PrivateKey deviceKey = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
};

TEST_F(DemoIamTest, TheAppPinLoginPassesTheUpdateOfferAndTheTermsAndTheDeviceTokenLogsInAfterIt) {
    const auto tokenId = activate();
    ASSERT_FALSE(tokenId.empty());

    // The offer of an update stops the login and arrives as an error that carries the step to
    // resume at.
    auto offered = iamAwait(login().authenticatePin(iamPin));
    ASSERT_TRUE(offered.error &&
                offered.error->as<AuthenticationError>()->is<AuthenticationError::appUpdate>())
        << iamErrorName(offered.error);
    const auto attributes =
        offered.error->as<AuthenticationError>()->as<AuthenticationError::appUpdate>()->attributes;
    ASSERT_TRUE(attributes && attributes->optionalUpdate);
    // The screens note the day they showed the offer, then resume at the IAM's step.
    defaults.set(PropertyValue(isoDayText(Date::now())),
                 std::string(PersistenceKeys::optionalAppUpdateCheckShownDate));
    // The same PIN is given again with the step from the offer. This time the login gets as far as
    // the terms and stops there, again with an error.
    auto terms = iamAwait(login().postOptionalUpdateAuthenticatePin(iamPin, attributes->nextAuthStep));
    ASSERT_TRUE(terms.error) << "the terms are not accepted yet";
    const auto* notAccepted =
        terms.error->as<AuthenticationError>()->as<AuthenticationError::termsNotAccepted>();
    ASSERT_TRUE(notAccepted) << iamErrorName(terms.error);
    EXPECT_EQ(notAccepted->terms, backend->baseURL() + "iam/terms-of-services.html");
    EXPECT_TRUE(iamAwait(login().acceptTerms()).finished);
    // Ends the session, so that the next login starts from the beginning.
    EXPECT_TRUE(iamAwait(login().logout()).finished);

    // Now nothing stands in the way: the offer was noted as shown today and the terms are
    // accepted, so the same call that failed at the start of the test finishes.
    auto pinLogin = iamAwait(login().authenticatePin(iamPin));
    EXPECT_TRUE(pinLogin.finished) << iamErrorName(pinLogin.error);
    auto deviceLogin =
        iamAwait(login().authenticateFactor(BiometricAuthenticationFactor::bioSecureId{tokenId}));
    EXPECT_TRUE(deviceLogin.finished) << iamErrorName(deviceLogin.error);

    // What the IAM knows is kept in its file: after a restart the PIN still logs in.
    startIam();
    auto again = iamAwait(login().authenticatePin(iamPin));
    EXPECT_TRUE(again.finished) << iamErrorName(again.error);
    // Shows that the restarted IAM compares the PIN and doesn't merely let the known contract in.
    auto wrong = iamAwait(login().authenticatePin("135790"));
    EXPECT_EQ(iamErrorName(wrong.error), "AuthenticationError.wrongPin");
}

TEST_F(DemoIamTest, ADeviceTokenOfAnotherKeyOrAnAnsweredChallengeIsRefused) {
    const auto tokenId = activate();
    ASSERT_FALSE(tokenId.empty());
    // With the offer noted as shown today, the logins of this test reach the device token step
    // without being stopped by the update.
    defaults.set(PropertyValue(isoDayText(Date::now())),
                 std::string(PersistenceKeys::optionalAppUpdateCheckShownDate));
    // A copy of the registered key, needed again after the exchange on the next line.
    const PrivateKey registered = deviceKey;
    deviceKey = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    // The token id is the registered one, but the signature comes from the new key, so only the
    // check against the stored public key can refuse it.
    auto foreign = iamAwait(login().authenticateFactor(BiometricAuthenticationFactor::bioSecureId{tokenId}));
    EXPECT_EQ(iamErrorName(foreign.error), "AuthenticationError.deactivated");

    // The right key, by hand: a token answers its challenge once.
    deviceKey = registered;
    // These are the steps the login client otherwise takes itself. They are done by hand here to
    // get hold of the signed token and send it twice.
    ASSERT_TRUE(iamAwait(iam->authenticationAccess(ApplicationIdOption::twoAppLogin)).finished);
    ASSERT_TRUE(iamAwait(iam->appUpdateCheck("ios", "1.0")).finished);
    ASSERT_TRUE(iamAwait(iam->appUpdateCheckContinue()).finished);
    ASSERT_TRUE(iamAwait(iam->biometricsFallback()).finished);
    auto challenge = iamAwait(iam->retrieveDeviceToken(tokenId));
    ASSERT_EQ(challenge.values.size(), 1u);
    const auto jwt =
        ECCGenerator().generateJWT(*challenge.values[0].data->attributes->challenge, SecKey::of(deviceKey));
    EXPECT_TRUE(iamAwait(iam->deviceTokenCheck(DeviceTokenCheckBody{jwt})).finished);
    // The signature is as good as the first time; what is used up is the challenge.
    auto replayed = iamAwait(iam->deviceTokenCheck(DeviceTokenCheckBody{jwt}));
    EXPECT_FALSE(replayed.finished);
}

TEST(DemoIamToken, OnlyAnES256TokenOfTheRegisteredKeyGivesItsChallenge) {
    const PrivateKey key = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    const Data point = key.publicKey().externalRepresentation();
    // The key's external form is one byte 0x04, then 32 bytes of X and 32 bytes of Y, so X starts
    // at 1 and Y at 33.
    const auto x = base64Encoded(ByteView(point).subspan(1, 32));
    const auto y = base64Encoded(ByteView(point).subspan(33, 32));
    // The slash and the plus in the challenge must come back unchanged from the token.
    const auto jwt = ECCGenerator().generateJWT("a/b+c", SecKey::of(key));
    EXPECT_EQ(demoIamVerifiedChallenge(jwt, x, y), std::optional<std::string>("a/b+c"));
    const auto dot = jwt.rfind('.');
    // In turn: the signature cut off, a fourth part added, a signature that is too short, another
    // header, padding before the last dot, and an empty text. Each must give no challenge at all.
    const std::string cases[] = {
        jwt.substr(0, dot),
        jwt + ".x",
        jwt.substr(0, dot + 1) + "AAAA",
        "eyJhbGciOiJub25lIn0" + jwt.substr(jwt.find('.')),
        jwt.substr(0, dot) + "=" + jwt.substr(dot),
        "",
    };
    for (const auto& bad : cases)
        EXPECT_EQ(demoIamVerifiedChallenge(bad, x, y), std::nullopt) << bad;
    EXPECT_EQ(demoIamVerifiedChallenge(jwt, y, x), std::nullopt) << "another point";
    // 32 bytes make 44 base64 characters including one "=". The first 43 lack that padding, and
    // such a coordinate is refused.
    EXPECT_EQ(demoIamVerifiedChallenge(jwt, x.substr(0, 43), y), std::nullopt);
}

/// A JWK coordinate (base64url) as standard base64 with its padding.
std::string iamStandardBase64(const std::string& base64url) {
    // A coordinate of 32 bytes has 43 characters in base64url and gets one "=" to reach 44, the
    // form the verifier takes.
    std::string text;
    for (char c : base64url)
        text.push_back(c == '-' ? '+' : c == '_' ? '/' : c);
    while (text.size() % 4 != 0)
        text.push_back('=');
    return text;
}

TEST(DemoIamToken, TheVerifierAgreesWithTheWycheproofES256VectorsAndTheirKeySignsTokensItAccepts) {
    const auto file =
        std::filesystem::path(hvk::testDataDir()) / "wycheproof" / "json_web_signature_test.json";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no Wycheproof vectors";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    const auto vectors = JSONDecoder().decode<JSONValue>(text.str());
    int checked = 0;
    for (const auto& group : *vectors["testGroups"]->arrayValue()) {
        const auto* key = group["private"];
        // Groups without a private key or for another algorithm are passed over, as the verifier
        // is for ES256 alone.
        if (!key || !key->objectValue() || !(*key)["alg"] || *(*key)["alg"]->stringValue() != "ES256")
            continue;
        const auto x = iamStandardBase64(*(*key)["x"]->stringValue());
        const auto y = iamStandardBase64(*(*key)["y"]->stringValue());
        for (const auto& vector : *group["tests"]->arrayValue()) {
            const auto& jws = *vector["jws"]->stringValue();
            const bool valid = *vector["result"]->stringValue() == "valid";
            // Both directions count: valid vectors must verify, and all others must be refused.
            EXPECT_EQ(demoIamES256Verifies(jws, x, y), valid) << "tcId " << *vector["tcId"]->numberText();
            ++checked;
        }
        // The published private key, imported from its X9.63 form, signs tokens the verifier accepts.
        Data x963 = *base64Decoded(x);
        // The private form is 0x04, X, Y and then the private number d, 97 bytes in all when each
        // part has 32. The order is fixed by the format.
        x963.insert(x963.begin(), 0x04);
        const auto yBytes = *base64Decoded(y);
        x963.insert(x963.end(), yBytes.begin(), yBytes.end());
        const auto d = *base64Decoded(iamStandardBase64(*(*key)["d"]->stringValue()));
        x963.insert(x963.end(), d.begin(), d.end());
        const auto jwt = ECCGenerator().generateJWT("wycheproof/ch", x963);
        EXPECT_EQ(demoIamVerifiedChallenge(jwt, x, y), std::optional<std::string>("wycheproof/ch"));
    }
    // Guards against a run that passes because the filter above matched nothing. A vector file
    // with another number of ES256 cases needs a new count here.
    EXPECT_EQ(checked, 39);
}

} // namespace
} // namespace hvk::testing
