#include "VestrelOneApp/Migration/MigrationWebAuthSession.h"

#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "di/Container.h"
#include "dispatch/ImmediateScheduler.h"
#include "foundation/Base64.h"
#include "foundation/Locale.h"
#include "foundation/TemporaryDirectory.h"
#include "keychain/Keychain.h"
#include "localauth/SimulatedDevice.h"
#include "reactive/Reactive.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace hvk {
namespace {

using LoginCase = WebMigrationError::Case;

struct MigrationLoginConfig final : OneAppAuthConfigProtocol {
    std::optional<URL> migrationUrl;
    URL authBaseUrl() const override { return *URL::parse("https://auth.example/"); }
    std::string futuraeSdkId() const override { return "sdk"; }
    std::string futuraeSdkKey() const override { return {}; }
    std::optional<URL> mobileOnlyMigrationAuthenticationEndpointBaseUrl() const override { return migrationUrl; }
};

/// One key for the whole file: making RSA keys is slow under the sanitizers.
const PrivateKey& migrationTestKey() {
    static const PrivateKey key = PrivateKey::generate(KeyType::rsa, 2048);
    return key;
}

/// The web login's side: the code encrypted for the public key the app sent in "fmctxt".
std::string encryptForLoginRequest(const WebAuthenticationRequest& request, const std::string& code) {
    const auto fmctxt = queryParameters(request.url).at("fmctxt"); // read back once decoded
    const auto spki = base64Decoded(fmctxt);
    if (!spki)
        throw std::runtime_error("fmctxt is not base64");
    const auto publicKey = PublicKey::fromSubjectPublicKeyInfo(*spki);
    return base64urlEncoded(ByteView(publicKey.encrypt(EncryptionAlgorithm::rsaEncryptionOAEPSHA256, dataFromString(code))));
}

/// The one-app variant's device keys: RSA with 3072 bits.
struct OneAppKeyType final : KeyTypeProtocol {
    KeyType keyType() const override { return KeyType::rsa; }
    int keyLengthInBits() const override { return 3072; }
    KeychainAccessAttribute bioSecAccessControlKey() const override { return KeychainAccessAttribute::kSecAttrAccessible; }
    KeychainAccessValue bioSecAccessControlValue() const override { return Accessibility::whenPasscodeSetThisDeviceOnly; }
};

struct LoginOutcome {
    std::optional<std::string> code;
    std::optional<WebMigrationError> error;
    int events = 0;
};

class MigrationWebAuthSessionTest : public ::testing::Test {
public:
    MigrationWebAuthSessionTest() {
        keychain = std::make_shared<Keychain>(folder.path(), std::make_shared<SimulatedDevice>());
        crypto = CryptoClient::live(keychain, std::make_shared<ImmediateScheduler>());
        crypto.generateNonPermanentKeyPair = [] {
            return std::pair<Data, SecKey>(migrationTestKey().publicKey().subjectPublicKeyInfo(), SecKey::of(migrationTestKey()));
        };
        config->migrationUrl = URL::parse("https://login.example/migrate");
        WebAuthenticationSession::setPresenter(presenter);
        Locale::setCurrent(Locale("de_CH"));
    }
    ~MigrationWebAuthSessionTest() override {
        WebAuthenticationSession::setPresenter(nullptr);
        Locale::setCurrent(std::nullopt);
    }

    std::shared_ptr<MigrationWebAuthSession> makeSession() {
        return std::make_shared<MigrationWebAuthSession>(MigrationWebAuthSession::Dependencies{
            crypto, [c = config] { return c; }, [this] { return scheme; }});
    }

    /// Subscribes to a login and records what it publishes.
    std::shared_ptr<LoginOutcome> watch(const AnyPublisher<std::string, WebMigrationError>& login) {
        auto outcome = std::make_shared<LoginOutcome>();
        login
            .sink(
                [outcome](const Completion<WebMigrationError>& completion) {
                    ++outcome->events;
                    if (completion.isFailure())
                        outcome->error = completion.error();
                },
                [outcome](const std::string& code) {
                    ++outcome->events;
                    outcome->code = code;
                })
            .store(subscriptions);
        return outcome;
    }

