// Client certificates over TLS against `openssl s_server` on loopback: the challenge is raised only
// when the server asks, the delegate's identity is presented, and the server's refusals (missing,
// expired, foreign certificate) and the delegate's cancellation end the task with their own errors.
#include "SessionTestSupport.h"

#include "net_testing/OpenSSLServer.h"
#include "net_testing/TestCertificateAuthority.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using nettest::describe;
using nettest::get;
using nettest::load;
using nettest::status;

// Both parts are read from DER; issue() encodes the private key as unencrypted PKCS#8.
SecIdentity identityOf(const IssuedTestCertificate& issued) {
    return SecIdentity{Certificate::fromDER(issued.certificateDER),
                       SecKey::of(PrivateKey::fromDER(issued.privateKeyDER))};
}

/// Answers client-certificate challenges with `answer`; every other challenge gets default handling.
struct ClientCertificateDelegate : URLSessionDelegate {
    // Must be set before the session loads anything that may ask for a certificate: calling an
    // empty std::function throws.
    std::function<void(ChallengeCompletion)> answer;
    // Atomic, as the test's thread reads it while challenges may arrive on another. `spaces` has
    // the mutex for the same reason.
    std::atomic<int> clientCertificateChallenges{0};
    std::mutex mutex;
    std::vector<URLProtectionSpace> spaces;

    void didReceiveChallenge(const URLAuthenticationChallenge& challenge,
                             ChallengeCompletion completion) override {
        if (challenge.protectionSpace.authenticationMethod != URLProtectionSpace::clientCertificate)
            return completion(URLSessionAuthChallengeDisposition::performDefaultHandling, std::nullopt);
        ++clientCertificateChallenges;
        {
            // Released before `answer` runs, so the test's code never executes under this lock.
            // The space is already recorded by the time the handshake can go on.
            std::lock_guard lock(mutex);
            spaces.push_back(challenge.protectionSpace);
        }
        answer(std::move(completion));
    }
};

// Builds an `answer` that gives the same reply each time. Without an identity it asks for default
// handling, which is not a cancellation: the handshake goes on without a certificate and the
// server decides. The identity is captured by value, so the function may outlive the caller's
// copy.
std::function<void(URLSessionDelegate::ChallengeCompletion)> presenting(std::optional<SecIdentity> identity) {
    return [identity](URLSessionDelegate::ChallengeCompletion completion) {
        if (!identity)
            return completion(URLSessionAuthChallengeDisposition::performDefaultHandling, std::nullopt);
        completion(URLSessionAuthChallengeDisposition::useCredential,
                   URLCredential::forIdentity(*identity, {}, URLCredentialPersistence::forSession));
    };
}

struct MutualTLS : ::testing::Test {
    // Members are initialised in the order declared, so the authorities must stay above the
    // certificates they issue, and those above the servers that use them.
    struct World {
        TestCertificateAuthority serverCA{"Loopback Server CA"};
        // Client and server certificates come from different authorities, so neither side's trust
        // can stand in for the other's. The foreign one is unknown to the servers, which are given
        // only the client CA.
        TestCertificateAuthority clientCA{"Loopback Client CA"};
        TestCertificateAuthority foreignCA{"Someone Else's CA"};
        IssuedTestCertificate server = serverCA.issue(serverRequest());
        SecIdentity good = identityOf(clientCA.issue({}));
        SecIdentity expired = identityOf(clientCA.issue(expiredRequest()));
        SecIdentity foreign = identityOf(foreignCA.issue({}));
        std::unique_ptr<OpenSSLServer> requiring12, requiring13, notAsking;

        static TestCertificateRequest serverRequest() {
            TestCertificateRequest request;
            request.commonName = "127.0.0.1";
            request.purpose = TestCertificatePurpose::server;
            return request;
        }
        static TestCertificateRequest expiredRequest() {
            TestCertificateRequest request;
            // Valid from ten days ago until one day ago: a well-formed period that lies wholly in
            // the past. The client CA signs it, so its dates are what the server has to object to.
            request.notBeforeOffset = -10L * 24 * 3600;
            request.notAfterOffset = -24L * 3600;
            return request;
        }

        World() {
            OpenSSLServerOptions options{server.certificatePEM, server.privateKeyPEM,
                                         clientCA.certificatePEM(), "1.2"};
            requiring12 = std::make_unique<OpenSSLServer>(options);
            options.tlsVersion = "1.3";
            requiring13 = std::make_unique<OpenSSLServer>(options);
            // Without a client CA the server has no reason to request a certificate, which the
            // tests for `notAsking` rely on.
            options.clientCAPEM.reset();
            options.tlsVersion.clear();
            notAsking = std::make_unique<OpenSSLServer>(options);
        }
    };

