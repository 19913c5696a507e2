// The Tolvo two-app demonstration back-end, reached through the variant's own client-certificate
// session delegate over real mutual TLS: activation with the static certificate and a push-confirmed
// token, login with either identity, wrong PINs up to the lock, logout, a restart that still logs
// in, reactivation that replaces the certificates, and refusals as the back-end's exception codes.
// curl is the outside client: no certificate, no connection.
#include "TolvoTwoAppAuth/TolvoTwoAppDemo.h"

#include "VestrelTolvoTwoAppAuth/Session/ClientIdentityReading.h"
#include "VestrelTolvoTwoAppAuth/Session/TolvoSessionDelegate.h"
#include "VestrelTolvoTwoAppAuth/Session/UserIdentityManager.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfigProtocol.h"
#include "di/Container.h"
#include "dispatch/DispatchQueue.h"
#include "foundation/Base64.h"
#include "foundation/TemporaryDirectory.h"
#include "keychain/PKCS12.h"
#include "security/Digest.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <future>

namespace hvk::testing {
namespace {

// The fixture passes these two names to the back-end, which writes the files, and TolvoTestNames
// returns the same two to the code that reads them, so both sides must keep using these constants.
// The second is the name of the password's file, not the password: the curl test reads the bytes
// stored under it.
constexpr const char* tolvoTestCertificateName = "tolvo_static_client.p12";
constexpr const char* tolvoTestPasswordName = "tolvo_static_client_password";

// Registered in the container in place of a real configuration, so code that resolves the protocol
// asks for the files the fixture's back-end has just written.
struct TolvoTestNames final : TolvoTwoAppAuthConfigProtocol {
    std::string activateAccessTokenStaticClientCertificate() const override {
        return tolvoTestCertificateName;
    }
    std::string activateAccessTokenStaticClientCertificatePassword() const override {
        return tolvoTestPasswordName;
    }
};

// Must equal the "iss" text inside tolvoPushToken and the other activation tokens below. The
// back-end is given this value as its issuer, and a token with another one is refused.
constexpr const char* tolvoTestIssuer = "https://login.demo.test";

/// A JWT with the given claims and header: the back-end's default check reads them, not the
/// signature.
std::string tolvoToken(const std::string& claims, const std::string& header = R"({"alg":"RS256"})") {
    // The third part is a fixed text and no real signature. It only has to be non-empty: the token
    // test below expects a token with an empty third part to be refused.
    return base64urlEncoded(header) + "." + base64urlEncoded(claims) + ".c2ln";
}
// Passes the claims check in full: the fixture's issuer, the push entry in "amr", and an "exp" in
// seconds that lies some three thousand years ahead, so the tests don't depend on the day they
// run.
const std::string tolvoPushToken = tolvoToken(
    R"({"sub":"demo","iss":"https://login.demo.test","exp":99999999999,"amr":["pwd","urn:qerz:amr:swk?type=css&interaction=push"]})");

// What is left of a call. A transport failure fills error and leaves status at 0, while an HTTP
// answer, even a refusal, fills status and, if it is JSON, body.
struct TolvoReply {
    int status = 0;
    std::optional<URLError::Code> error;
    JSONValue body;

    // Reads body.exception.code, so {"exception":{"code":100}} gives 100. An answer without that
    // object or with a code that is no number gives nullopt, which compares unequal to any
    // expected code.
    std::optional<long> exceptionCode() const {
        const JSONValue* exception = body["exception"];
        const JSONValue* code = exception ? (*exception)["code"] : nullptr;
        return code && code->numberText() ? std::optional<long>(std::stol(*code->numberText()))
                                          : std::nullopt;
    }
};

// The two key pairs a device brings to an activation. The texts are built from the keys above
// them, and members are initialised in the order of declaration, so the keys have to stay first.
struct DeviceKeys {
    PrivateKey pin = PrivateKey::generate(KeyType::rsa, 2048);
    PrivateKey client = PrivateKey::generate(KeyType::rsa, 2048);
    // Base64 of the public key's DER form. This exact text is sent, and activate() hashes the same
    // text to find the certificate, so both uses must read this member.
    std::string pinText = base64Encoded(pin.publicKey().subjectPublicKeyInfo());
    std::string clientText = base64Encoded(client.publicKey().subjectPublicKeyInfo());
};

class DemoTolvoTwoAppTest : public ::testing::Test {
protected:
    // Remembers the present root before making a child of it, then makes the child the root, so
    // registrations of a test stay in the child and the destructor can put the old root back.
    DemoTolvoTwoAppTest()
        : previousRoot(&Container::shared().root())
        , registry(&Container::shared().makeChildRegistry(*previousRoot)) {
        registry->register_<TolvoTwoAppAuthConfigProtocol>([] { return std::make_shared<TolvoTestNames>(); });
        Container::shared().setRoot(*registry);
        // The identity manager is shared by the whole process. An identity left by an earlier test
        // would be presented by calls that give no configuration of their own.
        UserIdentityManager::shared().setIdentity(std::nullopt);
        start();
    }
    // Undoes both process-wide changes, the held identity and the container's root. The members go
    // afterwards in reverse order, the back-end before the folder it keeps its state in.
    ~DemoTolvoTwoAppTest() override {
        UserIdentityManager::shared().setIdentity(std::nullopt);
        Container::shared().setRoot(*previousRoot);
    }

    void start() {
        // The old back-end must be gone before the new one opens the same data folder. Assigning
        // the new one directly would construct it while the old one still runs.
        backend.reset();
        DemoTolvoTwoAppOptions options;
        // The folder belongs to the fixture and not to the back-end, so a second start() finds the
        // devices and the authority that the first one stored.
        options.dataFolder = folder.path() / "state";
        options.statusMessages = R"([{"id":"1"}])";
        options.issuer = [] { return std::string(tolvoTestIssuer); };
        backend = std::make_unique<DemoTolvoTwoAppBackend>(options);
        backend->writeStaticClientCertificate(staticFolder(), tolvoTestCertificateName,
                                              tolvoTestPasswordName);
        // The factory holds its own copy of the path and refers to nothing in the fixture.
        registry->register_<StaticCertificateResources>(
            [folder = staticFolder()] { return std::make_shared<ProtectedFolderResources>(folder); });
    }
    std::filesystem::path staticFolder() const { return folder.path() / "static"; }

    // Sends one request in a session of its own and blocks until it is answered. With a
    // configuration the delegate presents that certificate; with nullopt it falls back on the
    // identity held by UserIdentityManager, which is how the logout is tested. The body is ignored
    // unless the method is POST.
    TolvoReply call(std::optional<CertificateConfiguration> configuration, std::string_view path,
                    std::string body, std::optional<std::string> bearer = std::nullopt,
                    std::string method = "POST") {
        auto sessionConfiguration = URLSessionConfiguration::ephemeral();
        // Read from the running back-end on each call, because a restart brings a new server
        // certificate. With the system store switched off, this certificate is the session's one
        // trust anchor.
        sessionConfiguration.trustAnchorCertificatesPEM = {backend->serverCertificate().certificatePEM};
        sessionConfiguration.usesSystemTrustStore = false;
        // Made at the first call and shared by all later ones, across tests too.
        static auto queue = DispatchQueue::make("tolvo.demo.tests");
        auto session = URLSession::make(
            sessionConfiguration, std::make_shared<TolvoSessionDelegate>(std::move(configuration)), queue);
        URLRequest request(*URL::parse(backend->origin() + std::string(path)));
        request.httpMethod = method;
        if (method == "POST") {
            request.body = dataFromString(body);
            request.headers.set("Content-Type", "application/json; charset=utf-8");
        }
        if (bearer)
            request.headers.set("Authorization", "Bearer " + *bearer);
        // The completion handler holds this local by reference. Waiting on the future below keeps
        // the function from returning before the handler has delivered its result.
        std::promise<DataTaskResult> done;
        session->dataTask(request, [&](DataTaskResult result) { done.set_value(std::move(result)); })
            ->resume();
        auto result = done.get_future().get();
        TolvoReply reply;
        reply.error = result.error ? std::optional(result.error->code) : std::nullopt;
        if (auto* http = result.httpResponse()) {
            reply.status = http->statusCode;
            // A body that is no JSON is no failure of the call: body keeps its default value and
            // the status can still be checked.
            try {
                reply.body = JSONDecoder().decode<JSONValue>(stringFromData(result.data));
            } catch (const std::exception&) {
            }
        }
        return reply;
    }

    // Builds the two-key request: the app-PIN key comes first with the PIN as its password, the
    // client key second with a null password. The values are joined in without escaping, so a PIN
    // or device id must not contain quotes or backslashes.
    static std::string activationBody(const DeviceKeys& keys, const std::string& pin,
                                      const std::string& deviceId) {
        return R"({"device":{"deviceId":")" + deviceId +
               R"(","appName":"HVK"},"publicKeyData":[{"publicKey":")" + keys.pinText + R"(","password":")" +
               pin + R"("},{"publicKey":")" + keys.clientText + R"(","password":null}]})";
    }
    // The device id is the constant D although the devices activate as "device-1" and so on. The
    // logins below succeed all the same, so this field doesn't choose the device; the presented
    // certificate does.
    static std::string loginBody(const std::string& password) {
        return R"({"device":{"deviceId":"D"},"password":")" + password + R"("})";
    }

    // The two ways in for one device: appPin logs in together with the PIN, client with an empty
    // password.
    struct Identities {
        SecIdentity appPin;
        SecIdentity client;
    };
    /// Activates and pairs the answer's certificates with the keys by the hashes of the sent texts.
    Identities activate(const DeviceKeys& keys, const std::string& pin, const std::string& deviceId,
                        const std::string& token) {
        // The activation itself runs under the static certificate, since the device has none of
        // its own yet; the token says who is activating.
        auto reply = call(CertificateConfiguration::genericCertificate{},
                          DemoTolvoTwoAppBackend::activationPath, activationBody(keys, pin, deviceId), token);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and can't be
        // used in a function that returns one.
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(*reply.body["sessionState"]->stringValue(), "ACTIVATION_SUCCESS");
        // Keyed by the hash the answer gives for each public key, so the order of the certificates
        // in the answer doesn't matter.
        std::map<std::string, Data> byHash;
        for (const auto& entry : *reply.body["certificateData"]->arrayValue())
            byHash[*entry["publicKeySha256"]->stringValue()] =
                *base64Decoded(*entry["certificate"]->stringValue());
        // The hash is taken over the base64 text as sent, not over the DER bytes, and written in
        // upper-case hex. A different input or letter case finds no entry, and at() then throws,
        // which gtest reports as a failure.
        auto identityFor = [&](const std::string& text, const PrivateKey& key) {
            const auto& der = byHash.at(SHA256::hash(text).hex(HexCase::upper));
            Certificate certificate = Certificate::fromDER(der);
            // A certificate for another key would make a useless identity: TLS needs the private
            // key that belongs to the certificate.
            EXPECT_EQ(certificate.publicKey(), key.publicKey());
            return SecIdentity{certificate, SecKey::of(key)};
        };
        return {identityFor(keys.pinText, keys.pin), identityFor(keys.clientText, keys.client)};
    }

    // The pair of identity and password decides the kind of login: appPin with the PIN, or client
    // with "". A PIN sent with the client identity is refused with 101.
    TolvoReply login(const SecIdentity& identity, const std::string& password) {
        return call(CertificateConfiguration::clientCertificate{identity},
                    DemoTolvoTwoAppBackend::authenticationPath, loginBody(password));
    }

    // The order of these members matters: registry is made from previousRoot, and folder must
    // exist before the constructor's body calls start() and must outlive backend.
    Registry* previousRoot;
    Registry* registry;
    ScopedTemporaryDirectory folder{"tolvo-demo"};
    std::unique_ptr<DemoTolvoTwoAppBackend> backend;
};

