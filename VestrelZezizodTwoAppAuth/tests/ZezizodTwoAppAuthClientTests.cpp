/*
 * Drives a ZezizodTwoAppAuthClient through login, activation, PIN, biometrics and logout with
 * in-memory collaborators. The fixture owns the stores, backend, web sheet and token endpoint and
 * hands them to clients it builds, so a test scripts an answer, runs a call, then inspects the
 * recorded calls and what is left in the stores. Answers must be scripted before the step that
 * uses them, because publishers finish within the call that triggers them. Many failure tests turn
 * on whether the activation is kept or cleared.
 */
#include "TwoAppTestSupport.h"

#include "VestrelAuthenticationCore/Activation/TwoAppActivationView.h"
#include "VestrelAuthenticationCore/ActivationError.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "defaults/UserDefaults.h"
#include "security/Digest.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using twoapp::ActivationStores;
using twoapp::FakeTokenEndpoint;
using twoapp::RecordingTwoAppBackend;
using twoapp::run;

// Shared state for the client tests. The constructor seeds a contract id, a device token and a
// key, so the stores start non-empty and a later empty check proves that the client cleared them.
class TwoAppClient : public ::testing::Test {
protected:
    TwoAppClient() {
        // The presenter is set on the class and not on an instance, so it would outlast the test;
        // the destructor resets it to null to keep a sheet from leaking into the next one.
        WebAuthenticationSession::setPresenter(sheet);
        stores->technical[TechnicalType::contractId] = "contract-1";
        stores->bioSecure[BioSecureType::deviceTokenId] = "old-token";
        stores->deviceKey = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    }
    ~TwoAppClient() override { WebAuthenticationSession::setPresenter(nullptr); }

