/*
 * Runs the two-app login client over fakes and checks what it sends, what it stores and which
 * value or error each answer becomes. ClientFixture holds the state in shared pointers and
 * services() wires it into closures, so each client() is a new client over the same device,
 * answers and held identity. The transport notes a request first and then looks up the answer by
 * its full address. KeychainClientFixture replaces the in-memory device by a Keychain in a
 * temporary folder, and its constructor completes an activation so that reactivation has
 * identities to start from. The main queue is an ImmediateScheduler, so run() returns with the
 * outcome complete.
 */
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthClient.h"

#include "TolvoTestSupport.h"
#include "TolvoTokenSupport.h"
#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelTolvoTwoAppAuth/TolvoKeyGenerations.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfig.h"
#include "di/Container.h"
#include "dispatch/ImmediateScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "localauth/SimulatedDevice.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace hvk::tolvo {
namespace {

// The present time for token checks, in seconds since 1970. The literal "exp":1800000300 in the
// token cases below is this value plus 300, so the two have to change together.
constexpr double clientTestNow = 1'800'000'000;

// One request as the transport received it, with the certificate choice passed beside it. An empty
// certificate means that the client passed no choice for this request.
struct SentCall {
    URLRequest request;
    std::optional<CertificateConfiguration> certificate;
    JSONValue body() const {
        // A request without a body is read as empty text, which is not JSON, so call this for
        // requests that have one.
        return JSONDecoder().decode<JSONValue>(stringFromData(request.body.value_or(Data{})));
    }
};

// What the fake back-end says to one request. Made without arguments it is an HTTP 200 with an
// empty JSON object.
struct Answer {
    Answer(int status = 200, std::string body = "{}", bool http = true)
        : status(status)
        , body(std::move(body))
        , http(http) {}
    static Answer failing(URLError error) {
        Answer answer;
        // The transport looks at `failure` first, so the default status and body of this answer
        // are not used.
        answer.failure = std::move(error);
        return answer;
    }
    int status;
    std::string body;
    // When false, the transport hands out a plain URLResponse, which has no status code.
    bool http;
    std::optional<URLError> failure;
};

/// The client over fakes: the device's keychain, the back-end's answers by address, the OAuth
/// provider's login and key set.
struct ClientFixture {
    // The closures in services() copy these pointers, not the fixture, so a client and its
    // publishers share the state with the test without holding `this`.
    std::shared_ptr<DeviceKeychain> device = std::make_shared<DeviceKeychain>();
    std::shared_ptr<std::vector<SentCall>> calls = std::make_shared<std::vector<SentCall>>();
    // The values are functions, so an answer is worked out when the request arrives and can depend
    // on keys the client has made just before.
    std::shared_ptr<std::map<std::string, std::function<Answer()>>> answers =
        std::make_shared<std::map<std::string, std::function<Answer()>>>();
    // The pointer is set from the start; the optional inside is empty while no identity is held.
    std::shared_ptr<std::optional<SecIdentity>> held = std::make_shared<std::optional<SecIdentity>>();
    // Empty means that the client did not write the marker, which is different from writing false.
    std::shared_ptr<std::optional<bool>> reactivationMarker = std::make_shared<std::optional<bool>>();
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    TestTokenIssuer issuer;
    // While this is empty, presentLogin answers as if the user had denied the login.
    std::shared_ptr<std::optional<OAuthAuthorizationState>> loginState =
        std::make_shared<std::optional<OAuthAuthorizationState>>();
    std::shared_ptr<int> loginsShown = std::make_shared<int>(0);
    // Read when services() runs, like `keychain`, so both have to be set before client() is
    // called.
    bool withKeySet = true;
    /// When set, the device's identities live in this keychain, in generations, instead of `device`.
    std::shared_ptr<Keychain> keychain;
    CancellableSet keep;

    // Replaces an earlier answer for the same address, so a test can change the back-end between
    // two calls.
    void answer(const std::string& address, Answer value) {
        (*answers)[address] = [value] { return value; };
    }