TEST_F(DemoTolvoTwoAppTest, ActivatedDeviceLogsInWithEitherIdentityAndAfterARestart) {
    DeviceKeys keys;
    const auto device = activate(keys, "135790", "device-1", tolvoPushToken);

    auto biometric = login(device.client, "");
    EXPECT_EQ(biometric.status, 200);
    EXPECT_EQ(*biometric.body["sessionState"]->stringValue(), "AUTHENTICATION_SUCCESS");
    EXPECT_TRUE(UUID::parse(*biometric.body["sessionUuid"]->stringValue()));
    EXPECT_EQ(login(device.appPin, "135790").status, 200);

    // Logout presents the identity of the login, held by the identity manager.
    UserIdentityManager::shared().setIdentity(device.client);
    EXPECT_EQ(call(std::nullopt, DemoTolvoTwoAppBackend::logoutPath, "").status, 200);
    UserIdentityManager::shared().setIdentity(std::nullopt);
    // With neither a configuration nor a held identity the request ends on the client's side, so
    // there is an error to look at and no HTTP status.
    EXPECT_EQ(call(std::nullopt, DemoTolvoTwoAppBackend::logoutPath, "").error, URLError::Code::cancelled);

    // The status messages, with the static certificate.
    auto status = call(CertificateConfiguration::genericCertificate{},
                       DemoTolvoTwoAppBackend::statusMessagesPath, "", std::nullopt, "GET");
    EXPECT_EQ(status.status, 200);
    // Compared as decoded JSON, so the spacing of the answer is of no account. The expected value
    // is the one start() sets in the options.
    EXPECT_EQ(status.body, JSONDecoder().decode<JSONValue>(R"([{"id":"1"}])"));

    // A new process: same authority and devices, a new server certificate.
    start();
    // The certificates were issued before the restart, so these logins work only if the authority
    // and the device list were read back from the data folder.
    EXPECT_EQ(login(device.client, "").status, 200);
    EXPECT_EQ(login(device.appPin, "135790").status, 200);
    const auto stored = backend->state();
    // ASSERT, because the next line indexes the first device.
    ASSERT_EQ(stored.devices.size(), 1u);
    // The stored hash must not contain the PIN as plain text.
    EXPECT_EQ(stored.devices[0].pinHash.find("135790"), std::string::npos);
}

