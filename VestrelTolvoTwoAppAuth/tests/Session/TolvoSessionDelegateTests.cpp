// The variant's session delegate: which identity each configuration presents, the server-trust
// verdicts, default handling of every other method, the static certificate read afresh from its
// protected resources, and the same over real TLS against `openssl s_server`.
#include "VestrelTolvoTwoAppAuth/Session/ClientIdentityReading.h"
#include "VestrelTolvoTwoAppAuth/Session/TolvoSessionDelegate.h"
#include "VestrelTolvoTwoAppAuth/Session/UserIdentityManager.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfigProtocol.h"

#include "VestrelCore/Configuration/DefaultConfig.h"
#include "di/Container.h"
#include "dispatch/DispatchQueue.h"
#include "foundation/TemporaryDirectory.h"
#include "keychain/PKCS12.h"
#include "net/PublicKeyPinning.h"
#include "net_testing/OpenSSLServer.h"
#include "net_testing/TestCertificateAuthority.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <map>
#include <mutex>

namespace hvk {
namespace {

using Disposition = URLSessionAuthChallengeDisposition;

// The certificate and its private key come from the same issue call, so they match and the
// identity can complete a TLS handshake.
SecIdentity issuedIdentity(const TestCertificateAuthority& ca, const std::string& name = "Device") {
    TestCertificateRequest request;
    request.commonName = name;
    auto issued = ca.issue(request);
    return SecIdentity{Certificate::fromDER(issued.certificateDER),
                       SecKey::of(PrivateKey::fromDER(issued.privateKeyDER))};
}

// One authority lasts for the whole test process. The TLS server is started once with this
// certificate as its client anchor, so identities issued in later tests must come from the same
// authority.
const TestCertificateAuthority& clientCA() {
    static const TestCertificateAuthority ca("Tolvo Test Client CA");
    return ca;
}

// All identities go into one file under one password, which is how the tests build a file holding
// two. The export result is dereferenced unchecked, so the inputs must be exportable.
Data pkcs12Of(const std::vector<SecIdentity>& identities, const std::string& password) {
    std::vector<SecPKCS12ExportItem> items;
    for (const auto& identity : identities)
        items.push_back({identity, std::nullopt, {}});
    return *SecPKCS12Export(items, password);
}

// These are bare names. The delegate reads them below "Configuration/", so "static.p12" is looked
// up as "Configuration/static.p12", the key the tests use in the fake's map.
struct StaticNames final : TolvoTwoAppAuthConfigProtocol {
    std::string activateAccessTokenStaticClientCertificate() const override { return "static.p12"; }
    std::string activateAccessTokenStaticClientCertificatePassword() const override {
        return "static.password";
    }
};

// The lock covers the reads made through bytes and readsOf, which may come from a session's
// delegate queue. Tests write to files directly, so they may do that only while no challenge is
// being answered.
struct FakeResources final : StaticCertificateResources {
    mutable std::mutex mutex;
    std::map<std::string, Data> files;
    mutable std::map<std::string, int> reads;

    std::optional<Data> bytes(std::string_view name) const override {
        std::lock_guard lock(mutex);
        // Counted before the lookup, so an attempt to read a missing file shows up as well.
        ++reads[std::string(name)];
        auto it = files.find(std::string(name));
        return it == files.end() ? std::nullopt : std::optional<Data>(it->second);
    }
    int readsOf(const std::string& name) const {
        std::lock_guard lock(mutex);
        // A name that was never asked for gives 0, because the map inserts a zero entry for it.
        return reads[name];
    }
};

// The initial disposition equals a legitimate answer, so calls is what tells "handled by default"
// from "never answered".
struct Answer {
    int calls = 0;
    Disposition disposition = Disposition::performDefaultHandling;
    std::optional<URLCredential> credential;
};

URLAuthenticationChallenge challengeFor(const std::string& method) {
    URLAuthenticationChallenge challenge;
    challenge.protectionSpace.host = "tolvo.example";
    challenge.protectionSpace.port = 443;
    challenge.protectionSpace.authenticationMethod = method;
    return challenge;
}

// Each test runs against its own child registry and a cleared UserIdentityManager. Both the
// container's root and that manager outlive a test, so the destructor puts them back for the next
// one.
class TolvoSessionDelegateTest : public ::testing::Test {
protected:
    TolvoSessionDelegateTest()
        : previousRoot(&Container::shared().root())
        , registry(&Container::shared().makeChildRegistry(*previousRoot)) {
        registry->register_<TolvoTwoAppAuthConfigProtocol>([] { return std::make_shared<StaticNames>(); });
        // The factory hands out the fixture's own object, so files a test adds and reads it counts
        // are those the delegate sees. The member is already initialised when this body runs.
        registry->register_<StaticCertificateResources>([r = resources] { return r; });
        Container::shared().setRoot(*registry);
        UserIdentityManager::shared().setIdentity(std::nullopt);
    }
    ~TolvoSessionDelegateTest() override {
        UserIdentityManager::shared().setIdentity(std::nullopt);
        Container::shared().setRoot(*previousRoot);
    }