    // Builds a fresh set of services on each call. Clients made from it share what the fixture
    // holds and nothing else, which is how the tests imitate a restart.
    TolvoTwoAppAuthClient::Services services() {
        auto url = [](const char* path) {
            return *URL::parse(std::string("https://mtls.bank.test/") + path);
        };
        TolvoTwoAppAuthClient::Services s;
        auto oauth = std::make_shared<DefaultOAuthConfiguration>();
        oauth->oAuthConfiguration = OAuthConfiguration{"https://login.bank.test/auth",
                                                       "https://login.bank.test/token",
                                                       "openid",
                                                       "hvk-tolvo",
                                                       std::nullopt,
                                                       "http://127.0.0.1:7000/oauth/callback",
                                                       std::nullopt};
        s.oAuthConfig = oauth;
        s.authConfig = std::make_shared<TolvoTwoAppAuthConfig>(
            TolvoTwoAppAuthConfiguration{url("activate"), url("reactivate"), "static.p12", "static.pw",
                                         url("login"), url("logout"), std::nullopt});
        s.mainQueue = std::make_shared<ImmediateScheduler>();
        s.cryptoClient = deviceCrypto(device);
        // With a keychain set, the crypto client over `device` is replaced by the one of the
        // current generation. The generations take s.mainQueue, so the scheduler has to be
        // assigned before this block.
        if (keychain) {
            s.keyGenerations = std::make_shared<const TolvoKeyGenerations>(keychain, s.mainQueue);
            s.cryptoClient = s.keyGenerations->currentCrypto();
        }
        s.userDefaultsClient.setAppReactivationAfterDeviceChange = [marker = reactivationMarker](bool value) {
            *marker = value;
        };
        s.transport = [calls = calls,
                       answers = answers](const URLRequest& request,
                                          const std::optional<CertificateConfiguration>& certificate)
            -> AnyPublisher<DataAndResponse, URLError> {
            // Noted before the answer is looked up, because the answer made by answerActivation()
            // reads the keys from the last noted request.
            calls->push_back({request, certificate});
            const auto found = answers->find(request.url->absoluteString());
            // An address without an answer gives a 404 with an empty object, so a request to a
            // wrong address ends in an answer instead of hanging.
            const Answer a = found == answers->end() ? Answer{404, "{}"} : found->second();
            if (a.failure)
                return Fail<DataAndResponse>(*a.failure);
            std::shared_ptr<const URLResponse> response =
                a.http ? std::make_shared<HTTPURLResponse>(*request.url, a.status, HTTPHeaders{})
                       : std::make_shared<URLResponse>(*request.url, "application/json");
            return Just(DataAndResponse{dataFromString(a.body), response}).setFailureType<URLError>();
        };
        // Without these settings the client has no key set to check a signature against; the "no
        // key set configured" case relies on that.
        if (withKeySet)
            s.oauth.openID = OpenIDProviderSettings{issuer.issuer, "https://login.bank.test/jwks"};
        s.oauth.transport =
            [keys = issuer.keySet()](const URLRequest& request) -> AnyPublisher<DataAndResponse, URLError> {
            // The key set was copied when services() ran. Other addresses get a 404, so a wrong
            // key set address shows up as a failed login.
            const bool known = request.url->absoluteString() == "https://login.bank.test/jwks";
            return Just(DataAndResponse{dataFromString(known ? keys : "{}"),
                                        std::make_shared<HTTPURLResponse>(*request.url, known ? 200 : 404,
                                                                          HTTPHeaders{})})
                .setFailureType<URLError>();
        };
        // Fixes the clock for token checks, so expiry does not depend on when the tests run.
        s.oauth.now = [] { return Date::fromTimeIntervalSince1970(clientTestNow); };
        s.presentLogin = [state = loginState,
                          shown = loginsShown](OAuthAuthorizationRequest,
                                               std::shared_ptr<TwoAppAuthenticationProtocol::ViewController>)
            -> AnyPublisher<OAuthAuthorizationState, Error> {
            // Counts calls of presentLogin, not subscriptions to its publisher, so a test can see
            // that the login opens before anyone subscribes.
            ++*shown;
            if (!*state)
                return Fail<OAuthAuthorizationState>(
                    Error(OAuthLoginError{OAuthLoginError::Code::authorizationDenied, "denied"}));
            // The first star opens the shared pointer, the second the optional, which the check
            // above has shown to be filled.
            return Just(**state).setFailureType<Error>();
        };
        s.authBaseUrl = [] { return *URL::parse("https://auth.bank.test/"); };
        s.deviceInfo = [] {
            return DeviceInfo{
                "0F0E0D0C-0B0A-0908-0706-050403020100", "HVK", "1.0", "Linux", "6", "HVK", "pc", "1"};
        };
        s.setHeldIdentity = [held = held](std::optional<SecIdentity> identity) {
            *held = std::move(identity);
        };
        s.debugLog = [log = log](const std::string& message) { log->push_back(message); };
        return s;
    }
    TolvoTwoAppAuthClient client() { return TolvoTwoAppAuthClient(services()); }

    /// The activation answer with both certificates of the keys just made, in reverse order.
    void answerActivationWithBothCertificates(int status = 200) {
        (*answers)["https://mtls.bank.test/activate"] = [device = device, status] {
            // Runs when the activation request arrives. By then the client has made its key pairs;
            // `keys` is empty before that and must not be dereferenced.
            const auto& keys = *device->keys;
            // The pin certificate comes first, then one for a digest that belongs to neither key,
            // then the client certificate. A client that paired certificates with keys by position
            // would store the wrong ones.
            return Answer{status,
                          R"({"certificateData":[{"publicKeySha256":")" + keyDigest(keys.second) +
                              R"(","certificate":"PIN-CERT"},{"publicKeySha256":"FFFF","certificate":"X"},)"
                              R"({"publicKeySha256":")" +
                              keyDigest(keys.first) +
                              R"(","certificate":"CLIENT-CERT"}],"sessionState":"ACTIVATION_SUCCESS"})"};
        };
    }
};

bool presentsIdentity(const SentCall& call, const SecIdentity& identity) {
    // Gives null both when the call carried no certificate choice and when it carried another
    // kind, so both cases end as false.
    const auto* chosen =
        call.certificate ? call.certificate->as<CertificateConfiguration::clientCertificate>() : nullptr;
    return chosen && sameIdentity(chosen->identity, identity);
}

// Checks the kind of certificate alone, not which file or password it names.
bool presentsStaticCertificate(const SentCall& call) {
    return call.certificate && call.certificate->as<CertificateConfiguration::genericCertificate>();
}

TEST(TolvoTwoAppAuthClient, ActivationSendsBothKeysAndStoresTheirCertificates) {
    ClientFixture f;
    f.answerActivationWithBothCertificates();
    // The client is a temporary that is gone once run() returns.
    auto outcome = run(f.client().activateAppPin("access-token", "123456"), f.keep);
    ASSERT_EQ(outcome->values, std::vector<bool>{true});
    ASSERT_EQ(f.calls->size(), 1u);
    const auto& call = f.calls->front();
    EXPECT_EQ(call.request.httpMethod, "POST");
    EXPECT_EQ(call.request.value("Authorization"), "Bearer access-token");
    EXPECT_TRUE(presentsStaticCertificate(call));
    const auto body = call.body();
    const auto& items = *body["publicKeyData"]->arrayValue();
    ASSERT_EQ(items.size(), 2u);
    // The app pin key is sent first and carries the password; the client key follows with a null
    // password. DeviceKeychain keeps the pair the other way round, hence second before first.
    EXPECT_EQ(*items[0]["publicKey"]->stringValue(), base64Encoded(f.device->keys->second));
    EXPECT_EQ(*items[0]["password"]->stringValue(), "123456");
    EXPECT_EQ(*items[1]["publicKey"]->stringValue(), base64Encoded(f.device->keys->first));
    EXPECT_TRUE(items[1]["password"]->isNull());
    EXPECT_EQ(*(*body["device"])["deviceId"]->stringValue(), "0F0E0D0C-0B0A-0908-0706-050403020100");
    ASSERT_EQ(f.device->storedCertificates.size(), 1u);
    // The answer listed the pin certificate first, so this order shows that each certificate was
    // found by the digest of its key.
    EXPECT_EQ(f.device->storedCertificates[0].first, "CLIENT-CERT");
    EXPECT_EQ(f.device->storedCertificates[0].second, "PIN-CERT");
}

