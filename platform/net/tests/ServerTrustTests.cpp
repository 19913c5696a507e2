// Server trust over TLS: the ordinary evaluation, trust anchors, and a delegate that pins keys
// anywhere in the chain.
#include "SessionTestSupport.h"
#include "SystemTrustStore.h"

#include "net/PublicKeyPinning.h"
#include "net_testing/TestServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using nettest::describe;
using nettest::get;
using nettest::load;
using nettest::status;

/// Accepts a chain that carries one of its pins; cancels otherwise. Records what it saw.
struct PinningDelegate : URLSessionDelegate {
    // Set before the load starts; the callback reads it without taking the mutex.
    std::vector<std::string> pins;
    // When false, a matching pin is enough even if the ordinary evaluation rejected the chain.
    // When true, both must agree.
    bool requireValidChain = false;
    // Guards seen and onDelegateQueue, which the callback writes on the delegate queue and the
    // test reads from its own thread.
    std::mutex mutex;
    std::vector<ServerTrust> seen;
    // Starts true and is combined with each challenge, so a single callback on another queue
    // leaves it false for good.
    bool onDelegateQueue = true;

    void didReceiveChallenge(const URLAuthenticationChallenge& challenge,
                             ChallengeCompletion completion) override {
        EXPECT_EQ(challenge.protectionSpace.authenticationMethod, URLProtectionSpace::serverTrust);
        const auto& trust = *challenge.serverTrust;
        {
            std::lock_guard lock(mutex);
            // Copied, so that the test can inspect the trust after the challenge is gone.
            seen.push_back(trust);
            onDelegateQueue = onDelegateQueue && nettest::delegateQueue()->isCurrent();
        }
        bool valid = !requireValidChain || trust.isTrusted;
        if (valid && chainMatchesPins(trust.certificateChain, pins))
            completion(URLSessionAuthChallengeDisposition::useCredential, URLCredential{trust});
        else
            completion(URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge, std::nullopt);
    }
};

// Gives a fixed answer to each challenge. The credential goes along with all dispositions, so the
// disposition alone decides the outcome.
struct Answering : URLSessionDelegate {
    URLSessionAuthChallengeDisposition disposition;
    explicit Answering(URLSessionAuthChallengeDisposition d)
        : disposition(d) {}
    void didReceiveChallenge(const URLAuthenticationChallenge& challenge,
                             ChallengeCompletion completion) override {
        completion(disposition, URLCredential{*challenge.serverTrust});
    }
};

// Keeps two sets of certificates for the whole process: one for a server that vouches for itself,
// and one whose chain is a leaf followed by its CA.
struct TLSServer : ::testing::Test {
    static const TestCertificates& selfSigned() {
        static auto certificates = TestCertificates::generate();
        return certificates;
    }
    static const TestCertificates& withCA() {
        static auto certificates = [] {
            TestCertificateOptions options;
            options.withCA = true;
            return TestCertificates::generate(options);
        }();
        return certificates;
    }

    // Leaves the system trust store switched on and adds no anchors; tests that need another setup
    // change the copy they get.
    URLSessionConfiguration configuration() {
        auto c = URLSessionConfiguration::ephemeral();
        c.network = std::make_shared<SimulatedNetwork>();
        return c;
    }

    // Adds the route, starts the server and loads once through a new session. The server must come
    // in unstarted, and a test with several cases makes a new one for each.
    DataTaskResult fetch(TestServer& server, URLSessionConfiguration c,
                         std::shared_ptr<URLSessionDelegate> delegate = nullptr) {
        server.route("GET", "/secure", TestResponse{200, {}, "ok"});
        server.start();
        auto session = URLSession::make(std::move(c), std::move(delegate), nettest::delegateQueue());
        return load(*session, get(server.url("/secure")));
    }
};

TEST_F(TLSServer, SelfSignedServerIsRefusedBySystemTrust) {
    TestServer server(TestServer::Scheme::https, selfSigned());
    auto result = fetch(server, configuration());
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, URLError::Code::serverCertificateUntrusted);
    // The refusal falls within the handshake, so no request ever reached the server.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(TLSServer, ConfiguredAnchorMakesTheChainValid) {
    TestServer server(TestServer::Scheme::https, selfSigned());
    auto c = configuration();
    c.trustAnchorCertificatesPEM = {selfSigned().rootCertificatePEM};
    // With the system's store off, nothing but the configured anchor can make this chain valid.
    c.usesSystemTrustStore = false;
    auto result = fetch(server, c);
    ASSERT_FALSE(result.error) << describe(result);
    EXPECT_EQ(status(result), 200);
}

TEST_F(TLSServer, AnchorDoesNotExcuseAWrongHostName) {
    TestCertificateOptions options;
    // The certificate names localhost only, while the server is reached by its address. The chain
    // leads to a trusted anchor, so the name alone must cause the refusal.
    options.hosts = {"localhost"};
    auto localhostOnly = TestCertificates::generate(options);
    TestServer server(TestServer::Scheme::https, localhostOnly);
    auto c = configuration();
    c.trustAnchorCertificatesPEM = {localhostOnly.rootCertificatePEM};
    auto result = fetch(server, c); // connects to 127.0.0.1
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, URLError::Code::serverCertificateUntrusted);
}