    // Builds a new client on the fixture's shared stores and backend, so several clients in one
    // test see the same activation. The adjust callback runs last and can therefore override any
    // setting made here, for example remove the OpenID provider.
    ZezizodTwoAppAuthClient client(std::function<void(ZezizodTwoAppAuthClient::Services&)> adjust = {}) {
        auto services = twoapp::twoAppServices(stores, backend, defaults);
        services.oauth.transport = tokens.transport();
        // A fixed clock that fits the ID tokens made by signedIDToken: they are issued at
        // 1800000000 and expire at 1800000600, so now lies 100 seconds after issue and 500 before
        // expiry.
        services.oauth.now = [] { return Date::fromTimeIntervalSince1970(1'800'000'100); };
        services.oauth.openID = OpenIDProviderSettings{"http://127.0.0.1:4000", "http://127.0.0.1:4000/jwks"};
        services.handleAppUpdate = [this](std::optional<NextAuthStep> step) {
            // The stub is built per call and holds its own shared pointer to the backend, so the
            // continuation is recorded in the same call list as the client's other requests.
            return ZezizodAppUpdateHandlerStub{backend}.handle(step);
        };
        services.debugLog = [this](const std::string& message) { log.push_back(message); };
        if (adjust)
            adjust(services);
        return ZezizodTwoAppAuthClient(std::move(services));
    }
    /// The app-version steps as the handler takes them: the check, the continuation, or the step itself.
    struct ZezizodAppUpdateHandlerStub {
        std::shared_ptr<RecordingTwoAppBackend> backend;
        AnyPublisher<std::optional<NextAuthStep>, ZezizodAPIError>
        handle(std::optional<NextAuthStep> step) const {
            // The continuation's own next step replaces the incoming one, and the request shows up
            // in the recorded calls.
            if (step == NextAuthStep::CONTINUE_REQUIRED)
                return backend->appUpdateCheckContinue().map(
                    [](const ZezizodAuthenticationResponse& answer) { return answer.nextAuthStep(); });
            if (step == NextAuthStep::APP_VERSION_DATA_REQUIRED)
                return Fail<std::optional<NextAuthStep>>(ZezizodAPIError::appUpdate());
            // Every other step, including no step at all, passes through unchanged, which leaves
            // its judgement to the client.
            return Just(step).setFailureType<ZezizodAPIError>();
        }
    };

    std::shared_ptr<twoapp::ActivationStores> stores = std::make_shared<ActivationStores>();
    std::shared_ptr<RecordingTwoAppBackend> backend = std::make_shared<RecordingTwoAppBackend>();
    std::shared_ptr<RecordingWebAuthenticationPresenter> sheet =
        std::make_shared<RecordingWebAuthenticationPresenter>();
    twoapp::ScratchDefaults scratch;
    // Refers into scratch, so scratch has to stay declared above it: members are initialised in
    // declaration order.
    UserDefaults& defaults = scratch.defaults;
    FakeTokenEndpoint tokens;
    std::vector<std::string> log;
    // Keeps subscriptions alive until the fixture goes. Sinks stored here outlive the test body,
    // which is why they capture shared pointers to their results and not references to locals.
    CancellableSet keep;
    std::shared_ptr<TwoAppAuthenticationProtocol::ViewController> host =
        std::make_shared<TwoAppAuthenticationProtocol::ViewController>(
            TwoAppAuthenticationProtocol::ViewController{"login"});
};

TEST(TwoAppProofKey, ChallengeOfTheStandardsExampleVerifier) {
    // RFC 7636, appendix B.
    EXPECT_EQ(pkceCodeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST_F(TwoAppClient, OAuthLoginSendsAPublicProofKeyRequestAndExchangesTheCode) {
    // No ID token is asked for when no OpenID provider is configured.
    auto c = client([](auto& s) { s.oauth.openID.reset(); });
    auto delivered = std::make_shared<std::vector<std::string>>();
    c.authenticateUsingOAuth(host)
        .sink([](const Completion<Error>&) {},
              [delivered](const std::string& token) { delivered->push_back(token); })
        .store(keep);
    // Subscribing alone has opened the sheet; nothing has to be pumped or awaited before the
    // request can be read.
    ASSERT_EQ(sheet->openSessions(), 1u);
    const URL opened = sheet->requests().at(0).url;
    EXPECT_EQ(opened.path(), "/auth");
    EXPECT_EQ(twoapp::queryItem(opened, "response_type"), "code");
    EXPECT_EQ(twoapp::queryItem(opened, "client_id"), "hvk-two-app");
    EXPECT_EQ(twoapp::queryItem(opened, "code_challenge_method"), "S256");
    EXPECT_EQ(twoapp::queryItem(opened, "redirect_uri"), "http://127.0.0.1:7000/oauth/callback");
    // A public client has no secret to send. The proof key binds the code to this login: the
    // challenge goes out now and the verifier follows with the token request.
    EXPECT_FALSE(twoapp::queryItem(opened, "client_secret").has_value());
    EXPECT_FALSE(twoapp::queryItem(opened, "nonce").has_value());
    const auto state = twoapp::queryItem(opened, "state").value_or("");
    const auto challenge = twoapp::queryItem(opened, "code_challenge").value_or("");
    // 43 characters is what 32 bytes take in base64url without padding, so a shorter state would
    // carry less than that.
    EXPECT_GE(state.size(), 43u);

    // Set before the callback arrives, because the code is exchanged while complete is still
    // running and the token is checked right after it.
    tokens.answers["http://127.0.0.1:4000/token"] = {200, R"({"access_token":"at-1","token_type":"Bearer"})"};
    ASSERT_TRUE(sheet->complete(URL::parse("http://127.0.0.1:7000/oauth/callback?code=c-1&state=" + state)));
    EXPECT_EQ(*delivered, std::vector<std::string>{"at-1"});
    EXPECT_EQ(sheet->openSessions(), 0u);
    ASSERT_EQ(tokens.requests.size(), 1u);
    const auto body = stringFromData(*tokens.requests[0].body);
    EXPECT_EQ(tokens.requests[0].httpMethod, "POST");
    EXPECT_NE(body.find("grant_type=authorization_code"), std::string::npos);
    EXPECT_NE(body.find("code=c-1"), std::string::npos);
    EXPECT_EQ(body.find("client_secret"), std::string::npos);
    const auto verifierAt = body.find("code_verifier=");
    ASSERT_NE(verifierAt, std::string::npos);
    // Cuts the value out of the form body; 14 is the length of "code_verifier=". In
    // "a=1&code_verifier=XY&b=2" the name starts at 4 and the next "&" is at 20, giving 20 - 4 -
    // 14 = 2 characters. If the verifier comes last, find returns npos, the count becomes huge and
    // substr stops at the end of the body.
    const auto verifier = body.substr(verifierAt + 14, body.find('&', verifierAt) - verifierAt - 14);
    // Hashing the verifier that was sent must give the challenge from the opened URL, which proves
    // that both belong to the same login.
    EXPECT_EQ(pkceCodeChallenge(verifier), challenge);
}

TEST_F(TwoAppClient, OAuthLoginDeliversTheAccessTokenOrFails) {
    auto c = client([](auto& s) { s.oauth.openID.reset(); });
    // One way a login can end. Exactly one of token and code is set: token for a delivered login,
    // code for the expected OAuthLoginError.
    struct Row {
        const char* name;
        // Receives the state of the login just opened, so a row can echo it, replace it or leave
        // it out.
        std::function<void(const std::string& state)> end;
        std::optional<std::string> token;
        std::optional<OAuthLoginError::Code> code;
    };
    const std::string callback = "http://127.0.0.1:7000/oauth/callback";
    const std::vector<Row> rows = {
        {"success",
         [&](const std::string& s) { sheet->complete(URL::parse(callback + "?code=c&state=" + s)); }, "at-1",
         std::nullopt},
        {"wrong state",
         [&](const std::string&) { sheet->complete(URL::parse(callback + "?code=c&state=forged")); },
         std::nullopt, OAuthLoginError::Code::stateMismatch},
        {"no state", [&](const std::string&) { sheet->complete(URL::parse(callback + "?code=c")); },
         std::nullopt, OAuthLoginError::Code::stateMismatch},
        {"another callback address",
         [&](const std::string& s) {
             // The state is right and only the port differs, 7001 against 7000, so the callback
             // address is compared too and reports the same code as a wrong state.
             sheet->complete(URL::parse("http://127.0.0.1:7001/oauth/callback?code=c&state=" + s));
         },
         std::nullopt, OAuthLoginError::Code::stateMismatch},
        {"provider error",
         [&](const std::string& s) {
             // Carries the correct state, so the refusal comes from the error parameter and not
             // from the state check.
             sheet->complete(URL::parse(callback + "?error=access_denied&state=" + s));
         },
         std::nullopt, OAuthLoginError::Code::authorizationDenied},
        {"no code", [&](const std::string& s) { sheet->complete(URL::parse(callback + "?state=" + s)); },
         std::nullopt, OAuthLoginError::Code::missingCode},
    };
    // The endpoint would answer every row with a token, so a row that fails must have failed on
    // its callback.
    tokens.answers["http://127.0.0.1:4000/token"] = {200, R"({"access_token":"at-1"})"};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The client, endpoint and log are shared by all rows. Without this reset the request of
        // the first, successful row would break the check that refused rows send none.
        tokens.requests.clear();
        log.clear();
        auto outcome = std::make_shared<twoapp::Outcome<std::string, Error>>();
        c.authenticateUsingOAuth(host)
            .sink(
                [outcome](const Completion<Error>& completion) {
                    if (completion.isFailure())
                        outcome->error = completion.error();
                },
                [outcome](const std::string& token) { outcome->values.push_back(token); })
            .store(keep);
        // Requests pile up over the rows, so the last one belongs to the login just started.
        row.end(twoapp::queryItem(sheet->requests().back().url, "state").value_or(""));
        if (row.token) {
            EXPECT_EQ(outcome->values, std::vector<std::string>{*row.token});
            EXPECT_TRUE(log.empty());
        } else {
            ASSERT_TRUE(outcome->error.has_value());
            ASSERT_NE(outcome->error->as<OAuthLoginError>(), nullptr);
            EXPECT_EQ(outcome->error->as<OAuthLoginError>()->code, *row.code);
            // A refused callback never reaches the token endpoint.
            EXPECT_TRUE(tokens.requests.empty());
            ASSERT_EQ(log.size(), 1u);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(log[0].rfind("OIDC error message: ", 0), 0u);
        }
    }
}

TEST_F(TwoAppClient, OAuthFailuresOfTheSheetAndTheTokenAnswer) {
    auto c = client([](auto& s) { s.oauth.openID.reset(); });
    auto closed = std::make_shared<std::optional<Error>>();
    c.authenticateUsingOAuth(host)
        .sink(
            [closed](const Completion<Error>& done) {
                if (done.isFailure())
                    *closed = done.error();
            },
            [](const std::string&) {})
        .store(keep);
    // Closing the sheet passes the session's own error through, not an OAuthLoginError, so callers
    // can tell a closed sheet from a refused callback.
    sheet->cancel();
    ASSERT_TRUE(closed->has_value());
    EXPECT_NE((*closed)->as<WebAuthenticationSessionError>(), nullptr);

    // No access token in an answer that decodes: the activation's own error.
    tokens.answers["http://127.0.0.1:4000/token"] = {200, R"({"access_token":""})"};
    auto missing = std::make_shared<std::optional<Error>>();
    c.authenticateUsingOAuth(host)
        .sink(
            [missing](const Completion<Error>& done) {
                if (done.isFailure())
                    *missing = done.error();
            },
            [](const std::string&) {})
        .store(keep);
    sheet->complete(URL::parse("http://127.0.0.1:7000/oauth/callback?code=c&state=" +
                               *twoapp::queryItem(sheet->requests().back().url, "state")));
    ASSERT_TRUE(missing->has_value());
    ASSERT_NE((*missing)->as<ActivationError>(), nullptr);
    // The inner star reaches the optional behind the shared pointer, the arrow its Error, and the
    // leading star the ActivationError found by as, which the line above has checked for null.
    EXPECT_EQ(*(*missing)->as<ActivationError>(), ActivationError::missingAccessToken);

    // Without OAuth settings nothing opens and nothing stops.
    auto unconfigured =
        run(client([](auto& s) { s.authConfiguration = nullptr; }).authenticateUsingOAuth(host), keep);
    ASSERT_TRUE(unconfigured.error.has_value());
    EXPECT_EQ(unconfigured.error->as<OAuthLoginError>()->code, OAuthLoginError::Code::presentationFailed);

    // Without a presenter no sheet opens.
    WebAuthenticationSession::setPresenter(nullptr);
    // This client was built while a presenter was set, so the refusal shows that the presenter is
    // looked up when a login starts and not when the client is made.
    auto refused = run(c.authenticateUsingOAuth(host), keep);
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_EQ(refused.error->as<OAuthLoginError>()->code, OAuthLoginError::Code::presentationFailed);
}

/// An ID token of the loopback provider, signed with `key`.
std::string signedIDToken(const PrivateKey& key, const std::string& nonce,
                          const std::string& audience = "hvk-two-app") {
    // Issuer and default audience match the provider settings and client id of the fixture. Nonce
    // and audience are inserted without escaping, so they must not contain quotes or backslashes.
    const std::string claims = R"({"iss":"http://127.0.0.1:4000","sub":"anna","aud":")" + audience +
                               R"(","exp":1800000600,"iat":1800000000,"nonce":")" + nonce + R"("})";
    const std::string input = base64urlEncoded(std::string_view(R"({"alg":"ES256","kid":"k1"})")) + "." +
                              base64urlEncoded(std::string_view(claims));
    // ES256 in a JWT needs the plain 64-byte pair r and s, which the RFC 4754 form gives; a DER
    // signature would not verify. The signed bytes are the encoded header and claims with the dot
    // between them.
    const Data signature =
        key.sign(SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256,
                 ByteView(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
    return input + "." + base64urlEncoded(ByteView(signature));
}

TEST_F(TwoAppClient, OpenIDLoginChecksTheIDTokenOfThisLogin) {
    const auto key = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    const Data point = key.publicKey().externalRepresentation();
    // Publishes the public key as a JWK. The external form of a P-256 point is 65 bytes: a leading
    // format byte, x at 1 to 32 and y at 33 to 64, hence the two subspans. The kid matches the one
    // in the token header.
    tokens.answers["http://127.0.0.1:4000/jwks"] = {
        200, R"({"keys":[{"kty":"EC","crv":"P-256","kid":"k1","x":")" +
                 base64urlEncoded(ByteView(point).subspan(1, 32)) + R"(","y":")" +
                 base64urlEncoded(ByteView(point).subspan(33, 32)) + R"("}]})"};
    struct Row {
        const char* name;
        std::function<std::string(const std::string& nonce)> idToken;
        bool accepted;
    };
    // Signs under the same kid "k1" as the published key, so the key is found and the refusal has
    // to come from the signature.
    const auto stranger = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    // Each refused row changes one thing against the accepted one: the nonce, the audience or the
    // signing key.
    const std::vector<Row> rows = {
        {"this login's token", [&](const std::string& n) { return signedIDToken(key, n); }, true},
        {"another login's nonce", [&](const std::string&) { return signedIDToken(key, "replayed"); }, false},
        {"another client", [&](const std::string& n) { return signedIDToken(key, n, "other"); }, false},
        {"another key", [&](const std::string& n) { return signedIDToken(stranger, n); }, false},
    };
    auto c = client();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto outcome = std::make_shared<twoapp::Outcome<std::string, Error>>();
        c.authenticateUsingOAuth(host)
            .sink(
                [outcome](const Completion<Error>& done) {
                    if (done.isFailure())
                        outcome->error = done.error();
                },
                [outcome](const std::string& token) { outcome->values.push_back(token); })
            .store(keep);
        const URL opened = sheet->requests().back().url;
        const auto nonce = twoapp::queryItem(opened, "nonce").value_or("");
        EXPECT_GE(nonce.size(), 43u);
        // The nonce exists only once the login has opened its URL, so the token is signed between
        // opening the sheet and completing it.
        tokens.answers["http://127.0.0.1:4000/token"] = {200, R"({"access_token":"at-1","id_token":")" +
                                                                  row.idToken(nonce) + R"("})"};
        sheet->complete(URL::parse("http://127.0.0.1:7000/oauth/callback?code=c&state=" +
                                   *twoapp::queryItem(opened, "state")));
        if (row.accepted) {
            EXPECT_EQ(outcome->values, std::vector<std::string>{"at-1"});
        } else {
            ASSERT_TRUE(outcome->error.has_value());
            EXPECT_EQ(outcome->error->as<OAuthLoginError>()->code, OAuthLoginError::Code::idTokenRefused);
            // The endpoint did return "at-1", but the access token must be withheld when the ID
            // token beside it is refused.
            EXPECT_TRUE(outcome->values.empty());
        }
    }
    // A provider that sends no ID token is refused as well.
    auto missing = std::make_shared<std::optional<Error>>();
    c.authenticateUsingOAuth(host)
        .sink(
            [missing](const Completion<Error>& done) {
                if (done.isFailure())
                    *missing = done.error();
            },
            [](const std::string&) {})
        .store(keep);
    tokens.answers["http://127.0.0.1:4000/token"] = {200, R"({"access_token":"at-1"})"};
    sheet->complete(URL::parse("http://127.0.0.1:7000/oauth/callback?code=c&state=" +
                               *twoapp::queryItem(sheet->requests().back().url, "state")));
    ASSERT_TRUE(missing->has_value());
    EXPECT_EQ((*missing)->as<OAuthLoginError>()->code, OAuthLoginError::Code::idTokenRefused);
}