TEST(TolvoTwoAppAuthClient, ActivationFailures) {
    // The defaults describe a case with a token, working key generation and one request sent; the
    // entries below override what differs. An empty `answer` leaves the activation address
    // unanswered.
    struct Case {
        const char* name;
        std::optional<std::string> token = "access-token";
        std::optional<Answer> answer;
        bool keyGenerationFails = false;
        std::function<bool(const Error&)> expected;
        bool sends = true;
    };
    // Returns a check that holds the expected code by value, so it stays valid after this call.
    auto activationError = [](ActivationError e) {
        return [e](const Error& error) {
            return error.as<ActivationError>() && *error.as<ActivationError>() == e;
        };
    };
    // The argument serves for its type alone: decltype picks the alternative of
    // AuthenticationError to look for, and the value is ignored.
    auto authError = [](auto which) {
        return [](const Error& error) {
            const auto* own = error.as<AuthenticationError>();
            return own && own->is<decltype(which)>();
        };
    };
    // The first two cases end with certificateStoring before a request is sent, even when key
    // generation threw keyPairGeneration. In a 500 the body is read before the status counts: code
    // 102 gives userLocked, "{}" gives technical, and an empty body gives a DecodingError. The
    // foreign digest "ABC" matches neither key, so nothing is stored although the status is 200.
    const Case cases[] = {
        {"no token", std::nullopt, std::nullopt, false, activationError(ActivationError::certificateStoring),
         false},
        {"no key pairs", "t", std::nullopt, true, activationError(ActivationError::certificateStoring),
         false},
        {"only a foreign digest", "t",
         Answer{200, R"({"certificateData":[{"publicKeySha256":"ABC","certificate":"C"}]})"}, false,
         activationError(ActivationError::certificateStoring)},
        {"refusal in a 500", "t", Answer{500, R"({"exception":{"code":102,"status":500}})"}, false,
         authError(AuthenticationError::userLocked{})},
        {"empty 500", "t", Answer{500, ""}, false, [](const Error& e) { return e.is<DecodingError>(); }},
        {"500 without refusal", "t", Answer{500, "{}"}, false, authError(AuthenticationError::technical{})},
        {"unknown code", "t", Answer{200, R"({"exception":{"code":999,"status":400}})"}, false,
         authError(AuthenticationError::technical{})},
        {"no HTTP answer", "t", Answer{200, "{}", false}, false, authError(AuthenticationError::technical{})},
    };
    for (const auto& c : cases) {
        // A new fixture for each case keeps keys, calls and stored certificates of one case out of
        // the next.
        ClientFixture f;
        f.device->keyGenerationFails = c.keyGenerationFails;
        if (c.answer)
            f.answer("https://mtls.bank.test/activate", *c.answer);
        auto outcome = run(f.client().activateAppPin(c.token, "123456"), f.keep);
        ASSERT_TRUE(outcome->error) << c.name;
        EXPECT_TRUE(c.expected(*outcome->error)) << c.name << ": " << outcome->error->description();
        // Tells failures before the request from failures after it: 0 calls where the token or the
        // keys are missing, 1 elsewhere.
        EXPECT_EQ(f.calls->size(), c.sends ? 1u : 0u) << c.name;
        EXPECT_TRUE(f.device->storedCertificates.empty()) << c.name;
        // A generation that throws leaves the counter at 0, so the case without key pairs is left
        // out.
        if (!c.keyGenerationFails)
            EXPECT_EQ(f.device->keyPairsMade, 1)
                << c.name << ": the keys are made before the token is looked at";
    }
}

TEST(TolvoTwoAppAuthClient, DigestsAreComparedWithTheirLetterCase) {
    ClientFixture f;
    (*f.answers)["https://mtls.bank.test/activate"] = [device = f.device] {
        auto lower = [](std::string text) {
            for (auto& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        // Both certificates are present and belong to the keys just made; the letter case of the
        // digests is the sole difference from an answer that activates.
        return Answer{200, R"({"certificateData":[{"publicKeySha256":")" +
                               lower(keyDigest(device->keys->first)) +
                               R"(","certificate":"C"},{"publicKeySha256":")" +
                               lower(keyDigest(device->keys->second)) + R"(","certificate":"P"}]})"};
    };
    auto outcome = run(f.client().activateAppPin("t", "1"), f.keep);
    ASSERT_TRUE(outcome->error && outcome->error->as<ActivationError>());
    EXPECT_EQ(*outcome->error->as<ActivationError>(), ActivationError::certificateStoring);
    EXPECT_TRUE(f.device->storedCertificates.empty());
}