    ScopedTemporaryDirectory folder;
    std::shared_ptr<Keychain> keychain;
    CryptoClient crypto;
    std::shared_ptr<MigrationLoginConfig> config = std::make_shared<MigrationLoginConfig>();
    std::optional<std::string> scheme = std::string("hvkapp");
    std::shared_ptr<RecordingWebAuthenticationPresenter> presenter = std::make_shared<RecordingWebAuthenticationPresenter>();
    CancellableSet subscriptions;
};

TEST_F(MigrationWebAuthSessionTest, TheDecryptedCodeIsPublishedToEverySubscriber) {
    auto session = makeSession();
    auto login = session->authenticate();
    // The sheet is open before anyone subscribes.
    ASSERT_EQ(presenter->requests().size(), 1u);
    const auto request = presenter->requests().front();
    EXPECT_TRUE(request.prefersEphemeralWebBrowserSession);
    EXPECT_EQ(request.callbackURLScheme, std::optional<std::string>("hvkapp"));
    EXPECT_EQ(queryParameters(request.url).at("LANGUAGE"), "de");

    auto first = watch(login);
    const auto code = encryptForLoginRequest(request, "ABCD-EFGH-1234-5678");
    // The code wins; the error item is not looked at.
    ASSERT_TRUE(presenter->complete(URL::parse("hvkapp://migration?activation_code_enc=" + code +
                                               "&error=unsupported_authentication_method")));
    auto late = watch(login);
    for (const auto& outcome : {first, late}) {
        EXPECT_EQ(outcome->code, std::optional<std::string>("ABCD-EFGH-1234-5678"));
        EXPECT_FALSE(outcome->error);
        EXPECT_EQ(outcome->events, 2); // the value, then finished
    }
}

TEST_F(MigrationWebAuthSessionTest, QueryItemsFollowTheBaseAddressOnesWithThePublicKeyEscapedOnce) {
    // Bytes whose base64 is "+/+/AA==".
    crypto.generateNonPermanentKeyPair = [] {
        return std::pair<Data, SecKey>(Data{0xfb, 0xff, 0xbf, 0x00}, SecKey::of(migrationTestKey()));
    };
    config->migrationUrl = URL::parse("https://login.example/migrate?tenant=a%20b");
    Locale::setCurrent(Locale(""));
    auto session = makeSession();
    watch(session->authenticate());
    ASSERT_EQ(presenter->requests().size(), 1u);
    EXPECT_EQ(presenter->requests().front().url.absoluteString(),
              "https://login.example/migrate?tenant=a%20b&LANGUAGE=en&fmctxt=%2B%2F%2B%2FAA%3D%3D");
}

TEST_F(MigrationWebAuthSessionTest, EachWayTheLoginEndsGivesItsError) {
    const auto otherKey = PrivateKey::generate(KeyType::rsa, 2048);
    const auto forOtherKey = base64urlEncoded(ByteView(
        otherKey.publicKey().encrypt(EncryptionAlgorithm::rsaEncryptionOAEPSHA256, dataFromString("CODE"))));
    struct LoginRow {
        const char* name;
        std::optional<std::string> callback;
        std::optional<Error> sessionError;
        LoginCase expected;
        bool carriesSessionError;
    };
    const Error contextError = WebAuthenticationSessionError{WebAuthenticationSessionError::Code::presentationContextInvalid};
    const Error cancelled = WebAuthenticationSessionError{WebAuthenticationSessionError::Code::canceledLogin};
    const std::vector<LoginRow> rows = {
        {"unsupported method", "hvkapp://m?error=unsupported_authentication_method", std::nullopt,
         LoginCase::unsupportedAuthenticationMethod, false},
        {"unsupported method in upper case", "hvkapp://m?error=UNSUPPORTED_AUTHENTICATION_METHOD", std::nullopt,
         LoginCase::generalError, false},
        {"another error value", "hvkapp://m?error=access_denied", std::nullopt, LoginCase::generalError, false},
        {"callback without code", "hvkapp://m?state=1", std::nullopt, LoginCase::generalError, false},
        {"code that is no base64", "hvkapp://m?activation_code_enc=%21%21%21", std::nullopt, LoginCase::generalError, false},
        {"code for another key, then the error item",
         "hvkapp://m?activation_code_enc=" + forOtherKey + "&error=unsupported_authentication_method", std::nullopt,
         LoginCase::unsupportedAuthenticationMethod, false},
        {"user closed the sheet", std::nullopt, cancelled, LoginCase::sessionCanceled, false},
        {"other session error", std::nullopt, contextError, LoginCase::generalError, true},
        {"no callback and no error", std::nullopt, std::nullopt, LoginCase::generalError, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto session = makeSession();
        auto outcome = watch(session->authenticate());
        ASSERT_TRUE(presenter->complete(row.callback ? URL::parse(*row.callback) : std::nullopt, row.sessionError));
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->value, row.expected);
        EXPECT_FALSE(outcome->code);
        EXPECT_EQ(outcome->error->underlying.has_value(), row.carriesSessionError);
        if (row.carriesSessionError)
            EXPECT_TRUE(outcome->error->underlying->is<WebAuthenticationSessionError>());
    }
}

TEST_F(MigrationWebAuthSessionTest, FailuresBeforeTheSheetOpens) {
    struct LoginRow {
        const char* name;
        std::function<void(MigrationWebAuthSessionTest&)> arrange;
        LoginCase expected;
    };
    const std::vector<LoginRow> rows = {
        {"key generation throws",
         [](auto& t) { t.crypto.generateNonPermanentKeyPair = []() -> std::pair<Data, SecKey> { throw std::runtime_error("no key"); }; },
         LoginCase::couldNotGenerateKeyPairs},
        {"no migration address", [](auto& t) { t.config->migrationUrl.reset(); }, LoginCase::missingBaseUrl},
        {"the device refuses the sheet", [](auto& t) { t.presenter->acceptsSessions = false; },
         LoginCase::couldNotStartSession},
        {"no sheet on this device", [](auto&) { WebAuthenticationSession::setPresenter(nullptr); },
         LoginCase::couldNotStartSession},
    };
    const CryptoClient working = crypto;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        crypto = working;
        config->migrationUrl = URL::parse("https://login.example/migrate");
        presenter = std::make_shared<RecordingWebAuthenticationPresenter>();
        WebAuthenticationSession::setPresenter(presenter);
        row.arrange(*this);
        auto session = makeSession();
        auto outcome = watch(session->authenticate());
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->value, row.expected);
        EXPECT_EQ(presenter->openSessions(), 0u);
    }
}