TEST_F(TwoAppClient, CancellingTheLoginClosesTheSheetAndSendsNothing) {
    auto c = client([](auto& s) { s.oauth.openID.reset(); });
    bool delivered = false;
    // Held in a local and not in keep so that the test can cancel it. Both callbacks set the flag,
    // so neither a value nor a completion may arrive after the cancel.
    auto subscription = c.authenticateUsingOAuth(host).sink(
        [&](const Completion<Error>&) { delivered = true; }, [&](const std::string&) { delivered = true; });
    ASSERT_EQ(sheet->openSessions(), 1u);
    subscription.cancel();
    // The sheet closed with the login: a late callback has nowhere to go.
    EXPECT_EQ(sheet->openSessions(), 0u);
    EXPECT_FALSE(sheet->complete(URL::parse("http://127.0.0.1:7000/oauth/callback?code=c&state=" +
                                            *twoapp::queryItem(sheet->requests().back().url, "state"))));
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(tokens.requests.empty());
}

TEST_F(TwoAppClient, ActivationOpensTheApplicationWithTheLoginTokenAndFollowsTheVersionStep) {
    auto c = client();
    auto outcome = run(c.initiateActivationFlow("at-1"), keep);
    EXPECT_TRUE(outcome.finished);
    // The second call comes from the fixture's update handler, which answers CONTINUE_REQUIRED
    // with the continuation; activation follows the step to its end before it finishes.
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"activationAccess:at-1", "appUpdateCheckContinue"}));

    backend->calls.clear();
    backend->activationAnswer = [] {
        return RecordingTwoAppBackend::answerWith(NextAuthStep::APP_VERSION_DATA_REQUIRED);
    };
    auto update = run(c.initiateActivationFlow("at-1"), keep);
    ASSERT_TRUE(update.error.has_value());
    ASSERT_NE(update.error->as<AuthenticationError>(), nullptr);
    // The handler fails with a ZezizodAPIError, and the caller gets it as an AuthenticationError
    // of the appUpdate kind, so the error is translated on the way out.
    EXPECT_TRUE(update.error->as<AuthenticationError>()->is<AuthenticationError::appUpdate>());
    // Nothing is cleared on the way.
    EXPECT_FALSE(stores->empty());
}

