// Server trust: which pinning entry a host takes, pins anywhere in the chain, the challenge
// dispositions, and the registration of the trust service.
#include "RestTestSupport.h"

#include "di/Container.h"
#include "net/PublicKeyPinning.h"
#include "json/CodingKeys.h"

namespace hvk {
namespace {

using resttest::await;
using resttest::Backend;
using resttest::Greeting;

// Follows a host's certificate chain to an accept or refuse answer at three depths: the entry
// lookup alone, DefaultSessionDelegate fed with hand-built challenges, and a request to the test
// backend. This helper and challengeFor() build the inputs, so a case states just what differs
// from the others. Pins come from the test certificates through publicKeyPin(), the rest are
// strings chosen not to match. The last test covers the path through the container, where a
// delegate looks up the registered service and passes a challenge on to it.
PinnedDomain entry(std::string domain, bool subdomains, std::vector<std::string> pins = {"pin"}) {
    PinnedDomain d;
    d.domain = std::move(domain);
    d.includeSubdomains = subdomains;
    for (auto& pin : pins)
        d.pins.push_back({"", pin});
    return d;
}

TEST(PinnedDomainMatching, TakesTheFirstEntryAtADotBoundary) {
    std::vector<PinnedDomain> pinning = {entry("bank.ch", true, {"first"}),
                                         entry("api.bank.ch", false, {"second"}),
                                         entry("shop.example", false)};
    struct Case {
        std::string_view host;
        std::optional<std::string> firstPin;
    } cases[] = {
        {"bank.ch", "first"},
        {"api.bank.ch", "first"},
        {"a.b.bank.ch", "first"},
        {"xbank.ch", std::nullopt},
        {"bank.ch.evil", std::nullopt},
        {"shop.example", "pin"},
        {"www.shop.example", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto* found = matchingPinnedDomain(pinning, c.host);
        // A null result means that no entry applies; it becomes nullopt so that both outcomes fit
        // one comparison.
        std::optional<std::string> pin =
            found ? std::optional<std::string>(found->pins.at(0).pkHash) : std::nullopt;
        EXPECT_EQ(pin, c.firstPin) << c.host;
    }
}

// The trusted flag stands in for the result of ordinary chain validation, so a case can combine
// any chain with either result. The host goes into both the protection space and the trust object.
URLAuthenticationChallenge challengeFor(bool trusted, std::vector<Data> chain,
                                        std::string host = "127.0.0.1") {
    URLAuthenticationChallenge challenge;
    challenge.protectionSpace.host = host;
    challenge.serverTrust =
        ServerTrust{host, std::move(chain), trusted, trusted ? "" : "unable to get issuer"};
    return challenge;
}

// Pins are an extra condition for a listed host. An entry with an empty pin list still makes the
// host a pinned one, and as no key can match, it is refused, whereas a host without an entry
// passes on validation alone.
TEST(DefaultSessionDelegateTest, AnswersEachKindOfChallenge) {
    const auto& certs = resttest::certificates();
    std::vector<Data> chain;
    for (const auto& der : certs.chainDER)
        chain.emplace_back(der.begin(), der.end());
    // Index 1 is the certificate above the leaf, so this case shows that a match need not be on
    // the server's own key.
    auto caPin = *publicKeyPin(chain.at(1));
    using D = URLSessionAuthChallengeDisposition;
    struct Case {
        std::string name;
        URLAuthenticationChallenge challenge;
        std::vector<PinnedDomain> pinning;
        D expected;
    };
    URLAuthenticationChallenge noTrust;
    noTrust.protectionSpace.host = "127.0.0.1";
    // Chain and trust are good here, so the different authentication method alone leads to default
    // handling.
    URLAuthenticationChallenge otherMethod = challengeFor(true, chain);
    otherMethod.protectionSpace.authenticationMethod = "HTTPBasic";
    std::vector<Case> cases = {
        {"not pinned, valid", challengeFor(true, chain), {}, D::useCredential},
        {"not pinned, invalid", challengeFor(false, chain), {}, D::cancelAuthenticationChallenge},
        {"pin of the intermediate",
         challengeFor(true, chain),
         {entry("127.0.0.1", false, {caPin})},
         D::useCredential},
        {"wrong pin",
         challengeFor(true, chain),
         {entry("127.0.0.1", false, {"AAAA"})},
         D::cancelAuthenticationChallenge},
        {"entry without pins",
         challengeFor(true, chain),
         {entry("127.0.0.1", false, {})},
         D::cancelAuthenticationChallenge},
        {"no server trust", noTrust, {}, D::cancelAuthenticationChallenge},
        {"no chain", challengeFor(true, {}), {}, D::cancelAuthenticationChallenge},
        {"other method", otherMethod, {}, D::performDefaultHandling},
    };
    for (const auto& c : cases) {
        // The verificator asks for the entries through a callback. It refers to the loop's case,
        // which outlives this delegate.
        DefaultSessionDelegate delegate{ServerTrustVerificator([&] { return c.pinning; })};
        // Starts empty so that a handler that was not called is told apart from a refusal. As it
        // is checked right after the call, the answer has to come synchronously.
        std::optional<D> answer;
        bool hasCredential = false;
        delegate.didReceiveChallenge(c.challenge,
                                     [&](D disposition, std::optional<URLCredential> credential) {
                                         answer = disposition;
                                         hasCredential = credential.has_value();
                                     });
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(*answer, c.expected) << c.name;
        // A credential has to accompany acceptance and be absent from the other dispositions.
        EXPECT_EQ(hasCredential, c.expected == D::useCredential) << c.name;
    }
}

TEST(ServerTrustOverTLS, APinnedKeyIsAcceptedAndAWrongOneRefused) {
    Backend backend;
    backend.server.route("GET", "/api/v1/hello", TestResponse{200, {}, R"({"text":"hi"})"});
    const auto& der = resttest::certificates().chainDER.at(0);
    auto leafPin = *publicKeyPin(Data(der.begin(), der.end()));
    struct Case {
        std::vector<std::string> pins;
        bool accepted;
    } cases[] = {{{leafPin}, true}, {{"bm90IHRoZSBrZXk="}, false}};
    for (const auto& c : cases) {
        // The entries are set before api() is called, and each round builds a new api, so the
        // second pin is not judged by a client made for the first.
        backend.pinning = {entry("127.0.0.1", false, c.pins)};
        auto api = backend.api();
        auto outcome = await(api.currentVersionRequest<Greeting>(
            [](const URL& base) { return makeRequest(base, URLRequestMethod::get, "hello"); }));
        if (c.accepted) {
            ASSERT_EQ(outcome.values.size(), 1u) << (outcome.error ? outcome.error->description() : "");
            EXPECT_EQ(outcome.values[0].text, "hi");
        } else {
            ASSERT_TRUE(outcome.error && outcome.error->is<URLError>());
            // A refused pin reaches the caller as a cancelled request, in line with the
            // cancelAuthenticationChallenge disposition above.
            EXPECT_EQ(outcome.error->as<URLError>()->code, URLError::Code::cancelled);
        }
    }
}

TEST(SessionDelegateRegistration, TheRegisteredDefaultDelegateAnswersTheFirstChallenge) {
    Container container;
    registerDefaultSessionDelegate(container);
    auto service = container.resolve<SessionDelegateProtocol>();
    EXPECT_NE(std::dynamic_pointer_cast<DefaultSessionDelegate>(service), nullptr);

    VeslApi::SessionDelegate delegate(container, [] { return std::vector<std::string>{}; });
    std::optional<URLSessionAuthChallengeDisposition> answer;
    // The empty chain would be cancelled under server trust, as the "no chain" case shows. Default
    // handling therefore proves that the method is looked at before the chain.
    auto challenge = challengeFor(true, {});
    challenge.protectionSpace.authenticationMethod = "ClientCertificate";
    delegate.didReceiveChallenge(challenge, [&](auto disposition, auto) { answer = disposition; });
    EXPECT_EQ(answer, URLSessionAuthChallengeDisposition::performDefaultHandling);
}

} // namespace
} // namespace hvk