TEST_F(DemoTolvoTwoAppTest, WrongPinsLockTheDevice) {
    DeviceKeys keys;
    const auto device = activate(keys, "2468", "device-2", tolvoPushToken);
    // The wrong PINs are counted in a row. 1111 makes one, the right PIN sets the count back to
    // none, then 1111, 2222 and 3333 make three, and the third is answered with 102 and status 423
    // instead of 100.
    EXPECT_EQ(login(device.appPin, "1111").exceptionCode(), 100);
    EXPECT_EQ(login(device.appPin, "2468").status, 200) << "a right PIN starts the count again";
    EXPECT_EQ(login(device.appPin, "1111").exceptionCode(), 100);
    EXPECT_EQ(login(device.appPin, "2222").exceptionCode(), 100);
    auto locked = login(device.appPin, "3333");
    EXPECT_EQ(locked.exceptionCode(), 102);
    EXPECT_EQ(locked.status, 423);
    // Once locked, the right PIN no longer helps, and the lock covers the client identity as well.
    EXPECT_EQ(login(device.appPin, "2468").exceptionCode(), 102);
    EXPECT_EQ(login(device.client, "").exceptionCode(), 102);
    // On an unlocked device a PIN with the client identity gives 101. Here it gives 102, so the
    // lock is judged before the kind of login.
    EXPECT_EQ(login(device.client, "2468").exceptionCode(), 102);
}