    /// Answers `challenge` through both entry points and checks they agree; the platform's.
    static Answer answer(TolvoSessionDelegate& delegate, const URLAuthenticationChallenge& challenge) {
        // The completions hold references to these locals, so the delegate has to answer before
        // this function returns; the call counts below expect exactly one synchronous answer each.
        Answer platform, service;
        auto record = [](Answer& into) {
            return [&into](Disposition disposition, std::optional<URLCredential> credential) {
                ++into.calls;
                into.disposition = disposition;
                into.credential = std::move(credential);
            };
        };
        // The casts select the entry point of each base interface. A test that counts resource
        // reads must therefore expect two per call of answer.
        static_cast<URLSessionDelegate&>(delegate).didReceiveChallenge(challenge, record(platform));
        static_cast<SessionDelegateProtocol&>(delegate).didReceiveChallenge(challenge, record(service));
        EXPECT_EQ(platform.calls, 1);
        EXPECT_EQ(service.calls, 1);
        EXPECT_EQ(platform.disposition, service.disposition);
        // Only the presence of a credential is compared between the two; its contents are checked
        // on the platform's answer by the caller.
        EXPECT_EQ(platform.credential.has_value(), service.credential.has_value());
        return platform;
    }

    // A failed ASSERT leaves just this helper, not the calling test, which goes on to its next
    // statement.
    static void expectPresents(const Answer& answer, const SecIdentity& identity) {
        ASSERT_EQ(answer.disposition, Disposition::useCredential);
        ASSERT_TRUE(answer.credential && answer.credential->identity);
        EXPECT_EQ(answer.credential->identity->certificate.derRepresentation(),
                  identity.certificate.derRepresentation());
        // The identity is expected to travel without additional chain certificates and to be kept
        // for the session only.
        EXPECT_TRUE(answer.credential->certificates.empty());
        EXPECT_EQ(answer.credential->persistence, URLCredentialPersistence::forSession);
    }
    static void expectCancelled(const Answer& answer) {
        EXPECT_EQ(answer.disposition, Disposition::cancelAuthenticationChallenge);
        EXPECT_FALSE(answer.credential);
    }

