/*
 * Checks transaction signing from the JSON of its bodies up to whole exchanges with a loopback
 * server. The model tests encode and decode without a server. The call tests set routes on a
 * Backend, wrap its client in the signing API and let await() pump the main queue until each
 * publisher ends. The offline client is read straight after subscribing, with no server and no
 * pumping. Its sessions come from the shared container, whose root is process-wide state that a
 * test replaces only for the lifetime of one object.
 */
#include "RestTestSupport.h"

#include "VestrelCore/Networking/CoreApiClients.h"
#include "VestrelCore/Networking/OfflineSigningSessions.h"
#include "VestrelCore/Networking/VeslApiTransactionSigningProtocol.h"
#include "di/Container.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

using resttest::await;
using resttest::Backend;

// Only a DecodingError becomes an empty result. Any other exception passes through and fails the
// test, so a crash of another sort is not mistaken for a rejected answer.
std::optional<SignatureInitiateResponseBody> decodedSignatureAnswer(const std::string& body) {
    try {
        return JSONDecoder::shared().decode<SignatureInitiateResponseBody>(body);
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

// The first argument goes into the nested verification and the second to the top level. The extra
// text is pasted unescaped behind the nested token type, so it must bring its own leading comma,
// as in ,"uri":null. With "OTP" and "otp" the result is
// {"transactionVerification":{"tokenType":"OTP"},"tokenType":"otp","canRememberSignature":true}.
std::string signatureAnswer(const std::string& verificationType, const std::string& tokenType, const std::string& extra = "") {
    return R"({"transactionVerification":{"tokenType":")" + verificationType + R"(")" + extra + R"(},"tokenType":")" +
           tokenType + R"(","canRememberSignature":true})";
}

TEST(TransactionSigningModels, TokenTypesTravelAsTheirExactRawValues) {
    const std::pair<TokenType, const char*> table[] = {
        {TokenType::mTan, "M_TAN"},
        {TokenType::mobileOnly, "MOBILE_ONLY"},
        {TokenType::opticalChallenge, "OPTICAL_CHALLENGE"},
        {TokenType::gridcard, "GRIDCARD"},
        {TokenType::smartcard, "SMARTCARD"},
        {TokenType::ast, "AST"},
        {TokenType::otp, "OTP"},
        {TokenType::severDisplay, "SERVER_DISPLAY"},
        {TokenType::pushWithOpticalChallenge, "PUSH_WITH_OPTICAL_CHALLENGE"},
        {TokenType::keyfile, "KEYFILE"},
        {TokenType::certificate, "CERTIFICATE"},
        {TokenType::certificateSw, "CERTIFICATE_SW"},
        {TokenType::basicAuth, "BASIC_AUTH"},
    };
    // Each pair is checked in both directions and then inside a body that holds the raw value at
    // both levels, so that neither field can be decoded by a rule of its own.
    for (const auto& [type, raw] : table) {
        EXPECT_EQ(rawValue(type), raw);
        EXPECT_EQ(tokenType(raw), type) << raw;
        auto decoded = decodedSignatureAnswer(signatureAnswer(raw, raw));
        ASSERT_TRUE(decoded) << raw;
        EXPECT_EQ(decoded->tokenType, type) << raw;
        EXPECT_EQ(decoded->transactionVerification.tokenType, type) << raw;
    }
    // The enumerator is spelled severDisplay, but its raw value is SERVER_DISPLAY. This keeps the
    // enumerator's spelling from being accepted as a raw value.
    EXPECT_EQ(tokenType("SEVER_DISPLAY"), std::nullopt);
}