    // Created at the first call and kept until the program ends, so the key generation and the
    // three server starts happen once for all tests.
    static World& world() {
        static World instance;
        return instance;
    }

    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so world() is not called and no server
        // is started when the program is missing.
        if (!OpenSSLServer::program())
            GTEST_SKIP() << "openssl is not on PATH: the outside TLS server cannot run";
    }

    // Trusts only the server CA and leaves the system store out, so the result does not depend on
    // the machine. Each call makes a new session, so a credential given for one session is not
    // left over for the next case.
    std::shared_ptr<URLSession> session(std::shared_ptr<URLSessionDelegate> delegate) {
        auto configuration = URLSessionConfiguration::ephemeral();
        configuration.trustAnchorCertificatesPEM = {world().serverCA.certificatePEM()};
        configuration.usesSystemTrustStore = false;
        return URLSession::make(configuration, std::move(delegate), nettest::delegateQueue());
    }
};

// Runs four identities against two protocol versions, eight loads in all, and expects the same
// verdict from both versions.
TEST_F(MutualTLS, ServerVerdictsOnWhatThePresentedIdentityIs) {
    auto& w = world();
    struct Case {
        const char* name;
        std::optional<SecIdentity> identity;
        std::optional<URLError::Code> error; // none: the page loads
    };
    const std::vector<Case> cases = {
        {"issued by the server's CA", w.good, std::nullopt},
        {"none presented", std::nullopt, URLError::Code::clientCertificateRequired},
        {"expired", w.expired, URLError::Code::clientCertificateRejected},
        {"from a foreign CA", w.foreign, URLError::Code::clientCertificateRejected},
    };
    // The versions refuse at different moments. In TLS 1.2 the server judges the certificate
    // before the handshake completes; in TLS 1.3 the client may have finished its side and sent
    // the request when the alert arrives. Both must end in the same error code.
    for (auto* server : {w.requiring12.get(), w.requiring13.get()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on port " + std::to_string(server->port()));
            // A new delegate for each case, so the challenge count starts at zero.
            auto delegate = std::make_shared<ClientCertificateDelegate>();
            delegate->answer = presenting(c.identity);
            auto result = load(*session(delegate), get(server->url()));
            // Exactly one, also for refused identities: a refusal must not lead to a second
            // question.
            EXPECT_EQ(delegate->clientCertificateChallenges.load(), 1);
            if (c.error) {
                ASSERT_TRUE(result.error) << describe(result);
                EXPECT_EQ(result.error->code, *c.error) << describe(result);
            } else {
                EXPECT_EQ(status(result), 200) << describe(result);
            }
        }
    }
}

TEST_F(MutualTLS, ChallengeNamesTheServerAndTheIssuersItAccepts) {
    auto delegate = std::make_shared<ClientCertificateDelegate>();
    delegate->answer = presenting(world().good);
    auto result = load(*session(delegate), get(world().requiring13->url()));
    // Asserted first, because the recorded space is only worth checking after a handshake that
    // succeeded.
    ASSERT_EQ(status(result), 200) << describe(result);
    std::lock_guard lock(delegate->mutex);
    ASSERT_EQ(delegate->spaces.size(), 1u);
    EXPECT_EQ(delegate->spaces[0].host, "127.0.0.1");
    EXPECT_EQ(delegate->spaces[0].port, world().requiring13->port());
    // The server lists the subjects of the authorities it accepts, in DER. It was given one client
    // CA, so exactly that one name is expected.
    EXPECT_EQ(delegate->spaces[0].distinguishedNames, std::vector<Data>{world().clientCA.subjectNameDER()});
}

TEST_F(MutualTLS, ServerThatAsksForNoCertificateRaisesNoChallenge) {
    auto delegate = std::make_shared<ClientCertificateDelegate>();
    delegate->answer = [](URLSessionDelegate::ChallengeCompletion completion) {
        ADD_FAILURE() << "asked for a client certificate";
        // Still completes the challenge after noting the failure, so that load() can return
        // instead of waiting for an answer.
        completion(URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge, std::nullopt);
    };
    auto result = load(*session(delegate), get(world().notAsking->url()));
    EXPECT_EQ(status(result), 200) << describe(result);
    EXPECT_EQ(delegate->clientCertificateChallenges.load(), 0);
}