TEST(TolvoTwoAppAuthClient, RefusalCodesMapToLoginErrorsAndDeviceChangeIsNoted) {
    // Codes 105, 201 and 204 share the result deactivated, and the two codes without a meaning of
    // their own, 0 and -1, fall back to technical.
    const std::pair<int, AuthenticationError> table[] = {
        {100, AuthenticationError::wrongPin{}},     {101, AuthenticationError::canNotUsePin{}},
        {102, AuthenticationError::userLocked{}},   {105, AuthenticationError::deactivated{}},
        {201, AuthenticationError::deactivated{}},  {202, AuthenticationError::appUpdate{}},
        {203, AuthenticationError::deviceChange{}}, {204, AuthenticationError::deactivated{}},
        {0, AuthenticationError::technical{}},      {-1, AuthenticationError::technical{}},
    };
    for (const auto& [code, expected] : table) {
        ClientFixture f;
        // The refusal arrives with HTTP status 200, so the code in the body has to be enough to
        // refuse the login.
        f.answer("https://mtls.bank.test/login",
                 Answer{200, R"({"exception":{"code":)" + std::to_string(code) + R"(,"status":400}})"});
        const auto identity = testIdentity();
        auto outcome = run(f.client().authenticate(identity, "1"), f.keep);
        ASSERT_TRUE(outcome->error && outcome->error->as<AuthenticationError>()) << code;
        EXPECT_EQ(*outcome->error->as<AuthenticationError>(), expected) << code;
        // Code 203 writes true. For the other codes the marker has to stay untouched, so writing
        // false would fail here as well.
        EXPECT_EQ(*f.reactivationMarker, code == 203 ? std::optional<bool>(true) : std::nullopt) << code;
        // Tests whether the optional holds an identity: after a refusal none may be held.
        EXPECT_FALSE(*f.held) << code;
    }
}

TEST(TolvoTwoAppAuthClient, LoginPresentsTheGivenIdentityAndHoldsItOnlyAfterASuccessfulAnswer) {
    ClientFixture f;
    const auto identity = testIdentity();
    f.answer("https://mtls.bank.test/login", Answer{200, R"({"sessionState":"AUTHENTICATION_FAILURE"})"});
    auto outcome = run(f.client().authenticate(identity, ""), f.keep);
    EXPECT_TRUE(outcome->finished);
    ASSERT_EQ(f.calls->size(), 1u);
    EXPECT_TRUE(presentsIdentity(f.calls->front(), identity));
    // An empty password is sent as an empty string, not left out or sent as null.
    EXPECT_EQ(*f.calls->front().body()["password"]->stringValue(), "");
    // Stops the test when nothing is held, since the next line opens the optional.
    ASSERT_TRUE(*f.held);
    EXPECT_TRUE(sameIdentity(**f.held, identity));

    // A refused status without a refusal in the body is no login.
    for (int status : {401, 500}) {
        ClientFixture g;
        g.answer("https://mtls.bank.test/login", Answer{status, "{}"});
        auto refused = run(g.client().authenticate(identity, "1"), g.keep);
        ASSERT_TRUE(refused->error) << status;
        EXPECT_TRUE(refused->error->as<AuthenticationError>() &&
                    refused->error->as<AuthenticationError>()->is<AuthenticationError::technical>());
        EXPECT_FALSE(*g.held) << status;
    }
    ClientFixture offline;
    offline.answer("https://mtls.bank.test/login",
                   Answer::failing(URLError{URLError::Code::notConnectedToInternet, ""}));
    auto failed = run(offline.client().authenticate(identity, "1"), offline.keep);
    // A transport failure reaches the caller as the URLError it was, not turned into an
    // AuthenticationError.
    ASSERT_TRUE(failed->error && failed->error->as<URLError>());
}

TEST(TolvoTwoAppAuthClient, FirstLoginAfterActivation) {
    ClientFixture ok;
    // Puts identities on the device directly, so this login is tested without an activation before
    // it.
    ok.device->activate();
    ok.answer("https://mtls.bank.test/login", Answer{200, "{}"});
    EXPECT_TRUE(run(ok.client().authenticateOnActivation(), ok.keep)->finished);
    ASSERT_TRUE(*ok.held);
    // No identity is passed in on this path; the client has to take the client identity from the
    // device, both for the request and as the held one.
    EXPECT_TRUE(sameIdentity(**ok.held, *ok.device->clientIdentity));
    EXPECT_TRUE(presentsIdentity(ok.calls->front(), *ok.device->clientIdentity));

    ClientFixture wrongPin;
    wrongPin.device->activate();
    wrongPin.answer("https://mtls.bank.test/login",
                    Answer{200, R"({"exception":{"code":100,"status":401}})"});
    auto refused = run(wrongPin.client().authenticateOnActivation(), wrongPin.keep);
    // Code 100 gives wrongPin in authenticate(), but the first login after an activation reports
    // technical and clears the device, so the activation has to be done again.
    EXPECT_EQ(refused->error, AuthenticationError(AuthenticationError::technical{}));
    EXPECT_FALSE(*wrongPin.held);
    EXPECT_TRUE(wrongPin.device->empty());

    ClientFixture noIdentity;
    auto missing = run(noIdentity.client().authenticateOnActivation(), noIdentity.keep);
    EXPECT_EQ(missing->error, AuthenticationError(AuthenticationError::technical{}));
    // The identity is looked for before the request, so a device without one sends nothing.
    EXPECT_TRUE(noIdentity.calls->empty());
}

/// The client over a keychain of its own (in a temporary folder) that an activation filled.
struct KeychainClientFixture : ClientFixture {
    ScopedTemporaryDirectory folder{"tolvo-generations"};

    KeychainClientFixture() {
        // The registration goes into the shared container and stays in force after this fixture is
        // gone. It has to come before the activation below, which makes the keys.
        Container::shared().register_<KeyTypeProtocol>([] { return std::make_shared<QuickDeviceKeys>(); });
        // Has to be set before the first client(), because services() decides by this pointer
        // which crypto client to use.
        keychain = std::make_shared<Keychain>(folder.path(), std::make_shared<SimulatedDevice>());
        answer("https://mtls.bank.test/login", Answer{200, "{}"});
        // The certificate text has to be a real one here, since this fixture stores it in a
        // keychain instead of noting it.
        answerActivation(testCertificateBase64());
        auto activated = run(client().activateAppPin("first-token", "123456"), keep);
        EXPECT_EQ(activated->values, std::vector<bool>{true});
        // Drops the activation request, so tests count their own requests from zero.
        calls->clear();
    }