TEST_F(DemoTolvoTwoAppTest, ReactivationReplacesTheCertificates) {
    DeviceKeys first;
    const auto old = activate(first, "1357", "device-3", tolvoPushToken);
    const std::string reactivation =
        R"({"device":{"deviceId":"device-3"},"password":"1357","scopes":["MOBILE_DEVICE_REACTIVATION"]})";
    // The same body is sent under both identities, first client and then appPin, so the different
    // outcome can only come from the certificate.
    EXPECT_EQ(call(CertificateConfiguration::clientCertificate{old.client},
                   DemoTolvoTwoAppBackend::reactivationPath, reactivation)
                  .exceptionCode(),
              201)
        << "only the app-PIN identity reactivates";
    auto answered = call(CertificateConfiguration::clientCertificate{old.appPin},
                         DemoTolvoTwoAppBackend::reactivationPath, reactivation);
    ASSERT_EQ(answered.status, 200);
    // This token takes the place of the push-confirmed one in the next activation.
    const std::string token = *answered.body["token"]->stringValue();

    DeviceKeys second;
    // The device id in this request is a new one, yet the device list still has one entry at the
    // end. The token, and not the id, ties the new keys to the device that reactivated.
    const auto renewed = activate(second, "9999", "ignored-id", token);
    EXPECT_EQ(login(renewed.appPin, "9999").status, 200);
    EXPECT_EQ(login(old.client, "").exceptionCode(), 201)
        << "the old certificates are no longer the device's";
    // Two entries here would mean that the reactivation had added a device instead of replacing
    // the certificates of the first.
    EXPECT_EQ(backend->state().devices.size(), 1u);
    // The token was for one activation.
    EXPECT_EQ(call(CertificateConfiguration::genericCertificate{}, DemoTolvoTwoAppBackend::activationPath,
                   activationBody(DeviceKeys{}, "1", "x"), token)
                  .exceptionCode(),
              204);
}