TEST_F(TLSServer, DelegatePinDecidesOverTheWholeChain) {
    const auto& pki = withCA();
    auto leafPin = *publicKeyPin(pki.chainDER[0]);
    auto caPin = *publicKeyPin(pki.chainDER[1]);
    // A pin of a real key that isn't in this chain, so a mismatch is tested with a well-formed
    // value.
    auto unrelatedPin = *publicKeyPin(selfSigned().chainDER[0]);
    // The first row is accepted without an anchor because the pin overrules the failed evaluation.
    // The third is the reverse: the chain is valid, but no pin matches, so the delegate cancels.
    struct Row {
        const char* name;
        std::vector<std::string> pins;
        bool withAnchor;
        bool accepted;
    } rows[] = {
        {"leaf pin, untrusted chain", {leafPin}, false, true},
        {"CA pin only", {unrelatedPin, caPin}, true, true},
        {"wrong pin", {unrelatedPin}, true, false},
        {"no pins", {}, true, false},
    };
    for (const auto& row : rows) {
        TestServer server(TestServer::Scheme::https, pki);
        auto c = configuration();
        if (row.withAnchor)
            c.trustAnchorCertificatesPEM = {pki.rootCertificatePEM};
        auto delegate = std::make_shared<PinningDelegate>();
        delegate->pins = row.pins;
        auto result = fetch(server, c, delegate);
        if (row.accepted) {
            ASSERT_FALSE(result.error) << row.name << ": " << describe(result);
            EXPECT_EQ(status(result), 200) << row.name;
        } else {
            ASSERT_TRUE(result.error) << row.name;
            // A refusal by the delegate is reported as cancelled, which tells it apart from a
            // certificate the session itself rejected.
            EXPECT_EQ(result.error->code, URLError::Code::cancelled) << row.name;
            EXPECT_TRUE(server.requests().empty()) << row.name;
        }
        std::lock_guard lock(delegate->mutex);
        // One load must ask once, although the chain has two certificates.
        ASSERT_EQ(delegate->seen.size(), 1u) << row.name;
        EXPECT_TRUE(delegate->onDelegateQueue);
        const auto& trust = delegate->seen[0];
        EXPECT_EQ(trust.host, "127.0.0.1");
        // The delegate sees the result of the ordinary evaluation. It depends on the anchor and
        // not on the pins, which the session doesn't know.
        EXPECT_EQ(trust.isTrusted, row.withAnchor) << row.name << ": " << trust.evaluationError;
        ASSERT_EQ(trust.certificateChain.size(), 2u) << row.name;
        // The leaf comes first and the CA second, as the server sends them.
        EXPECT_EQ(trust.certificateChain[0], pki.chainDER[0]);
        EXPECT_EQ(trust.certificateChain[1], pki.chainDER[1]);
    }
}

TEST_F(TLSServer, DispositionsMapToOutcomes) {
    using D = URLSessionAuthChallengeDisposition;
    // Default handling follows the ordinary evaluation, so the anchor decides. A credential
    // accepts the chain even without an anchor, and rejecting the protection space fails as
    // untrusted even though the anchor makes the chain valid.
    struct Row {
        D disposition;
        bool withAnchor;
        std::optional<URLError::Code> expected; // none: loads
    } rows[] = {
        {D::performDefaultHandling, true, std::nullopt},
        {D::performDefaultHandling, false, URLError::Code::serverCertificateUntrusted},
        {D::useCredential, false, std::nullopt},
        {D::cancelAuthenticationChallenge, true, URLError::Code::cancelled},
        {D::rejectProtectionSpace, true, URLError::Code::serverCertificateUntrusted},
    };
    for (const auto& row : rows) {
        TestServer server(TestServer::Scheme::https, selfSigned());
        auto c = configuration();
        if (row.withAnchor)
            c.trustAnchorCertificatesPEM = {selfSigned().rootCertificatePEM};
        auto result = fetch(server, c, std::make_shared<Answering>(row.disposition));
        if (!row.expected) {
            EXPECT_FALSE(result.error) << static_cast<int>(row.disposition) << ": " << describe(result);
        } else {
            ASSERT_TRUE(result.error) << static_cast<int>(row.disposition);
            EXPECT_EQ(result.error->code, *row.expected) << static_cast<int>(row.disposition);
        }
    }
}