    /// The activation answer with a certificate (the given text) for each key the request sent.
    void answerActivation(std::string certificate, bool forTheSentKeys = true) {
        (*answers)["https://mtls.bank.test/activate"] = [calls = calls, certificate, forTheSentKeys] {
            std::string entries;
            // The transport has already noted the activation request, so the last call is the one
            // being answered.
            const JSONValue body = calls->back().body();
            for (const auto& item : *body["publicKeyData"]->arrayValue()) {
                const std::string key = *item["publicKey"]->stringValue();
                // The key in the request is already base64 text, so hashing it directly gives the
                // same digest as keyDigest() over the raw key. "FFFF" is too short to equal a
                // SHA-256 digest, which gives certificates that match no key.
                const std::string digest =
                    forTheSentKeys ? SHA256::hash(key).hex(HexCase::upper) : std::string("FFFF");
                // A comma goes before an entry unless it is the first, so two keys give {..},{..}
                // without one at the end.
                entries += std::string(entries.empty() ? "" : ",") + R"({"publicKeySha256":")" + digest +
                           R"(","certificate":")" + certificate + R"("})";
            }
            return Answer{200, R"({"certificateData":[)" + entries + "]}"};
        };
    }

    std::optional<SecIdentity> clientIdentity() {
        // Asks services() anew, so the answer comes from the generation that is current now and
        // not from one seen earlier.
        auto found = run(services().cryptoClient.getClientIdentity(), keep);
        // A missing identity ends the publisher with an error and no value, which becomes nullopt
        // here.
        return found->values.empty() ? std::nullopt : std::optional(found->values.front());
    }
    std::optional<SecIdentity> appPinIdentity() { return services().cryptoClient.getAppPinIdentity(); }

    /// The labels of every item of a class in the keychain.
    std::vector<std::string> labels(SecClass itemClass) {
        std::vector<KeychainItem> items;
        // The results of a key and a certificate query have the same shape, so one function serves
        // both classes.
        keychain->copyMatching(
            {.itemClass = itemClass, .matchLimit = MatchLimit::all, .returnAttributes = true}, &items);
        std::vector<std::string> found;
        // Uses the label, else the application tag as text, else an empty string. An item without
        // a name is still counted.
        for (const auto& item : items)
            found.push_back(item.label.value_or(
                item.applicationTag ? std::string(item.applicationTag->begin(), item.applicationTag->end())
                                    : std::string()));
        // Sorted so that two lists can be compared whatever order the keychain returns the items
        // in.
        std::sort(found.begin(), found.end());
        return found;
    }

    /// A first login of a client made anew over the keychain (as after a restart): the identity it
    /// presented.
    std::optional<SecIdentity> loginAfterRestart() {
        // Cleared so that the size check below counts the requests of this login alone.
        calls->clear();
        auto login = run(client().authenticateOnActivation(), keep);
        // An empty result stands for a failed login, a wrong number of requests or a call without
        // a client certificate. sameOptionalIdentity() treats it as a mismatch, so a check for the
        // right identity fails in these cases too.
        if (!login->finished || calls->size() != 1)
            return std::nullopt;
        const auto* chosen = (*calls)[0].certificate
                                 ? (*calls)[0].certificate->as<CertificateConfiguration::clientCertificate>()
                                 : nullptr;
        return chosen ? std::optional(chosen->identity) : std::nullopt;
    }
};

// Two empty values do not count as the same identity. A missing identity therefore fails an
// EXPECT_TRUE but passes an EXPECT_FALSE.
bool sameOptionalIdentity(const std::optional<SecIdentity>& a, const std::optional<SecIdentity>& b) {
    return a && b && sameIdentity(*a, *b);
}

TEST(TolvoTwoAppAuthClient, ReactivationReplacesTheIdentitiesWithThoseOfTheNewToken) {
    KeychainClientFixture f;
    // Read before the reactivation, because afterwards the keychain answers with the new identity.
    const auto oldPinIdentity = f.appPinIdentity();
    ASSERT_TRUE(oldPinIdentity);
    f.answer("https://mtls.bank.test/reactivate", Answer{200, R"({"token":"new-token"})"});
    auto outcome = run(f.client().reactivate("123456"), f.keep);
    ASSERT_EQ(outcome->values, std::vector<bool>{true});
    // Two requests in a fixed order: the reactivation, shown with the old pin identity, and then
    // an activation that uses the token from its answer.
    ASSERT_EQ(f.calls->size(), 2u);
    EXPECT_TRUE(presentsIdentity((*f.calls)[0], *oldPinIdentity));
    const auto body = (*f.calls)[0].body();
    EXPECT_EQ(*body["password"]->stringValue(), "123456");
    ASSERT_EQ(body["scopes"]->arrayValue()->size(), 1u);
    EXPECT_EQ(*(*body["scopes"]->arrayValue())[0].stringValue(), "MOBILE_DEVICE_REACTIVATION");
    // "new-token" appears in the reactivation answer alone, so finding it here shows that the
    // second request depends on the first.
    EXPECT_EQ((*f.calls)[1].request.value("Authorization"), "Bearer new-token");
    const auto newPinIdentity = f.appPinIdentity();
    // Also fails when no identity is left, since an empty optional ends the test of the condition.
    EXPECT_TRUE(newPinIdentity && !sameIdentity(*newPinIdentity, *oldPinIdentity));
}