TEST_F(MigrationWebAuthSessionTest, WithoutCallbackSchemeTheSheetStillOpensAndEndsByCancelling) {
    scheme.reset();
    auto session = makeSession();
    auto outcome = watch(session->authenticate());
    ASSERT_EQ(presenter->requests().size(), 1u);
    EXPECT_FALSE(presenter->requests().front().callbackURLScheme);
    ASSERT_TRUE(presenter->cancel());
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->value, LoginCase::sessionCanceled);
}

TEST_F(MigrationWebAuthSessionTest, ACodeArrivingAfterTheSessionObjectIsGoneIsNotDecrypted) {
    auto session = makeSession();
    auto outcome = watch(session->authenticate());
    const auto request = presenter->requests().front();
    session.reset();
    ASSERT_TRUE(presenter->complete(URL::parse("hvkapp://m?activation_code_enc=" + encryptForLoginRequest(request, "C"))));
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->value, LoginCase::generalError);
}

TEST_F(MigrationWebAuthSessionTest, EveryLoginMakesItsOwnKeyPairWithTheLiveClient) {
    auto& container = Container::shared();
    Registry& previousRoot = container.root();
    Registry& registry = container.makeChildRegistry(previousRoot);
    container.setRoot(registry);
    registry.register_<KeyTypeProtocol>([] { return std::make_shared<OneAppKeyType>(); });
    struct Restore {
        Container& container;
        Registry& root;
        ~Restore() { container.setRoot(root); }
    } restore{container, previousRoot};
    crypto = CryptoClient::live(keychain, std::make_shared<ImmediateScheduler>());
    auto session = makeSession();
    auto first = watch(session->authenticate());
    auto second = watch(session->authenticate());
    const auto requests = presenter->requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto firstKey = queryParameters(requests[0].url).at("fmctxt");
    EXPECT_NE(firstKey, queryParameters(requests[1].url).at("fmctxt"));
    EXPECT_EQ(PublicKey::fromSubjectPublicKeyInfo(*base64Decoded(firstKey)).bitSize(), 3072);
    ASSERT_TRUE(presenter->complete(URL::parse("hvkapp://m?activation_code_enc=" + encryptForLoginRequest(requests[0], "ONE"))));
    ASSERT_TRUE(presenter->complete(URL::parse("hvkapp://m?activation_code_enc=" + encryptForLoginRequest(requests[1], "TWO"))));
    EXPECT_EQ(first->code, std::optional<std::string>("ONE"));
    EXPECT_EQ(second->code, std::optional<std::string>("TWO"));
}

} // namespace
} // namespace hvk