TEST(TransactionSigningModels, AnAnswerThatIsNotWhollyValidDoesNotDecode) {
    struct Case {
        const char* name;
        std::string body;
    };
    // Apart from the last, each body breaks one thing in an otherwise valid answer, so a case that
    // decodes points at the rule that was lost. Although the uri may be absent, a malformed one
    // fails the whole answer instead of counting as absent.
    const Case cases[] = {
        {"lower-case token type", signatureAnswer("OTP", "otp")},
        {"unknown verification type", signatureAnswer("FAX", "OTP")},
        {"lower-case verification type", signatureAnswer("push_with_optical_challenge", "OTP")},
        {"no canRememberSignature",
         R"({"transactionVerification":{"tokenType":"OTP"},"tokenType":"OTP"})"},
        {"no verification", R"({"tokenType":"OTP","canRememberSignature":false})"},
        {"verification without token type", R"({"transactionVerification":{},"tokenType":"OTP","canRememberSignature":false})"},
        {"uri that is no URL", signatureAnswer("OTP", "OTP", R"(,"uri":"http://[broken")")},
        {"not an object", "[]"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(decodedSignatureAnswer(c.body)) << c.name;
}

// A null uri and a missing one must give the same empty optional.
TEST(TransactionSigningModels, UriIsOptionalAndKeysMayComeInSnakeCase) {
    auto nullUri = decodedSignatureAnswer(signatureAnswer("OTP", "OTP", R"(,"uri":null)"));
    ASSERT_TRUE(nullUri);
    EXPECT_EQ(nullUri->transactionVerification.uri, std::nullopt);
    auto missingUri = decodedSignatureAnswer(signatureAnswer("OTP", "OTP"));
    ASSERT_TRUE(missingUri);
    EXPECT_EQ(missingUri->transactionVerification.uri, std::nullopt);

    // The two literals join into one body with snake-case keys at both levels. Only keys are
    // converted: session_token and user_id inside the uri are part of a value and must come out
    // unchanged.
    auto snake = decodedSignatureAnswer(
        R"({"transaction_verification":{"token_type":"PUSH_WITH_OPTICAL_CHALLENGE","uri":"app://approve?session_token=s1&user_id=u1"},)"
        R"("token_type":"OTP","can_remember_signature":true})");
    ASSERT_TRUE(snake);
    EXPECT_TRUE(snake->canRememberSignature);
    EXPECT_EQ(snake->tokenType, TokenType::otp);
    ASSERT_TRUE(snake->transactionVerification.uri);
    EXPECT_EQ(snake->transactionVerification.uri->absoluteString(), "app://approve?session_token=s1&user_id=u1");
}

// Comparing the encoded text fixes the order of the keys and their camel case, although reading
// also accepts snake case. The second body shows that false is written and not left out.
TEST(TransactionSigningModels, TheSignBodyWritesItsKeysAsNamed) {
    EXPECT_EQ(JSONEncoder::shared().encode(SignTransactionRequestBody{"PUSH_WITH_OPTICAL_CHALLENGE", true}),
              R"({"token":"PUSH_WITH_OPTICAL_CHALLENGE","rememberSignature":true})");
    EXPECT_EQ(JSONEncoder::shared().encode(SignTransactionRequestBody{"OTP", false}),
              R"({"token":"OTP","rememberSignature":false})");
}

TEST(TransactionSigningCalls, EachCallPostsToItsPathOnTheVersion2Base) {
    Backend backend;
    backend.server.route("POST", "/api/v2/sign/initiate",
                         TestResponse{200, {}, signatureAnswer("PUSH_WITH_OPTICAL_CHALLENGE", "PUSH_WITH_OPTICAL_CHALLENGE")});
    // Signing has no value to deliver, so a body in the answer must be passed over without an
    // error. The 204 for cancelling covers the case of no body at all.
    backend.server.route("POST", "/api/v2/sign", TestResponse{200, {}, R"({"ignored":true})"});
    backend.server.route("POST", "/api/v2/sign/cancel", TestResponse{204, {}, ""});
    VeslApiTransactionSigning api(backend.api());

    // The publisher is kept in a variable so that it can be seen to send nothing by itself, and so
    // that it can be subscribed to a second time below.
    auto started = api.initiateTransactionSigning();
    EXPECT_TRUE(backend.server.requests().empty()) << "nothing is sent before a subscriber attaches";
    auto initiated = await(started);
    ASSERT_EQ(initiated.values.size(), 1u);
    EXPECT_TRUE(initiated.values[0].canRememberSignature);

    // Hands the token type from the first answer back as the token, which is how the two calls fit
    // together.
    auto signedCall = await(api.signTransaction(std::string(rawValue(initiated.values[0].tokenType)), true));
    EXPECT_TRUE(signedCall.finished);
    EXPECT_TRUE(signedCall.values.empty()) << "finishes without a value";
    auto cancelled = await(api.cancelTransactionSigning());
    EXPECT_TRUE(cancelled.finished);
    EXPECT_TRUE(cancelled.values.empty());
    // A second subscription to the same publisher must send a new request, not replay the first
    // answer.
    auto again = await(started);
    EXPECT_EQ(again.values.size(), 1u);

    auto requests = backend.server.requests();
    // Has to stop the test on a wrong count, because the lines below index into the list. The
    // order is initiate, sign, cancel and the repeated initiate.
    ASSERT_EQ(requests.size(), 4u) << "each subscription sends its own request";
    for (const auto& request : requests)
        EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(requests[0].path, "/api/v2/sign/initiate");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[1].path, "/api/v2/sign");
    EXPECT_EQ(requests[1].body, R"({"token":"PUSH_WITH_OPTICAL_CHALLENGE","rememberSignature":true})");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(requests[2].path, "/api/v2/sign/cancel");
    EXPECT_EQ(requests[2].body, "");
}

TEST(TransactionSigningCalls, FailedAnswersFailWithTheirErrors) {
    Backend backend;
    backend.server.route("POST", "/api/v2/sign", TestResponse{412, {}, R"({"status":412,"title":"Denied"})"});
    // The status is 200 and the JSON is well formed, but the outer token type is in lower case, so
    // the failure can come only from decoding.
    backend.server.route("POST", "/api/v2/sign/initiate", TestResponse{200, {}, signatureAnswer("OTP", "otp")});
    backend.server.route("POST", "/api/v2/sign/cancel", TestResponse{500, {}, R"({"status":500})"});
    VeslApiTransactionSigning api(backend.api());

    auto denied = await(api.signTransaction("OTP", false));
    ASSERT_TRUE(denied.error);
    // The type is asserted before as<APIError>() is dereferenced in the next line.
    ASSERT_TRUE(denied.error->is<APIError>());
    EXPECT_EQ(denied.error->as<APIError>()->status, 412);

    auto undecodable = await(api.initiateTransactionSigning());
    ASSERT_TRUE(undecodable.error);
    EXPECT_TRUE(undecodable.error->is<DecodingError>()) << undecodable.error->description();
    EXPECT_TRUE(undecodable.values.empty()) << "no partial answer";

    auto failedCancel = await(api.cancelTransactionSigning());
    ASSERT_TRUE(failedCancel.error && failedCancel.error->is<APIError>());
    EXPECT_EQ(failedCancel.error->as<APIError>()->status, 500);
}

TEST(TransactionSigningCalls, TheMockAndTheOfflineClientAnswerAtOnceWithTheFixedAnswers) {
    // The answer is written out here instead of being taken from fixedInitiateAnswer(), so a
    // change to the fixed answer shows up in this test.
    const SignatureInitiateResponseBody fixed{
        .transactionVerification = {.tokenType = TokenType::pushWithOpticalChallenge, .uri = std::nullopt},
        .tokenType = TokenType::pushWithOpticalChallenge,
        .canRememberSignature = false,
    };
    VeslApiTransactionSigningProtocolMockClient mock;
    VeslOfflineMocksCoreClient offline(std::make_shared<LoopbackServerConfig>("https://127.0.0.1:9"));
    // Going through pointers to the protocol puts both clients through the same checks.
    const VeslApiTransactionSigningProtocol* clients[] = {&mock, &offline};
    for (const auto* client : clients) {
        std::vector<SignatureInitiateResponseBody> initiated;
        bool finished = false;
        // The main queue is not pumped, so the expectations below hold only if the value and the
        // completion arrive while sink() runs.
        auto subscription = client->initiateTransactionSigning().sink(
            [&](const Completion<Error>& completion) { finished = !completion.isFailure(); },
            [&](const SignatureInitiateResponseBody& body) { initiated.push_back(body); });
        EXPECT_EQ(initiated, std::vector<SignatureInitiateResponseBody>{fixed});
        EXPECT_TRUE(finished);
        // Both calls confirm by finishing without a value, as the real ones do against the server.
        for (auto call : {client->signTransaction("PUSH_WITH_OPTICAL_CHALLENGE", false), client->cancelTransactionSigning()}) {
            int values = 0;
            bool done = false;
            auto confirm = call.sink([&](const Completion<Error>& completion) { done = !completion.isFailure(); },
                                     [&](const Void&) { ++values; });
            EXPECT_TRUE(done);
            EXPECT_EQ(values, 0);
        }
    }
}

/// A source of offline signing sessions in a registry that is the root while it lives.
class OfflineSessionSource {
public:
    // The old root is remembered before anything changes, and the new registry is its child. The
    // factory is registered before the child becomes the root, so the root never lacks it. Each
    // object the factory makes gets a copy of the function, so state that must be shared between
    // calls has to be captured by reference.
    explicit OfflineSessionSource(std::function<std::optional<URL>()> next)
        : previousRoot_(Container::shared().root()) {
        auto& registry = Container::shared().makeChildRegistry(previousRoot_);
        registry.register_<OfflineSigningSessions>(
            [next = std::move(next)] { return std::make_shared<OfflineSigningSessions>(OfflineSigningSessions{next}); });
        Container::shared().setRoot(registry);
    }
    // Without this, later tests in the same process would still be given sessions. Each object
    // restores the root it found, so nested sources have to end in the reverse order of their
    // creation.
    ~OfflineSessionSource() { Container::shared().setRoot(previousRoot_); }

private:
    Registry& previousRoot_;
};

// Returns what arrived during sink(), without pumping. The subscription is declared after the
// vector its closure refers to and so is destroyed before it.
std::vector<SignatureInitiateResponseBody> initiatedOffline(const VeslOfflineMocksCoreClient& client) {
    std::vector<SignatureInitiateResponseBody> initiated;
    auto subscription = client.initiateTransactionSigning().sink([](const Completion<Error>&) {},
                                                                 [&](const SignatureInitiateResponseBody& body) { initiated.push_back(body); });
    return initiated;
}

TEST(TransactionSigningCalls, OfflineInitiationTakesAFreshSessionForEachSubscriptionWhenOneIsGiven) {
    int made = 0;
    OfflineSessionSource source([&made]() -> std::optional<URL> {
        ++made;
        return URL::parse("https://strongauth.invalid/session?session_token=t" + std::to_string(made) + "&user_id=u1");
    });
    VeslOfflineMocksCoreClient offline(std::make_shared<LoopbackServerConfig>("https://127.0.0.1:9"));
    // This publisher is never subscribed to. It shows that creating a call takes no session, and
    // the final count of 2 confirms that it never did.
    auto call = offline.initiateTransactionSigning();
    EXPECT_EQ(made, 0) << "no session before a subscriber attaches";
    for (int round = 1; round <= 2; ++round) {
        // Each round makes a call and subscribes once, so round 1 must carry session_token=t1 and
        // round 2 t2. A session that was kept and reused would fail in the second round.
        auto initiated = initiatedOffline(offline);
        ASSERT_EQ(initiated.size(), 1u);
        // Starts from the fixed answer and replaces only the uri, so every other field must stay
        // as it is without a session.
        auto expected = VeslApiTransactionSigningProtocolMock::fixedInitiateAnswer();
        expected.transactionVerification.uri =
            URL::parse("https://strongauth.invalid/session?session_token=t" + std::to_string(round) + "&user_id=u1");
        EXPECT_EQ(initiated[0], expected) << "the fixed answer's shape, with the session's uri";
    }
    EXPECT_EQ(made, 2);
}

TEST(TransactionSigningCalls, OfflineInitiationKeepsTheFixedAnswerWhenNoSessionIsGiven) {
    VeslOfflineMocksCoreClient offline(std::make_shared<LoopbackServerConfig>("https://127.0.0.1:9"));
    const std::vector<SignatureInitiateResponseBody> fixed{VeslApiTransactionSigningProtocolMock::fixedInitiateAnswer()};
    {
        // The function is there but gives no URL. The block ends this source, and with it its
        // root, before the next one is set up.
        OfflineSessionSource none([]() -> std::optional<URL> { return std::nullopt; });
        EXPECT_EQ(initiatedOffline(offline), fixed) << "no enrolled user";
    }
    {
        // A std::function made from nullptr is empty, and calling it would throw
        // std::bad_function_call. The fixed answer has to come all the same.
        OfflineSessionSource empty(nullptr);
        EXPECT_EQ(initiatedOffline(offline), fixed) << "a source without a function";
    }
}

TEST(TransactionSigningCalls, TheMockTakesItsClosuresInTheOrderOfTheCalls) {
    std::vector<std::string> calls;
    // The closures are told apart by position alone, in the order initiate, sign, cancel. Each
    // records its own label, so a call that reached the wrong one would show in the list.
    VeslApiTransactionSigningProtocolMock mock(
        [&] {
            calls.push_back("initiate");
            // A failure cannot be confused with the fixed answer, so it proves that the closure's
            // own publisher reached the subscriber.
            return Fail<SignatureInitiateResponseBody>(Error(APIError{.status = 503}));
        },
        [&](std::string token, bool remember) {
            calls.push_back("sign:" + token + (remember ? ":remember" : ""));
            return Empty<Void, Error>();
        },
        [&] {
            calls.push_back("cancel");
            return Empty<Void, Error>();
        });
    VeslApiTransactionSigningProtocolMockClient client(mock);
    auto failed = await(client.initiateTransactionSigning());
    ASSERT_TRUE(failed.error && failed.error->is<APIError>());
    // The results are dropped, but await() itself expects the publisher to end, which Empty does
    // without a value.
    await(client.signTransaction("OTP", true));
    await(client.cancelTransactionSigning());
    // Comparing the whole list also shows that each closure ran exactly once. With remember set to
    // false the middle entry would be just "sign:OTP".
    EXPECT_EQ(calls, (std::vector<std::string>{"initiate", "sign:OTP:remember", "cancel"}));
}

} // namespace
} // namespace hvk