// The system's bundle is read only at a handshake that needs it, once for the whole process:
// making sessions, plain HTTP, files and a chain the session's own anchors vouch for read nothing;
// simultaneous first handshakes of two sessions on their own threads share the one read, and a
// chain neither vouches for is still refused.
TEST_F(TLSServer, SystemTrustIsLoadedOnlyWhenAHandshakeNeedsItAndOnce) {
    TestServer plain(TestServer::Scheme::http);
    plain.route("GET", "/plain", TestResponse{200, {}, "ok"});
    plain.start();
    TestServer anchored(TestServer::Scheme::https, withCA());
    anchored.route("GET", "/secure", TestResponse{200, {}, "ok"});
    anchored.start();
    // Its chain leads to neither the configured anchor nor a system one, so a handshake with it
    // has to consult the system's store before it can be refused.
    TestServer stranger(TestServer::Scheme::https, selfSigned());
    stranger.route("GET", "/secure", TestResponse{200, {}, "ok"});
    stranger.start();
    auto c = configuration();
    c.trustAnchorCertificatesPEM = {withCA().rootCertificatePEM};
    // The test rests on this default: with the store off, nothing would be loaded and the counts
    // below would prove nothing.
    ASSERT_TRUE(c.usesSystemTrustStore);

    // The counts belong to the process, and earlier tests may have raised them, so stores are
    // compared with this starting point.
    const auto before = detail::systemTrustStoreCounts();
    std::vector<std::shared_ptr<URLSession>> sessions;
    for (int i = 0; i < 2; ++i)
        sessions.push_back(URLSession::make(c, nullptr, nettest::delegateQueue()));
    auto file = std::filesystem::temp_directory_path() /
                ("hvk-net-trust-test-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << "file";
    // Runs through the loads that must not need the system's store: plain HTTP, a file, and a
    // chain that the session's own anchor vouches for.
    for (auto& session : sessions) {
        EXPECT_EQ(status(load(*session, get(plain.url("/plain")))), 200);
        EXPECT_FALSE(load(*session, URLRequest(URL::fileURL(file.string()))).error);
        auto loaded = load(*session, get(anchored.url("/secure")));
        EXPECT_EQ(status(loaded), 200) << describe(loaded);
    }
    std::filesystem::remove(file);
    EXPECT_EQ(detail::systemTrustStoreCounts().stores, before.stores) << "loaded without a need";

    std::vector<std::future<DataTaskResult>> results;
    // Three loads for each of two sessions make six, and std::launch::async gives each a thread of
    // its own, so first handshakes can overlap both within a session and between the two.
    for (auto& session : sessions)
        for (int i = 0; i < 3; ++i)
            results.push_back(std::async(std::launch::async, [&session, &stranger] {
                return load(*session, get(stranger.url("/secure")));
            }));
    for (auto& result : results) {
        // Waits for the load to end, so all six are finished before the counts are read again.
        auto refused = result.get();
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->code, URLError::Code::serverCertificateUntrusted);
    }
    EXPECT_TRUE(stranger.requests().empty());
    const auto after = detail::systemTrustStoreCounts();
    // Six handshakes add two and not six: the loads of one session share its store.
    EXPECT_EQ(after.stores, before.stores + 2) << "each session's store gets the anchors once";
    // An absolute number, not a difference: an earlier test in the same process may already have
    // caused the one read.
    EXPECT_EQ(after.reads, 1) << "the bundle is read once per process";

    // With the system's anchors in, the session's own still make their chain valid.
    auto loaded = load(*sessions[0], get(anchored.url("/secure")));
    EXPECT_EQ(status(loaded), 200) << describe(loaded);
    // A session that already has the system's anchors must not load them again.
    EXPECT_EQ(detail::systemTrustStoreCounts().stores, after.stores);
}

/// Never answers: the task must still end, by its own time-out or by cancel.
struct Silent : URLSessionDelegate {
    // The completion is dropped without being called, so the task gets no answer from here.
    void didReceiveChallenge(const URLAuthenticationChallenge&, ChallengeCompletion) override {}
};

TEST_F(TLSServer, UnansweredChallengeEndsByTimeOutOrCancel) {
    TestServer server(TestServer::Scheme::https, selfSigned());
    server.route("GET", "/secure", TestResponse{200, {}, "ok"});
    server.start();
    auto session = URLSession::make(configuration(), std::make_shared<Silent>(), nettest::delegateQueue());
    auto request = get(server.url("/secure"));
    // Far shorter than the 5 seconds given to load(), so the request's own time-out is what ends
    // the task.
    request.timeoutInterval = 0.4;
    auto timedOut = load(*session, request, 5s);
    ASSERT_TRUE(timedOut.error);
    EXPECT_EQ(timedOut.error->code, URLError::Code::timedOut);

    // Longer than all the waits below, so a time-out can't be mistaken for the effect of cancel().
    request.timeoutInterval = 30;
    std::promise<DataTaskResult> done;
    // The handler refers to the promise on this stack, and the test waits for the result before
    // leaving.
    auto task = session->dataTask(request, [&](DataTaskResult r) { done.set_value(std::move(r)); });
    task->resume();
    // Gives the handshake time to reach the unanswered challenge, so that cancel() meets a task
    // that is waiting there.
    std::this_thread::sleep_for(200ms);
    task->cancel();
    auto future = done.get_future();
    // The wait is bounded, so a task that never ends fails the test instead of hanging it.
    ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(future.get().error->code, URLError::Code::cancelled);
}

} // namespace
} // namespace hvk