TEST_F(MutualTLS, CancellingOrNotAnsweringEndsTheTaskAsCancelled) {
    {
        auto delegate = std::make_shared<ClientCertificateDelegate>();
        // Cancelling differs from default handling: the task ends as `cancelled`, without the
        // server's verdict on a missing certificate.
        delegate->answer = [](URLSessionDelegate::ChallengeCompletion completion) {
            completion(URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge, std::nullopt);
        };
        auto result = load(*session(delegate), get(world().requiring13->url()));
        ASSERT_TRUE(result.error) << describe(result);
        EXPECT_EQ(result.error->code, URLError::Code::cancelled);
    }
    {
        // No answer within the request's time-out; the late answer is then ignored. The time-out
        // bounds the whole exchange: on a busy machine it may pass before the handshake has
        // reached the challenge, and the task then ends as timed out without one.
        auto held = std::make_shared<std::promise<URLSessionDelegate::ChallengeCompletion>>();
        // Taken before the load starts, so the test can later ask whether a challenge arrived at
        // all. The lambda shares ownership of the promise, which stays alive as long as the
        // delegate may use it.
        auto challenged = held->get_future();
        auto delegate = std::make_shared<ClientCertificateDelegate>();
        delegate->answer = [held](URLSessionDelegate::ChallengeCompletion completion) {
            // Stores the completion without calling it, which leaves the challenge open until the
            // request times out.
            held->set_value(std::move(completion));
        };
        auto request = get(world().requiring12->url());
        request.timeoutInterval = 0.5;
        auto result = load(*session(delegate), request);
        ASSERT_TRUE(result.error) << describe(result);
        // A wait of zero only polls. Not ready means that the half second ran out before the
        // server's request for a certificate was reached.
        if (challenged.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            EXPECT_EQ(result.error->code, URLError::Code::timedOut) << "ended before any challenge";
            return;
        }
        // A challenge still open at the time-out counts as cancelled, not as timed out.
        EXPECT_EQ(result.error->code, URLError::Code::cancelled);
        // The task is already over, so this call must have no effect; the test only requires that
        // it returns normally.
        challenged.get()(URLSessionAuthChallengeDisposition::useCredential,
                         URLCredential::forIdentity(world().good, {}, URLCredentialPersistence::forSession));
    }
}

// Loads from one server through two sessions at once. If the sessions shared a client identity or
// a TLS connection, the foreign one could succeed or the good one be refused.
TEST_F(MutualTLS, EachSessionPresentsItsOwnIdentityAtTheSameTime) {
    auto goodDelegate = std::make_shared<ClientCertificateDelegate>();
    goodDelegate->answer = presenting(world().good);
    auto foreignDelegate = std::make_shared<ClientCertificateDelegate>();
    foreignDelegate->answer = presenting(world().foreign);
    auto goodSession = session(goodDelegate);
    auto foreignSession = session(foreignDelegate);
    // The completion handlers refer to these by reference, so both results are awaited before any
    // assertion can leave the function.
    std::promise<DataTaskResult> good, foreign;
    auto first = goodSession->dataTask(get(world().requiring13->url()),
                                       [&](DataTaskResult r) { good.set_value(std::move(r)); });
    auto second = foreignSession->dataTask(get(world().requiring13->url()),
                                           [&](DataTaskResult r) { foreign.set_value(std::move(r)); });
    // Both tasks are started before either result is awaited, which lets the handshakes overlap.
    first->resume();
    second->resume();
    auto goodResult = good.get_future().get();
    auto foreignResult = foreign.get_future().get();
    EXPECT_EQ(status(goodResult), 200) << describe(goodResult);
    ASSERT_TRUE(foreignResult.error) << describe(foreignResult);
    EXPECT_EQ(foreignResult.error->code, URLError::Code::clientCertificateRejected);
}

TEST_F(MutualTLS, WithoutDelegateNoCertificateIsPresented) {
    auto configuration = URLSessionConfiguration::ephemeral();
    configuration.trustAnchorCertificatesPEM = {world().serverCA.certificatePEM()};
    configuration.usesSystemTrustStore = false;
    // With no delegate there is nobody to ask, and the expected error is the same as for a
    // delegate that chooses default handling.
    auto plain = URLSession::make(configuration, nullptr, nettest::delegateQueue());
    auto refused = load(*plain, get(world().requiring13->url()));
    ASSERT_TRUE(refused.error) << describe(refused);
    EXPECT_EQ(refused.error->code, URLError::Code::clientCertificateRequired);
    // The same session loads from the server that does not ask, which shows that the refusal above
    // came from the missing certificate and not from the trust settings.
    EXPECT_EQ(status(load(*plain, get(world().notAsking->url()))), 200);
}

} // namespace
} // namespace hvk