    // Declared before registry because the constructor uses it to create the child, and members
    // are initialised in declaration order.
    Registry* previousRoot;
    Registry* registry;
    std::shared_ptr<FakeResources> resources = std::make_shared<FakeResources>();
    const URLAuthenticationChallenge clientCertificate = challengeFor(URLProtectionSpace::clientCertificate);
};

// One delegate answers before login, after login and after logout. The changing result shows that
// the identity is looked up at each challenge and not stored at construction.
TEST_F(TolvoSessionDelegateTest, AppWideDelegatePresentsTheLoggedInIdentityOnly) {
    TolvoSessionDelegate delegate(std::nullopt);
    expectCancelled(answer(delegate, clientCertificate));
    const auto device = issuedIdentity(clientCA());
    UserIdentityManager::shared().setIdentity(device);
    expectPresents(answer(delegate, clientCertificate), device);
    UserIdentityManager::shared().setIdentity(std::nullopt);
    expectCancelled(answer(delegate, clientCertificate));
}

TEST_F(TolvoSessionDelegateTest, ConfiguredIdentityWinsOverTheLoggedInOne) {
    const auto chosen = issuedIdentity(clientCA(), "App PIN");
    // A different identity is logged in on purpose: without it the test could not tell precedence
    // from a plain lookup.
    UserIdentityManager::shared().setIdentity(issuedIdentity(clientCA(), "Client"));
    TolvoSessionDelegate delegate(CertificateConfiguration::clientCertificate{chosen});
    expectPresents(answer(delegate, clientCertificate), chosen);
}

TEST_F(TolvoSessionDelegateTest, ServerTrustIsAcceptedExactlyWhenTheChainIsValid) {
    TolvoSessionDelegate delegate(std::nullopt);
    auto challenge = challengeFor(URLProtectionSpace::serverTrust);
    // A server-trust challenge that carries no trust object is cancelled, not passed to default
    // handling.
    expectCancelled(answer(delegate, challenge));

    ServerTrust trust;
    trust.host = "tolvo.example";
    // These bytes are no real certificates. Between the next two answers only isTrusted changes,
    // so the verdict follows from that flag.
    trust.certificateChain = {Data{1, 2, 3}, Data{4, 5}};
    trust.isTrusted = false;
    challenge.serverTrust = trust;
    expectCancelled(answer(delegate, challenge));

    challenge.serverTrust->isTrusted = true;
    auto accepted = answer(delegate, challenge);
    EXPECT_EQ(accepted.disposition, Disposition::useCredential);
    ASSERT_TRUE(accepted.credential);
    // Accepting a server must not reveal a client identity; the credential carries only the trust
    // that was judged.
    EXPECT_FALSE(accepted.credential->identity);
    EXPECT_EQ(accepted.credential->trust.host, trust.host);
    EXPECT_EQ(accepted.credential->trust.certificateChain, trust.certificateChain);
}

TEST_F(TolvoSessionDelegateTest, APinnedDomainsTrustMustCarryOneOfItsPins) {
    TestCertificateRequest request;
    request.commonName = "tolvo.example";
    const auto issued = clientCA().issue(request);
    const Data leaf(issued.certificateDER.begin(), issued.certificateDER.end());
    const auto leafPin = *publicKeyPin(leaf);
    // The pinning belongs to a process-wide object, so this copy is put back at the end. The loop
    // uses EXPECT and not ASSERT, so a failed check does not skip that step.
    const auto saved = DefaultConfig::shared().pinning();
    struct Case {
        const char* what;
        std::vector<PinnedDomain> pinning;
        Disposition expected;
    };
    const auto pinned = [](std::string domain, std::string pin) {
        PinnedDomain entry;
        entry.domain = std::move(domain);
        entry.pins.push_back({"", std::move(pin)});
        return entry;
    };
    // The chain is valid in each case, so only the pins decide. The first and third cases use the
    // same pin text: for "other.example" it does not concern this host and the server is accepted,
    // for "tolvo.example" it does and the server is refused.
    for (const auto& c : std::vector<Case>{
             {"a host no entry names",
              {pinned("other.example", "bm90IHRoZSBrZXk=")},
              Disposition::useCredential},
             {"the chain's key pinned", {pinned("tolvo.example", leafPin)}, Disposition::useCredential},
             {"another key pinned",
              {pinned("tolvo.example", "bm90IHRoZSBrZXk=")},
              Disposition::cancelAuthenticationChallenge},
         }) {
        DefaultConfig::shared().setPinning(c.pinning);
        // Created after the pinning is set, so the test holds whether the delegate reads the pins
        // at construction or at the challenge.
        TolvoSessionDelegate delegate(std::nullopt);
        auto challenge = challengeFor(URLProtectionSpace::serverTrust);
        challenge.protectionSpace.host = "tolvo.example";
        ServerTrust trust;
        trust.host = "tolvo.example";
        trust.certificateChain = {leaf};
        trust.isTrusted = true;
        challenge.serverTrust = trust;
        const auto verdict = answer(delegate, challenge);
        EXPECT_EQ(verdict.disposition, c.expected) << c.what;
        EXPECT_EQ(verdict.credential.has_value(), c.expected == Disposition::useCredential) << c.what;
    }
    DefaultConfig::shared().setPinning(saved);
}

TEST_F(TolvoSessionDelegateTest, OtherMethodsGetDefaultHandlingWhateverTheConfiguration) {
    // With an identity available, a delegate that wrongly answered these methods would have
    // something to present, and the credential check would notice.
    UserIdentityManager::shared().setIdentity(issuedIdentity(clientCA()));
    std::vector<std::optional<CertificateConfiguration>> configurations = {
        std::nullopt, CertificateConfiguration::clientCertificate{issuedIdentity(clientCA())},
        CertificateConfiguration::genericCertificate{}};
    // Three configurations times four methods gives twelve combinations, among them an empty
    // method name and one written out as plain text.
    for (const auto& configuration : configurations) {
        TolvoSessionDelegate delegate(configuration);
        for (const char* method :
             {URLProtectionSpace::httpBasic, URLProtectionSpace::httpDigest, "NTLM", ""}) {
            SCOPED_TRACE(method);
            auto answered = answer(delegate, challengeFor(method));
            EXPECT_EQ(answered.disposition, Disposition::performDefaultHandling);
            EXPECT_FALSE(answered.credential);
        }
    }
    // Even the static configuration must not touch its password for a method that needs no
    // certificate.
    EXPECT_EQ(resources->readsOf("Configuration/static.password"), 0);
}

TEST_F(TolvoSessionDelegateTest, StaticCertificateIsReadAndImportedForEveryChallenge) {
    const auto staticIdentity = issuedIdentity(clientCA(), "Static");
    // The password contains a character outside ASCII, so its bytes must be decoded as UTF-8 to
    // match the one used for the export.
    resources->files["Configuration/static.p12"] = pkcs12Of({staticIdentity}, "pässwort");
    resources->files["Configuration/static.password"] = dataFromString("pässwort");
    TolvoSessionDelegate delegate(CertificateConfiguration::genericCertificate{});
    expectPresents(answer(delegate, clientCertificate), staticIdentity);
    EXPECT_EQ(resources->readsOf("Configuration/static.p12"), 2); // both entry points, no cache

    // A new file is taken at the next challenge.
    const auto replaced = issuedIdentity(clientCA(), "Replaced");
    // The delegate stays the same while the file changes, so an identity kept from the first
    // import would fail the next check.
    resources->files["Configuration/static.p12"] = pkcs12Of({replaced}, "pässwort");
    expectPresents(answer(delegate, clientCertificate), replaced);
}

// Each case spoils a single input and leaves the other usable, so the cancellation can be traced
// to that input.
TEST_F(TolvoSessionDelegateTest, StaticCertificateFailuresCancel) {
    const auto staticIdentity = issuedIdentity(clientCA(), "Static");
    TolvoSessionDelegate delegate(CertificateConfiguration::genericCertificate{});
    struct Case {
        const char* name;
        std::optional<Data> certificate;
        std::optional<Data> password;
    };
    const Data good = pkcs12Of({staticIdentity}, "secret");
    // In the second case 0xC3 announces a two-byte character, but 0x28 lies outside the
    // continuation range 0x80 to 0xBF. In the third, 0xC0 0xAF has valid bit patterns and yields
    // 0x2F, which fits in one byte, so UTF-8 forbids the longer form.
    const std::vector<Case> cases = {
        {"no password bytes", good, std::nullopt},
        {"password not UTF-8", good, Data{'s', 0xC3, 0x28}},
        {"overlong UTF-8", good, Data{0xC0, 0xAF}},
        {"no certificate bytes", std::nullopt, dataFromString("secret")},
        {"wrong password", good, dataFromString("Secret")},
        {"two identities", pkcs12Of({staticIdentity, issuedIdentity(clientCA())}, "secret"),
         dataFromString("secret")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake is shared by all cases; files or counts left from the previous one would hide a
        // missing input or spoil the read check.
        resources->files.clear();
        resources->reads.clear();
        if (c.certificate)
            resources->files["Configuration/static.p12"] = *c.certificate;
        if (c.password)
            resources->files["Configuration/static.password"] = *c.password;
        expectCancelled(answer(delegate, clientCertificate));
        // Selects the first three cases, partly by the text "UTF-8" in their names, so renaming a
        // case can drop this check. It fixes the order of work: the password is read and decoded
        // before the certificate file is opened.
        if (!c.password || std::string(c.name).find("UTF-8") != std::string::npos)
            EXPECT_EQ(resources->readsOf("Configuration/static.p12"), 0)
                << "imported without a usable password";
    }
}

// Calls the reader directly, without a delegate, so the error itself is visible and not just the
// cancelled challenge it leads to.
TEST(ReadClientIdentity, FailsWithCertificateReadingUnlessTheFileHoldsOneIdentity) {
    FakeResources resources;
    const auto one = issuedIdentity(clientCA(), "One");
    resources.files["Configuration/one.p12"] = pkcs12Of({one}, "pw");
    resources.files["Configuration/two.p12"] = pkcs12Of({one, issuedIdentity(clientCA(), "Two")}, "pw");
    // Present but without bytes, which is a different path from the missing file further down.
    resources.files["Configuration/empty.p12"] = {};
    EXPECT_EQ(readClientIdentity("Configuration/one.p12", "pw", resources).certificate.derRepresentation(),
              one.certificate.derRepresentation());
    const std::vector<std::pair<std::string, std::string>> failing = {{"Configuration/one.p12", "wrong"},
                                                                      {"Configuration/empty.p12", "pw"},
                                                                      {"Configuration/two.p12", "pw"},
                                                                      {"Configuration/missing.p12", "pw"}};
    for (const auto& [path, password] : failing) {
        SCOPED_TRACE(path + " / " + password);
        try {
            readClientIdentity(path, password, resources);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "no failure";
        } catch (ActivationError error) {
            EXPECT_EQ(error, ActivationError::certificateReading);
        }
    }
}

TEST(ProtectedFolderResources, GivesOnlyOwnerOnlyFilesOfItsFolder) {
    ScopedTemporaryDirectory scratch("tolvo-static");
    const auto folder = scratch.path() / "protected";
    std::filesystem::create_directory(folder);
    // Permissions are set explicitly, because those given at creation depend on the process's
    // umask.
    chmod(folder.c_str(), 0700);
    auto put = [&](const std::string& name, mode_t mode) {
        // Each file contains its own name, so the contents prove which file was read. The
        // temporary stream is closed at the end of this statement, before the mode changes.
        std::ofstream(folder / name) << name;
        chmod((folder / name).c_str(), mode);
    };
    put("good", 0600);
    put("wide", 0644);
    // The target is a file that would be accepted by itself, so a refusal can only be due to the
    // link.
    std::filesystem::create_symlink(folder / "good", folder / "link");
    std::ofstream(scratch.path() / "outside") << "outside";
    // The outside file gets owner-only permissions too; its refusal must then come from the path
    // leaving the folder, not from its mode.
    chmod((scratch.path() / "outside").c_str(), 0600);

    ProtectedFolderResources resources(folder);
    EXPECT_EQ(resources.bytes("Configuration/good"), dataFromString("good"));
    // A name needs the "Configuration/" prefix followed by a single plain file name. The list
    // breaks this with a missing or different prefix, an empty name, "..", and a further folder
    // level; the first three names are well formed but lead to a wide mode, a link and no file.
    for (const char* name :
         {"Configuration/wide", "Configuration/link", "Configuration/missing", "Configuration/../outside",
          "Configuration/..", "Configuration/", "Other/good", "good", "Configuration/sub/good"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(resources.bytes(name));
    }
    // 0750 lets the group list and enter the folder. The file itself is still 0600, so the
    // folder's mode alone causes the refusal.
    chmod(folder.c_str(), 0750);
    EXPECT_FALSE(resources.bytes("Configuration/good")) << "a folder others may enter is not protected";
    // Restored so that the remaining checks cannot pass merely because the folder is too open.
    chmod(folder.c_str(), 0700);

    // The setting names the folder; unset, nothing is given.
    ::setenv(std::string(ProtectedFolderResources::folderSetting).c_str(), folder.c_str(), 1);
    EXPECT_EQ(ProtectedFolderResources::folderFromEnvironment(), folder);
    ::unsetenv(std::string(ProtectedFolderResources::folderSetting).c_str());
    EXPECT_FALSE(ProtectedFolderResources::folderFromEnvironment());
    // An empty folder path must give nothing, and not be taken as relative to the working
    // directory.
    EXPECT_FALSE(ProtectedFolderResources(std::filesystem::path()).bytes("Configuration/good"));
}

/// The delegate in a real session against a server that requires certificates of the client CA.
class TolvoSessionOverTLS : public TolvoSessionDelegateTest {
protected:
    // Skipping in SetUp keeps the test body from running, so server() is never reached on a
    // machine without the program.
    void SetUp() override {
        if (!OpenSSLServer::program())
            GTEST_SKIP() << "openssl is not on PATH: the outside TLS server cannot run";
    }

    // The server starts on the first call and is shared afterwards. Its authority, anchor text and
    // instance are initialised in this order because each needs the one before.
    static OpenSSLServer& server() {
        static TestCertificateAuthority serverCA("Tolvo Test Server CA");
        static std::string anchor = serverCA.certificatePEM();
        static OpenSSLServer instance([] {
            TestCertificateRequest request;
            request.purpose = TestCertificatePurpose::server;
            auto issued = serverCA.issue(request);
            return OpenSSLServerOptions{issued.certificatePEM, issued.privateKeyPEM,
                                        clientCA().certificatePEM(), ""};
        }());
        // Publishes the anchor for load, which must therefore call server() before it reads
        // anchorPEM().
        anchorPEM() = anchor;
        return instance;
    }
    static std::string& anchorPEM() {
        static std::string pem;
        return pem;
    }

    // Runs one request to its end. With trustsServer false no anchor is set, and as the system
    // store is off, the session has nothing that could vouch for the server.
    DataTaskResult load(std::shared_ptr<URLSessionDelegate> delegate, bool trustsServer = true) {
        auto& running = server();
        auto configuration = URLSessionConfiguration::ephemeral();
        if (trustsServer)
            configuration.trustAnchorCertificatesPEM = {anchorPEM()};
        configuration.usesSystemTrustStore = false;
        // Delegate calls need a queue other than the test's thread, which is blocked below until
        // the result arrives.
        static auto queue = DispatchQueue::make("tolvo.tests.delegate");
        auto session = URLSession::make(configuration, delegate, queue);
        std::promise<DataTaskResult> done;
        auto task = session->dataTask(*URL::parse(running.url()),
                                      [&](DataTaskResult r) { done.set_value(std::move(r)); });
        task->resume();
        // Waiting here also keeps the promise alive, since the completion refers to it by
        // reference.
        return done.get_future().get();
    }
};

TEST_F(TolvoSessionOverTLS, EachConfigurationPresentsItsIdentityToTheServer) {
    const auto device = issuedIdentity(clientCA(), "Device");
    // Success means that the handshake finished and the server replied with 200; a result without
    // an HTTP response does not count.
    auto ok = [](const DataTaskResult& result) {
        auto* http = result.httpResponse();
        return !result.error && http && http->statusCode == 200;
    };
    EXPECT_TRUE(ok(
        load(std::make_shared<TolvoSessionDelegate>(CertificateConfiguration::clientCertificate{device}))));

    resources->files["Configuration/static.p12"] = pkcs12Of({issuedIdentity(clientCA(), "Static")}, "pw");
    resources->files["Configuration/static.password"] = dataFromString("pw");
    EXPECT_TRUE(
        ok(load(std::make_shared<TolvoSessionDelegate>(CertificateConfiguration::genericCertificate{}))));

    // The same kind of delegate is loaded before and after the login, so the logged-in identity is
    // the only difference between the two results.
    auto before = load(std::make_shared<TolvoSessionDelegate>(std::nullopt));
    ASSERT_TRUE(before.error);
    EXPECT_EQ(before.error->code, URLError::Code::cancelled) << "no login yet: the challenge is cancelled";
    UserIdentityManager::shared().setIdentity(device);
    EXPECT_TRUE(ok(load(std::make_shared<TolvoSessionDelegate>(std::nullopt))));

    // The REST client's delegate forwards the challenge to the registered app-wide delegate.
    auto restDelegate = std::make_shared<VeslApi::SessionDelegate>(
        std::make_shared<TolvoSessionDelegate>(std::nullopt), [] { return std::vector<std::string>{}; });
    EXPECT_TRUE(ok(load(restDelegate)));
    // The REST delegate object is kept while the identity is removed, which shows that forwarding
    // does not hold on to the earlier identity.
    UserIdentityManager::shared().setIdentity(std::nullopt);
    auto loggedOut = load(restDelegate);
    ASSERT_TRUE(loggedOut.error);
    EXPECT_EQ(loggedOut.error->code, URLError::Code::cancelled);

    // A server the trust store does not vouch for is refused before any certificate is shown.
    auto untrusted = load(
        std::make_shared<TolvoSessionDelegate>(CertificateConfiguration::clientCertificate{device}), false);
    // The refusal comes from our side, as the delegate cancels the server-trust challenge, hence
    // the code cancelled even though a valid client identity was configured.
    ASSERT_TRUE(untrusted.error);
    EXPECT_EQ(untrusted.error->code, URLError::Code::cancelled);

    // A device certificate from another issuer is refused by the server.
    TestCertificateAuthority foreign("Foreign CA");
    auto refused = load(std::make_shared<TolvoSessionDelegate>(
        CertificateConfiguration::clientCertificate{issuedIdentity(foreign)}));
    ASSERT_TRUE(refused.error);
    // Here the delegate did present its certificate and the server turned it down, so the code
    // differs from that of a challenge cancelled locally.
    EXPECT_EQ(refused.error->code, URLError::Code::clientCertificateRejected);
}

} // namespace
} // namespace hvk