TEST(TolvoTwoAppAuthClient, AFailedReactivationKeepsTheOldIdentitiesForTheNextLogin) {
    const Answer token{200, R"({"token":"new-token"})"};
    struct Case {
        const char* name;
        Answer reactivation;
        std::optional<Answer> activation; // none: certificates answered for the sent keys
        std::string certificate = testCertificateBase64();
        bool forTheSentKeys = true;
    };
    // The failure moves along the flow: the first three cases end at the reactivation, the next
    // three at the activation, and the last two once certificates have arrived, one because no
    // digest matches and one because the text cannot be stored.
    const Case cases[] = {
        {"reactivation without token", Answer{200, "{}"}, std::nullopt},
        {"reactivation refused", Answer{200, R"({"exception":{"code":100,"status":401}})"}, std::nullopt},
        {"reactivation unreachable", Answer::failing(URLError{URLError::Code::timedOut, ""}), std::nullopt},
        {"activation refused", token, Answer{200, R"({"exception":{"code":201,"status":403}})"}},
        {"activation failed", token, Answer{500, "{}"}},
        {"activation unreachable", token, Answer::failing(URLError{URLError::Code::timedOut, ""})},
        {"certificates of other keys", token, std::nullopt, testCertificateBase64(), false},
        {"certificates that cannot be stored", token, std::nullopt, "not a certificate"},
    };
    for (const auto& c : cases) {
        // The constructor runs a full activation, so each case starts with a set of stored
        // identities of its own.
        KeychainClientFixture f;
        const auto oldClient = f.clientIdentity();
        const auto oldPin = f.appPinIdentity();
        ASSERT_TRUE(oldClient && oldPin) << c.name;
        // Names of keys and certificates are compared as a pair, so a leftover of either kind is
        // noticed.
        const auto before = std::pair(f.labels(SecClass::key), f.labels(SecClass::certificate));
        f.answer("https://mtls.bank.test/reactivate", c.reactivation);
        if (c.activation)
            f.answer("https://mtls.bank.test/activate", *c.activation);
        else
            f.answerActivation(c.certificate, c.forTheSentKeys);

        auto outcome = run(f.client().reactivate("1"), f.keep);
        EXPECT_TRUE(outcome->error) << c.name;
        // A client built anew answers this, so it reflects what is in the keychain and not what
        // the failed client remembers.
        EXPECT_TRUE(f.client().isActivated()) << c.name;
        EXPECT_TRUE(sameOptionalIdentity(f.appPinIdentity(), oldPin)) << c.name;
        // Nothing of the new identities is left beside the old ones.
        EXPECT_EQ(std::pair(f.labels(SecClass::key), f.labels(SecClass::certificate)), before) << c.name;
        // Stays last in the loop, since it clears the noted calls and sends a login of its own.
        EXPECT_TRUE(sameOptionalIdentity(f.loginAfterRestart(), oldClient)) << c.name;
    }
    // A device without identities has nothing to present, so the reactivation ends before a
    // request is sent.
    ClientFixture none;
    auto outcome = run(none.client().reactivate("1"), none.keep);
    ASSERT_TRUE(outcome->error && outcome->error->as<ActivationError>());
    EXPECT_EQ(*outcome->error->as<ActivationError>(), ActivationError::certificateStoring);
    EXPECT_TRUE(none.calls->empty());
}

TEST(TolvoTwoAppAuthClient, ReactivationsAlternateBetweenTwoGenerationsThatARestartFinds) {
    KeychainClientFixture f;
    // The names right after the first activation; round 2 has to come back to exactly these.
    const auto firstNames = std::pair(f.labels(SecClass::key), f.labels(SecClass::certificate));
    // A device activated before generations existed keeps the names it has always had.
    EXPECT_EQ(firstNames.second, (std::vector<std::string>{"com.solvaring.vestrel.certificateLabel",
                                                           "com.solvaring.vestrel.certificateLabel.pin"}));
    f.answer("https://mtls.bank.test/reactivate", Answer{200, R"({"token":"new-token"})"});
    // The old identities are still there while the back-end issues the new certificates.
    auto activationAnswer = (*f.answers)["https://mtls.bank.test/activate"];
    std::vector<bool> activatedWhileIssuing;
    (*f.answers)["https://mtls.bank.test/activate"] = [&f, &activatedWhileIssuing, activationAnswer] {
        // Runs in the middle of a reactivation. A client made here sees the keychain as another
        // start of the app would at that moment.
        activatedWhileIssuing.push_back(f.client().isActivated());
        return activationAnswer();
    };

    // Collects the client identity of the activation and of each round, so a later login can be
    // told apart from all earlier ones.
    std::vector<std::optional<SecIdentity>> clientIdentities{f.clientIdentity()};
    // Round 1 goes from the first names to the second generation, round 2 back to the first names.
    for (int round = 1; round <= 2; ++round) {
        if (round == 2) {
            // A reactivation that was ended after making its keys left them under the next names.
            TolvoKeyGenerations(f.keychain, std::make_shared<ImmediateScheduler>())
                .crypto(0)
                .generateKeyPairs();
            // Two private keys of the current generation are in place, and the two pairs just made
            // add four items, which gives 6. The reactivation that follows has to cope with these
            // leftovers.
            ASSERT_EQ(f.labels(SecClass::key).size(), 6u);
        }
        auto outcome = run(f.client().reactivate("123456"), f.keep);
        ASSERT_EQ(outcome->values, std::vector<bool>{true}) << round;
        // One entry is added per activation request: {true} after round 1, {true, true} after
        // round 2.
        EXPECT_EQ(activatedWhileIssuing, std::vector<bool>(round, true)) << round;

        // Only the new generation is left: its two private keys and two certificates.
        const auto keys = f.labels(SecClass::key);
        const auto certificates = f.labels(SecClass::certificate);
        EXPECT_EQ(keys.size(), 2u) << round;
        EXPECT_EQ(certificates.size(), 2u) << round;
        // True in round 1, when the new identities lie under the ".generation2" names, and false
        // in round 2.
        const bool second = round == 1;
        // Equal to the first names in round 2 alone. The names are used again there, while the
        // keys under them are new, as the comparison with the earlier identities shows.
        EXPECT_EQ(std::pair(keys, certificates) == firstNames, !second) << round;
        for (const auto& label : certificates)
            EXPECT_EQ(label.ends_with(".generation2"), second) << label;

        // A restart finds the new identities and logs in with them.
        const auto presented = f.loginAfterRestart();
        EXPECT_TRUE(sameOptionalIdentity(presented, f.clientIdentity())) << round;
        // Round 1 compares with one earlier identity, round 2 with two, so going back to the first
        // names must not bring back the first key.
        for (const auto& earlier : clientIdentities)
            EXPECT_FALSE(sameOptionalIdentity(presented, earlier)) << round;
        clientIdentities.push_back(presented);
    }
    // Clearing the activation takes every generation and the note of the current one.
    f.client().clearAllUserActivations();
    EXPECT_FALSE(f.client().isActivated());
    EXPECT_TRUE(f.labels(SecClass::key).empty());
    EXPECT_TRUE(f.labels(SecClass::certificate).empty());
    // Generations made anew over the emptied keychain have to start at 0 again, the number whose
    // names round 2 used.
    EXPECT_EQ(TolvoKeyGenerations(f.keychain, std::make_shared<ImmediateScheduler>()).current(), 0);
}