// The claims check of the demo's activation: only a signed token of the app's provider, still
// valid, with the push confirmation.
TEST(DemoTolvoToken, OnlyASignedCurrentTokenOfTheProviderWithThePushIsTaken) {
    const std::string push = R"("amr":["urn:qerz:amr:swk?type=css&interaction=push"])";
    // The token the refused cases depart from. The check below runs at the time 1500, so
    // "exp":2000 is still valid and the 1000 of the expired case is past.
    const std::string valid = R"({"iss":"https://login.demo.test","exp":2000,)" + push + "}";
    // Nearly every refused case changes one property of the valid token, so a failure points at
    // the rule that broke. The case without a signature is put together by hand, because
    // tolvoToken() always adds a third part.
    struct Case {
        const char* name;
        std::string token;
        bool accepted;
    } cases[] = {
        {"signed, current, the provider's, with the push", tolvoToken(valid), true},
        {"alg none", tolvoToken(valid, R"({"alg":"none"})"), false},
        {"alg NONE", tolvoToken(valid, R"({"alg":"NONE"})"), false},
        {"no alg", tolvoToken(valid, R"({"typ":"JWT"})"), false},
        {"no signature part", base64urlEncoded(std::string(R"({"alg":"RS256"})")) + "." + base64urlEncoded(valid) + ".", false},
        {"no exp", tolvoToken(R"({"iss":"https://login.demo.test",)" + push + "}"), false},
        {"expired", tolvoToken(R"({"iss":"https://login.demo.test","exp":1000,)" + push + "}"), false},
        {"exp no number", tolvoToken(R"({"iss":"https://login.demo.test","exp":"2000",)" + push + "}"), false},
        {"no iss", tolvoToken(R"({"exp":2000,)" + push + "}"), false},
        {"a foreign iss", tolvoToken(R"({"iss":"https://evil.example","exp":2000,)" + push + "}"), false},
        {"no push", tolvoToken(R"({"iss":"https://login.demo.test","exp":2000,"amr":["pwd"]})"), false},
        {"not a token", "abc", false},
    };
    // The time and the issuer are arguments, so the result depends on no clock and no running
    // back-end.
    for (const auto& c : cases)
        EXPECT_EQ(demoTolvoTokenHasPushClaim(c.token, 1500, tolvoTestIssuer), c.accepted) << c.name;
    EXPECT_FALSE(demoTolvoTokenHasPushClaim(tolvoToken(valid), 1500, "")) << "no issuer known: nothing is taken";
}

TEST_F(DemoTolvoTwoAppTest, RefusalsComeAsExceptionCodes) {
    DeviceKeys keys;
    const auto device = activate(keys, "1234", "device-4", tolvoPushToken);
    // A complete body with both keys, so the cases that use it are refused for their certificate
    // or their token and not for their content.
    const auto body = activationBody(keys, "1234", "device-5");
    // Holds the reply itself, so the calls are made while the list below is built, in the order
    // written. The loop afterwards only compares.
    struct Case {
        const char* name;
        TolvoReply reply;
        long code;
    };
    // The codes fall into groups: 105 and 201 for the wrong certificate, 204 for a missing or
    // unacceptable token, 900 for a body that can't be used, and 101 for a PIN sent with the
    // client identity.
    const std::vector<Case> cases = {
        {"activation with a device certificate",
         call(CertificateConfiguration::clientCertificate{device.client},
              DemoTolvoTwoAppBackend::activationPath, body, tolvoPushToken),
         105},
        {"activation without a token",
         call(CertificateConfiguration::genericCertificate{}, DemoTolvoTwoAppBackend::activationPath, body),
         204},
        {"token without the push claim",
         call(CertificateConfiguration::genericCertificate{}, DemoTolvoTwoAppBackend::activationPath, body,
              tolvoToken(R"({"iss":"https://login.demo.test","exp":99999999999,"amr":["pwd"]})")),
         204},
        {"expired token",
         call(CertificateConfiguration::genericCertificate{}, DemoTolvoTwoAppBackend::activationPath, body,
              tolvoToken(R"({"iss":"https://login.demo.test","amr":["urn:qerz:amr:swk?type=css&interaction=push"],"exp":1000})")),
         204},
        {"one key only",
         call(CertificateConfiguration::genericCertificate{}, DemoTolvoTwoAppBackend::activationPath,
              R"({"publicKeyData":[{"publicKey":")" + keys.pinText + R"(","password":"1"}]})",
              tolvoPushToken),
         900},
        {"not a key",
         call(
             CertificateConfiguration::genericCertificate{}, DemoTolvoTwoAppBackend::activationPath,
             R"({"publicKeyData":[{"publicKey":"AAAA","password":"1"},{"publicKey":"AAAA","password":null}]})",
             tolvoPushToken),
         900},
        {"not JSON",
         call(CertificateConfiguration::clientCertificate{device.client},
              DemoTolvoTwoAppBackend::authenticationPath, "{"),
         900},
        {"a PIN with the client identity", login(device.client, "1234"), 101},
        {"login with the static certificate",
         call(CertificateConfiguration::genericCertificate{}, DemoTolvoTwoAppBackend::authenticationPath,
              loginBody("")),
         201},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal has to arrive as a complete HTTP answer. A dropped connection would set error
        // and leave the app without a code to show.
        EXPECT_FALSE(c.reply.error);
        EXPECT_EQ(c.reply.exceptionCode(), c.code);
        EXPECT_GE(c.reply.status, 400);
    }
    // The one device is device-4, activated at the top; an entry for device-5 would come from a
    // refused request.
    EXPECT_EQ(backend->state().devices.size(), 1u) << "no refused activation stored a device";
}

/// PEM of a DER certificate and a PKCS#8 key, for curl.
std::string tolvoPEM(const Data& der, bool isKey) {
    // The d2i functions move the pointer they are given past what they have read, so they get this
    // copy.
    const unsigned char* p = der.data();
    BIO* bio = BIO_new(BIO_s_mem());
    if (isKey) {
        EVP_PKEY* key = d2i_AutoPrivateKey(nullptr, &p, static_cast<long>(der.size()));
        // With no cipher and no passphrase the key is written unencrypted, so curl can load it
        // without asking for a password.
        PEM_write_bio_PKCS8PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        EVP_PKEY_free(key);
    } else {
        X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
        PEM_write_bio_X509(bio, cert);
        X509_free(cert);
    }
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    // BIO_get_mem_data gives a pointer into memory the BIO owns, so the text must be copied before
    // BIO_free.
    std::string text(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    return text;
}

TEST_F(DemoTolvoTwoAppTest, CurlWithoutTheCertificateGetsNoConnection) {
    if (std::system("curl --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "curl is not on PATH";
    // The static certificate as written, read back from its owner-only files.
    struct stat folderStatus {};
    ASSERT_EQ(stat(staticFolder().c_str(), &folderStatus), 0);
    // The mask drops the file type bits that st_mode also holds. What remains must be read, write
    // and search for the owner and nothing for others.
    EXPECT_EQ(folderStatus.st_mode & 0777, 0700u);
    ProtectedFolderResources resources(staticFolder());
    auto password = resources.bytes(std::string("Configuration/") + tolvoTestPasswordName);
    // Checked before the dereference below, where the password opens the PKCS#12 file.
    ASSERT_TRUE(password);
    const auto identity = readClientIdentity(std::string("Configuration/") + tolvoTestCertificateName,
                                             stringFromData(*password), resources);

    // The stream is a temporary that ends with its statement, so the file is flushed and closed
    // before its path goes to curl.
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder.path() / name) << text;
        return (folder.path() / name).string();
    };
    const auto server = write("server.pem", backend->serverCertificate().certificatePEM);
    const auto certificate = write("client.pem", tolvoPEM(identity.certificate.derRepresentation(), false));
    const auto key = write("client.key", tolvoPEM(identity.privateKey.privateKey()->pkcs8DER(), true));
    const auto url = backend->origin() + std::string(DemoTolvoTwoAppBackend::statusMessagesPath);
    const auto out = (folder.path() / "out.txt").string();
    // curl puts the body in out.txt and prints just the status code, which the shell redirects to
    // code.txt. The server's own certificate serves as the authority file, as it does in call().
    const std::string curl = "curl -s -o '" + out + "' -w '%{http_code}' --cacert '" + server + "' ";
    const std::string withCertificate = curl + "--cert '" + certificate + "' --key '" + key + "' '" + url +
                                        "' > '" + (folder.path() / "code.txt").string() + "'";
    ASSERT_EQ(std::system(withCertificate.c_str()), 0);
    std::ifstream code(folder.path() / "code.txt");
    std::string status((std::istreambuf_iterator<char>(code)), std::istreambuf_iterator<char>());
    // The format given to curl has no line break, so the file holds exactly these three
    // characters.
    EXPECT_EQ(status, "200");
    // Without an option such as --fail, curl exits with 0 for any HTTP status, even a 403. A
    // non-zero exit therefore means that no HTTP answer came at all, not that the back-end
    // answered with a refusal.
    EXPECT_NE(std::system((curl + "'" + url + "' > /dev/null 2>&1").c_str()), 0)
        << "without a client certificate the handshake must fail";
}

TEST_F(DemoTolvoTwoAppTest, TheProgramsDemoIsTrustedAndPresentsItsOwnStaticCertificate) {
    ::unsetenv(std::string(ProtectedFolderResources::folderSetting).c_str());
    TolvoTwoAppDemoOptions options;
    options.dataFolder = folder.path() / "program";
    options.certificateName = tolvoTestCertificateName;
    options.passwordName = tolvoTestPasswordName;
    // The result holds the running back-end, so demo has to stay in scope until the request at the
    // end has been answered.
    const auto demo = startTolvoTwoAppDemo(options);
    ASSERT_TRUE(demo.staticCertificateFolder);
    struct stat folderStatus {};
    ASSERT_EQ(stat(demo.staticCertificateFolder->c_str(), &folderStatus), 0);
    EXPECT_EQ(folderStatus.st_mode & 0777, 0700u);
    EXPECT_EQ(demo.activateAccessTokenEndPoint, demo.backend->origin() + "/authen/api/device/v1/activate");
    // The base address ends in a slash, so the path appended to it further down starts without
    // one.
    EXPECT_EQ(demo.statusBaseUrl, demo.backend->origin() + "/");

    // The registered resources are the demo's, as the app resolves them (this test's root registry
    // has its own; the program's registration is in the main one).
    Container::shared().setRoot(*previousRoot);
    auto resources = currentStaticCertificateResources();
    EXPECT_TRUE(resources->bytes(std::string("Configuration/") + tolvoTestPasswordName));

    // A session of the default configuration trusts the demo's server without further ado.
    previousRoot->register_<TolvoTwoAppAuthConfigProtocol>([] { return std::make_shared<TolvoTestNames>(); });
    // The main registry needs the configuration names too: the one registered by the fixture sits
    // in the child registry, which is not the root at this point.
    static auto queue = DispatchQueue::make("tolvo.demo.program");
    // Unlike call(), this sets no trust anchor of its own. The request can succeed only because
    // starting the demo made its certificate known to the default configuration.
    auto session = URLSession::make(
        URLSessionConfiguration::defaultConfiguration(),
        std::make_shared<TolvoSessionDelegate>(CertificateConfiguration::genericCertificate{}), queue);
    std::promise<DataTaskResult> done;
    session
        ->dataTask(*URL::parse(demo.statusBaseUrl + "authen/api/status/v1/messages"),
                   [&](DataTaskResult result) { done.set_value(std::move(result)); })
        ->resume();
    auto result = done.get_future().get();
    ASSERT_FALSE(result.error) << result.error->description();
    EXPECT_EQ(result.httpResponse()->statusCode, 200);
    // Gives the fixture its own root back. If an ASSERT above returns early, the destructor still
    // sets the root to previousRoot.
    Container::shared().setRoot(*registry);
}

} // namespace
} // namespace hvk::testing