TEST_F(TwoAppClient, AppUpdateContinuationStoresTodayBeforeItRuns) {
    auto c = client();
    // The handler fails on this step, so the run ends in an error. The date found afterwards must
    // have been written before the handler was asked.
    auto outcome = run(c.activateAfterAppUpdate(NextAuthStep::APP_VERSION_DATA_REQUIRED), keep);
    EXPECT_TRUE(outcome.error.has_value());
    EXPECT_EQ(defaults.string("optionalAppUpdateCheckShownDate"),
              isoDayText(Date::fromTimeIntervalSince1970(1'800'000'000)));
}

TEST_F(TwoAppClient, AppPinAccessStepsAndFailuresClearTheActivation) {
    struct Row {
        const char* name;
        std::function<RecordingTwoAppBackend::Answer()> answer;
        // True means the selection is offered, false that a new PIN is required, and no value that
        // the check must fail and clear the activation.
        std::optional<bool> result;
    };
    const std::vector<Row> rows = {
        {"selection offered",
         [] { return RecordingTwoAppBackend::answerWith(NextAuthStep::SELECTION_REQUIRED); }, true},
        {"step in the data only",
         [] {
             // The third argument places the step in the answer's data while the first, the
             // top-level step, stays empty; the client must find it there as well.
             return RecordingTwoAppBackend::answerWith(std::nullopt, std::nullopt,
                                                       NextAuthStep::SELECTION_REQUIRED);
         },
         true},
        {"new PIN required",
         [] { return RecordingTwoAppBackend::answerWith(NextAuthStep::NEW_PASSWORD_REQUIRED); }, false},
        {"unexpected step",
         [] { return RecordingTwoAppBackend::answerWith(NextAuthStep::PASSWORD_REQUIRED); }, std::nullopt},
        {"no step", [] { return RecordingTwoAppBackend::answerWith(std::nullopt); }, std::nullopt},
        {"server failure",
         [] {
             return Fail<ZezizodAuthenticationResponse>(ZezizodAPIError(ZezizodAPIError::Case::userLocked));
         },
         std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        *stores = ActivationStores{};
        // Failing rows empty the stores, so every row starts from a full activation again.
        // Otherwise the empty check of a later row would prove nothing.
        stores->technical[TechnicalType::contractId] = "contract-1";
        stores->bioSecure[BioSecureType::deviceTokenId] = "old-token";
        stores->deviceKey = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
        backend->appPinAccessAnswer = row.answer;
        auto outcome = run(client().checkForExistingAppPin(), keep);
        if (row.result) {
            EXPECT_EQ(outcome.values, std::vector<bool>{*row.result});
            EXPECT_FALSE(stores->empty());
        } else {
            ASSERT_TRUE(outcome.error.has_value());
            const auto* error = outcome.error->as<ZezizodAPIError>();
            ASSERT_NE(error, nullptr);
            // A server failure keeps its own kind, while a missing or unexpected step in a
            // successful answer becomes technicalTemporary.
            EXPECT_EQ(error->kind(), std::string(row.name) == "server failure"
                                         ? ZezizodAPIError::Case::userLocked
                                         : ZezizodAPIError::Case::technicalTemporary);
            EXPECT_TRUE(stores->empty());
        }
    }
    // The twin's own answer offers the selection.
    backend->appPinAccessAnswer = nullptr;
    // The last row left the stores empty, so this also shows that the check itself does not need a
    // stored contract.
    EXPECT_EQ(run(client().checkForExistingAppPin(), keep).values, std::vector<bool>{true});
}

TEST_F(TwoAppClient, SettingThePinJudgesTheServersRules) {
    struct Row {
        const char* name;
        ZezizodErrors errors;
        // True means the PIN was accepted, false that it broke the server's rules, which keeps the
        // activation; no value means any other error, which clears it.
        std::optional<bool> result;
    };
    const std::vector<Row> rows = {
        {"no errors", std::nullopt, true},
        {"empty error list", std::vector<ZezizodAuthenticationFlowErrorResponse>{}, true},
        {"PIN against the rules", RecordingTwoAppBackend::errorCode("PASSWORD_POLICY_VIOLATED"), false},
        {"another code", RecordingTwoAppBackend::errorCode("GOTO_FAILED"), std::nullopt},
        {"an error without code", RecordingTwoAppBackend::errorCode(std::nullopt), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        stores->technical[TechnicalType::contractId] = "contract-1";
        stores->deviceKey = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
        // Copies the errors into the lambda, because the backend keeps it after this pass of the
        // loop.
        backend->setAppPinAnswer = [errors = row.errors] {
            return RecordingTwoAppBackend::answerWith(std::nullopt, errors);
        };
        backend->calls.clear();
        auto outcome = run(client().activateAppPin(std::string("ignored"), "1357"), keep);
        // Only the second argument reaches the server; the first leaves no trace in the recorded
        // call.
        EXPECT_EQ(backend->calls, std::vector<std::string>{"setAppPin:1357"});
        if (row.result) {
            EXPECT_EQ(outcome.values, std::vector<bool>{*row.result});
            EXPECT_FALSE(stores->empty());
        } else {
            ASSERT_TRUE(outcome.error.has_value());
            EXPECT_EQ(outcome.error->as<ZezizodAPIError>()->kind(),
                      ZezizodAPIError::Case::technicalTemporary);
            EXPECT_TRUE(stores->empty());
        }
    }
}

TEST_F(TwoAppClient, TheOptionChoiceSelectsItsOption) {
    auto c = client();
    EXPECT_TRUE(
        run(c.sendSelectedOptionForSettingAppPin(AppPinSelectionOption::skipSettingUpAppPin), keep).finished);
    EXPECT_TRUE(
        run(c.sendSelectedOptionForSettingAppPin(AppPinSelectionOption::setNewAppPin), keep).finished);
    EXPECT_EQ(backend->calls,
              (std::vector<std::string>{"select:DO_NOT_SET_APP_PIN", "select:VOLUNTARY_SET_APP_PIN"}));
    backend->selectAnswer = [] {
        return RecordingTwoAppBackend::answerWith(std::nullopt, RecordingTwoAppBackend::errorCode("X"));
    };
    // The same choice succeeded a moment ago; one error in the list is enough to fail it and clear
    // the activation.
    auto refused = run(c.sendSelectedOptionForSettingAppPin(AppPinSelectionOption::setNewAppPin), keep);
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_TRUE(stores->empty());
}

TEST_F(TwoAppClient, BiometricsRegisterANewDeviceTokenAndReplaceTheOldOne) {
    auto c = client();
    auto outcome = run(c.activateBiometrics(nullptr), keep);
    EXPECT_TRUE(outcome.finished);
    // The order matters: the old token is deleted with its stored id before the new registration
    // overwrites that id.
    EXPECT_EQ(backend->calls,
              (std::vector<std::string>{"deleteOldDeviceToken:old-token", "registerDeviceToken"}));
    EXPECT_EQ(stores->bioSecure.at(BioSecureType::deviceTokenId), "deviceTokenId");
    ASSERT_TRUE(backend->registered.has_value());
    const auto& data = backend->registered->data;
    EXPECT_EQ(data.type, "my.token.device-token.add");
    ASSERT_TRUE(data.attributes.has_value());
    EXPECT_EQ(data.attributes->label, "x86_64");
    EXPECT_EQ(data.attributes->serial, "0F0E0D0C-0B0A-0908-0706-050403020100");
    const auto& jwk = data.attributes->publicJwk;
    EXPECT_EQ(jwk.kty, "EC");
    EXPECT_EQ(jwk.crv, "P-256");
    EXPECT_EQ(jwk.kid, "jwkKeyId");
    // Standard base64 with its padding: 32 bytes make 44 characters ending in one "=".
    const Data point = stores->deviceKey->publicKey().externalRepresentation();
    // 32 bytes are ten groups of three plus two left over, so 11 groups of 4 characters. The last
    // group holds three characters and one "=", at index 43, which makes index 42 a real
    // character.
    for (const auto* coordinate : {&jwk.x, &jwk.y}) {
        EXPECT_EQ(coordinate->size(), 44u);
        EXPECT_EQ(coordinate->back(), '=');
        EXPECT_NE((*coordinate)[42], '=');
    }
    // The registered coordinates must belong to the key that is now in the stores. Byte 0 of the
    // point is the format byte, so x starts at 1 and y at 33.
    EXPECT_EQ(base64Decoded(jwk.x), Data(point.begin() + 1, point.begin() + 33));
    EXPECT_EQ(base64Decoded(jwk.y), Data(point.begin() + 33, point.end()));

    // A device without a model identifier sends no "label" at all, neither empty nor null.
    const auto unlabelled = deviceTokenRegistrationBody(point, std::nullopt, "-");
    ASSERT_TRUE(unlabelled);
    const auto text = JSONEncoder().encode(*unlabelled);
    EXPECT_EQ(text.find("label"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("serial":"-")"), std::string::npos) << text;

    // Without a stored token nothing is deleted.
    stores->bioSecure.clear();
    backend->calls.clear();
    EXPECT_TRUE(run(c.activateBiometrics(nullptr), keep).finished);
    EXPECT_EQ(backend->calls, std::vector<std::string>{"registerDeviceToken"});
}

TEST_F(TwoAppClient, AFailedRegistrationClearsTheActivation) {
    // A successful answer without data is treated as a failure, since it brings no token id to
    // store.
    backend->registerAnswer = [] { return Just(DeviceTokenResponse{}).setFailureType<ZezizodAPIError>(); };
    auto noData = run(client().activateBiometrics(nullptr), keep);
    ASSERT_TRUE(noData.error.has_value());
    EXPECT_EQ(noData.error->as<ZezizodAPIError>()->kind(), ZezizodAPIError::Case::technicalTemporary);
    EXPECT_TRUE(stores->empty());
    EXPECT_FALSE(client().isActivated());

    stores->technical[TechnicalType::contractId] = "contract-1";
    backend->registerAnswer = [] {
        return Fail<DeviceTokenResponse>(ZezizodAPIError(ZezizodAPIError::Case::userLocked));
    };
    auto refused = run(client().activateBiometrics(nullptr), keep);
    // The server's own error kind comes through unchanged, unlike the empty answer above.
    EXPECT_EQ(refused.error->as<ZezizodAPIError>()->kind(), ZezizodAPIError::Case::userLocked);
    EXPECT_TRUE(stores->empty());

    // A key that cannot be made clears nothing and sends nothing.
    stores->technical[TechnicalType::contractId] = "contract-1";
    stores->keyGenerationFails = true;
    backend->calls.clear();
    auto noKey = run(client().activateBiometrics(nullptr), keep);
    EXPECT_EQ(*noKey.error->as<ActivationError>(), ActivationError::certificateStoring);
    EXPECT_TRUE(backend->calls.empty());
    // The stores were emptied by the refusal before, so the contract id stored again above is
    // enough to count as activated.
    EXPECT_TRUE(client().isActivated());
}

TEST_F(TwoAppClient, FixedAnswersLogoutAndClearing) {
    auto c = client();
    EXPECT_TRUE(c.isActivated());
    EXPECT_TRUE(c.shouldDeactivateAfterBiometricChange());
    EXPECT_TRUE(c.isSoftLockFunctionalityAvailable());
    EXPECT_FALSE(c.shouldShowContractSwitcher());
    // The pointer from as leads into the temporary result of run, which lives until the end of
    // this statement; storing the pointer for later use would leave it dangling.
    EXPECT_EQ(*run(c.skipActivatingBiometrics(), keep).error->as<ActivationError>(),
              ActivationError::generalActivationFailure);
    EXPECT_EQ(*run(c.reactivate("1357"), keep).error->as<ActivationError>(),
              ActivationError::generalActivationFailure);
    EXPECT_TRUE(run(c.authenticateOnActivation(), keep).finished);
    EXPECT_TRUE(run(c.logout(), keep).finished);
    // Of the four calls run so far only logout reaches the backend; the skip, the reactivation and
    // the login on activation are answered locally.
    EXPECT_EQ(backend->calls, std::vector<std::string>{"deleteOngoingAuthentication"});
    c.setMultiContractState(MultiContractState::addContract);
    EXPECT_EQ(c.multiContractState(), MultiContractState::addContract);
    int completions = 0;
    // The completion must run once, before the call returns and after the stores are empty. It
    // captures locals by reference, which works because nothing is deferred.
    c.clearUserActivationData([&] {
        EXPECT_TRUE(stores->empty());
        ++completions;
    });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(c.isActivated());
}

} // namespace
} // namespace hvk