TEST(TolvoTwoAppAuthClient, LogoutPresentsTheHeldIdentityAndChecksTheStatus) {
    ClientFixture f;
    *f.held = testIdentity();
    // An answer with a refused status ends in an APIError that carries it.
    f.answer("https://mtls.bank.test/logout", Answer{500, R"({"status":500,"title":"down"})"});
    auto failed = run(f.client().logout(), f.keep);
    ASSERT_TRUE(failed->error && failed->error->as<APIError>());
    EXPECT_EQ(failed->error->as<APIError>()->status, 500);
    // A failed logout keeps the identity, so the second attempt below can still be made.
    EXPECT_TRUE(*f.held);
    f.answer("https://mtls.bank.test/logout", Answer{204, ""});
    EXPECT_TRUE(run(f.client().logout(), f.keep)->finished);
    // The successful logout, here a 204 without a body, is what lets go of the held identity.
    EXPECT_FALSE(*f.held);
    const auto& call = f.calls->back();
    // The logout call passes no certificate choice to the transport, unlike login, which names the
    // identity.
    EXPECT_FALSE(call.certificate);
    EXPECT_EQ(call.request.value("Content-Type"), "application/json; charset=utf-8");
    // Accepts both a missing body and an empty one.
    EXPECT_FALSE(call.request.body && !call.request.body->empty());
}

TEST(TolvoTwoAppAuthClient, StatusMessagesNeverFail) {
    // Built on the address that authBaseUrl gives, not on the one of the login calls; a change
    // there has to be repeated here.
    const std::string address = "https://auth.bank.test/authen/api/status/v1/messages";
    ClientFixture good;
    good.answer(
        address,
        Answer{200, R"([{"id":"1","component":"EBANKING","operationalStatus":"UNDER_MAINTENANCE"}])"});
    auto messages = run(good.client().getMaintenanceMessages(), good.keep);
    // One value arrives, and that value is a list with one message, hence the two size checks.
    ASSERT_EQ(messages->values.size(), 1u);
    ASSERT_EQ(messages->values[0].size(), 1u);
    EXPECT_EQ(messages->values[0][0].component, "EBANKING");
    EXPECT_TRUE(presentsStaticCertificate(good.calls->front()));
    EXPECT_EQ(good.calls->front().request.httpMethod, "GET");

    // A body that cannot be decoded, an answer that is not HTTP and a failed connection. Each has
    // to give one empty list and a normal end, so a caller waiting for messages goes on.
    for (const auto& answer : {Answer{200, "not json"}, Answer{200, "[]", false},
                               Answer::failing(URLError{URLError::Code::cannotConnectToHost, ""})}) {
        ClientFixture f;
        f.answer(address, answer);
        auto outcome = run(f.client().getMaintenanceMessages(), f.keep);
        ASSERT_EQ(outcome->values.size(), 1u);
        EXPECT_TRUE(outcome->values[0].empty());
        EXPECT_TRUE(outcome->finished);
    }
}

TEST(TolvoTwoAppAuthClient, OAuthLoginAcceptsOnlyASignedPushConfirmedToken) {
    // The defaults fit a rejected token; an empty `error` marks the case that has to be accepted.
    struct Case {
        const char* name;
        // A function and not a text, because each fixture makes a random signing key and the token
        // can be made only once that fixture exists.
        std::function<std::string(const TestTokenIssuer&)> token;
        bool keySet = true;
        std::optional<ActivationError> error;
    };
    // Each rejected token differs from the accepted one in the point its name gives. The expired
    // one is made as of an hour earlier: its "exp" is the present minus 3600 plus 300, so it ended
    // 3300 seconds ago.
    const Case cases[] = {
        {"signed push token", [](const TestTokenIssuer& i) { return i.token(i.pushClaims(clientTestNow)); },
         true, std::nullopt},
        {"no push",
         [](const TestTokenIssuer& i) {
             // Issuer, expiry and signature are in order and "amr" lacks the push entry, so the
             // error is pushNotActivated and not the general one.
             return i.token(R"({"iss":")" + i.issuer + R"(","exp":1800000300,"amr":["pwd"]})");
         },
         true, ActivationError::pushNotActivated},
        {"unsigned",
         [](const TestTokenIssuer& i) {
             auto token = i.token(i.pushClaims(clientTestNow), "none");
             // Keeps the text up to and including the last dot: "h.p.s" becomes "h.p.", a token
             // with an empty signature.
             return token.substr(0, token.rfind('.') + 1);
         },
         true, ActivationError::generalActivationFailure},
        {"signed by another key",
         [](const TestTokenIssuer& i) {
             TestTokenIssuer other;
             // The same key id makes the lookup in the key set succeed, so it is the signature
             // check that has to refuse this token.
             other.keyId = i.keyId;
             return other.token(i.pushClaims(clientTestNow));
         },
         true, ActivationError::generalActivationFailure},
        {"claims changed after signing",
         [](const TestTokenIssuer& i) {
             auto token = i.token(i.pushClaims(clientTestNow));
             const auto first = token.find('.'), second = token.rfind('.');
             // The new claims name the right issuer, a valid expiry and the push entry, so the
             // signature that no longer fits them is what remains to refuse the token.
             const std::string forged =
                 R"({"iss":"https://login.bank.test","exp":1800000300,"amr":["urn:qerz:amr:swk?type=css&interaction=push"],"x":1})";
             // From "h.p.s" this keeps "h." and ".s" and puts the new claims between them.
             return token.substr(0, first + 1) + base64urlEncoded(std::string_view(forged)) +
                    token.substr(second);
         },
         true, ActivationError::generalActivationFailure},
        {"expired", [](const TestTokenIssuer& i) { return i.token(i.pushClaims(clientTestNow - 3600)); },
         true, ActivationError::generalActivationFailure},
        {"another issuer",
         [](const TestTokenIssuer& i) {
             // The copy has the same key, so its signature is valid and the foreign issuer is what
             // has to be noticed.
             TestTokenIssuer copy = i;
             copy.issuer = "https://elsewhere.test";
             return copy.token(copy.pushClaims(clientTestNow));
         },
         true, ActivationError::generalActivationFailure},
        {"no payload", [](const TestTokenIssuer&) { return std::string("opaque-token"); }, true,
         ActivationError::generalActivationFailure},
        {"no key set configured",
         [](const TestTokenIssuer& i) { return i.token(i.pushClaims(clientTestNow)); }, false,
         ActivationError::generalActivationFailure},
        {"no token", [](const TestTokenIssuer&) { return std::string(); }, true,
         ActivationError::missingAccessToken},
    };
    for (const auto& c : cases) {
        ClientFixture f;
        f.withKeySet = c.keySet;
        // Made with this fixture's own issuer, whose public key services() puts into the key set.
        const std::string token = c.token(f.issuer);
        *f.loginState = OAuthAuthorizationState{OAuthTokenResponse{token, "Bearer", std::nullopt, 300}};
        // Kept apart from run() so that the count can be read before anyone has subscribed.
        auto publisher = f.client().authenticateUsingOAuth(nullptr);
        EXPECT_EQ(*f.loginsShown, 1) << c.name << ": the login opens when asked, not on subscription";
        auto outcome = run(publisher, f.keep);
        if (!c.error) {
            EXPECT_EQ(outcome->values, std::vector<std::string>{token}) << c.name;
            continue;
        }
        ASSERT_TRUE(outcome->error && outcome->error->as<ActivationError>()) << c.name;
        EXPECT_EQ(*outcome->error->as<ActivationError>(), *c.error) << c.name;
        // The log must not contain the token. An empty token would be found in each line at
        // position 0, so a control character is searched for in that case.
        for (const auto& line : *f.log)
            EXPECT_EQ(line.find(token.empty() ? "\x01" : token), std::string::npos)
                << "the token is never logged";
    }

    // loginState stays empty here, so presentLogin fails with authorizationDenied. That error
    // reaches the caller as an OAuthLoginError.
    ClientFixture denied;
    auto outcome = run(denied.client().authenticateUsingOAuth(nullptr), denied.keep);
    ASSERT_TRUE(outcome->error && outcome->error->as<OAuthLoginError>());
    ASSERT_FALSE(denied.log->empty());
    // A prefix test: the text after the colon is left open.
    EXPECT_EQ(denied.log->front().rfind("OAuth error message: ", 0), 0u);
}

TEST(TolvoTwoAppAuthClient, FixedAnswersOfThisVariant) {
    ClientFixture f;
    // One client is kept for the whole test, because the contract state set below is read back
    // from the same object.
    auto client = f.client();
    EXPECT_TRUE(run(client.initiateActivationFlow("x"), f.keep)->finished);
    EXPECT_TRUE(run(client.activateBiometrics(nullptr), f.keep)->finished);
    EXPECT_TRUE(run(client.syncContracts(), f.keep)->finished);
    EXPECT_EQ(run(client.checkForExistingAppPin(), f.keep)->values, std::vector<bool>{false});
    // These two end in an error while the calls above succeed, although none of them sends a
    // request.
    for (auto refused : {client.skipActivatingBiometrics(),
                         client.sendSelectedOptionForSettingAppPin(AppPinSelectionOption::setNewAppPin)}) {
        auto outcome = run(refused, f.keep);
        ASSERT_TRUE(outcome->error && outcome->error->as<ActivationError>());
        EXPECT_EQ(*outcome->error->as<ActivationError>(), ActivationError::generalActivationFailure);
    }
    EXPECT_EQ(run(client.activateAfterAppUpdate(std::nullopt), f.keep)->error,
              AuthenticationError(AuthenticationError::technical{}));
    EXPECT_FALSE(client.shouldDeactivateAfterBiometricChange());
    EXPECT_TRUE(client.isSoftLockFunctionalityAvailable());
    EXPECT_FALSE(client.shouldShowContractSwitcher());
    // Empty until it is set; after that the client returns the value it was given.
    EXPECT_FALSE(client.multiContractState());
    client.setMultiContractState(MultiContractState::switchContract);
    EXPECT_EQ(client.multiContractState(), MultiContractState::switchContract);
    // Covers the calls above: their answers come without asking the back-end.
    EXPECT_TRUE(f.calls->empty());

    // The device changes after the client was made, so the next line shows that the client asks
    // the device on each call and keeps no earlier answer.
    f.device->activate();
    EXPECT_TRUE(client.isActivated());
    int completions = 0;
    client.clearUserActivationData([&] {
        // Checked inside the completion: the device has to be empty by the time the caller is
        // told, not just later.
        EXPECT_TRUE(f.device->empty());
        ++completions;
    });
    // With the ImmediateScheduler the completion has run before the call returns, and it must run
    // exactly once.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(client.isActivated());
}

} // namespace
} // namespace hvk::tolvo
