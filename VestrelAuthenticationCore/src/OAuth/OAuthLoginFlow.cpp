/*
 * Runs an OAuth authorization code login from the web sheet to the final tokens. present builds
 * one shared flow object, opens the sheet and returns a publisher. The sheet's callback is checked
 * against the request, its code is posted to the token endpoint, and with OpenID options the ID
 * token is checked against the provider's key set before success is reported. A login ends through
 * finish, which answers the promise at most once, or through cancel, which drops it unanswered.
 * Callbacks may arrive late, so they share a mutex and an ended flag on the flow.
 */
#include "VestrelAuthenticationCore/OAuth/OAuthLoginFlow.h"

#include "VestrelAuthenticationCore/OAuth/OpenIDTokenCheck.h"
#include "authsession/WebAuthenticationSession.h"
#include "foundation/Base64.h"
#include "foundation/PercentEncoding.h"
#include "net/URLResponse.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Future.h"
#include "security/Random.h"
#include "json/JSONDecoder.h"

#include <mutex>

namespace hvk {

namespace {

/// The callback must come back to the registered address: scheme, host, port and path.
bool oauthSameEndpoint(const URL& callback, const URL& redirect) {
    // The query is left out because the provider adds the code and state there. A callback on port
    // 8081 does not match a redirect address registered on port 8080.
    return callback.scheme() == redirect.scheme() && callback.host() == redirect.host() &&
           callback.port() == redirect.port() && callback.path() == redirect.path();
}

// Gives 0 for a missing or non-HTTP response, so a caller that tests for 200 treats it as a
// failure.
int oauthStatus(const DataAndResponse& answer) {
    const auto* http = dynamic_cast<const HTTPURLResponse*>(answer.response.get());
    return http ? http->statusCode : 0;
}

// Holds a strong reference to the anchor, so the anchor lives at least as long as the flow that
// owns this provider.
class OAuthAnchorProvider final : public WebAuthenticationPresentationContextProviding {
public:
    explicit OAuthAnchorProvider(std::shared_ptr<PresentationAnchor> anchor)
        : anchor_(std::move(anchor)) {}
    std::shared_ptr<PresentationAnchor> presentationAnchor(const WebAuthenticationSession&) override {
        return anchor_;
    }

private:
    std::shared_ptr<PresentationAnchor> anchor_;
};

/// One running login: what the callback and the exchange need, kept until it ends.
struct OAuthRunningFlow : std::enable_shared_from_this<OAuthRunningFlow> {
    explicit OAuthRunningFlow(OAuthAuthorizationRequest request)
        : request(std::move(request)) {}
    OAuthAuthorizationRequest request;
    // Filled by present before the sheet starts. Its transport sends both the token and the key
    // set request, and its now gives the time for the ID token check.
    OAuthLoginFlow::Options options;
    // Set only for an OpenID login. The same value goes out in the authorization request and is
    // later compared with the token's nonce claim.
    std::optional<std::string> nonce;
    // Taken by the first finish or dropped by cancel; once empty, there is nobody left to answer.
    std::optional<Promise<OAuthAuthorizationState, Error>> promise;
    std::shared_ptr<OAuthAnchorProvider> anchorProvider;
    // The session's handler holds the flow and the flow holds the session, which is a cycle.
    // finish and cancel break it by dropping this handle.
    std::shared_ptr<WebAuthenticationSession> session;
    std::mutex mutex;
    // Goes from false to true under the mutex and is never cleared.
    bool ended = false;
    // The subscription to the running request: first the token exchange, then the key set fetch.
    AnyCancellable exchange;
    /// Holds the flow while its requests run: nothing else does once the sheet has ended.
    std::shared_ptr<OAuthRunningFlow> keepAlive;

    // Ends the login with a state or an error. One of the two must be set: without a state the
    // error is dereferenced untested. A second call finds ended set and does nothing.
    void finish(std::optional<OAuthAuthorizationState> state, std::optional<Error> error) {
        std::optional<Promise<OAuthAuthorizationState, Error>> run;
        std::shared_ptr<OAuthRunningFlow> held;
        {
            // The lock covers only the change of state. The promise is answered after it is
            // released, because a subscriber may react by cancelling, and cancel takes this same
            // non-recursive mutex.
            std::lock_guard lock(mutex);
            if (ended)
                return;
            ended = true;
            run = std::exchange(promise, std::nullopt);
            session.reset();
            // Moved to a local instead of reset, because this may be the last reference: a reset
            // here could destroy the flow while its own mutex is locked.
            held = std::move(keepAlive);
        }
        if (!run)
            return;
        if (state)
            run->succeed(std::move(*state));
        else
            run->fail(std::move(*error));
    }
    void fail(OAuthLoginError::Code code, std::string detail = {}) {
        finish(std::nullopt, Error(OAuthLoginError{code, std::move(detail)}));
    }
    // Ends the login without an answer, since the subscriber that cancelled no longer waits for
    // one. After finish it finds the promise and session already gone.
    void cancel() {
        std::shared_ptr<WebAuthenticationSession> open;
        {
            std::lock_guard lock(mutex);
            ended = true;
            promise.reset();
            // Taken out so that the session is cancelled outside the lock: its handler runs
            // callback, which locks the same mutex.
            open = std::exchange(session, nullptr);
            exchange = AnyCancellable();
            // The caller must hold its own shared pointer, as present's cancel handler does, or
            // this reset could destroy the flow in the middle of the call.
            keepAlive.reset();
        }
        // The sheet closes too; its end finds the flow ended and sends nothing.
        if (open)
            open->cancel();
    }

    // Takes the end of the sheet. An error from the session is passed on unchanged, not wrapped in
    // an OAuthLoginError; the address is looked at only when there is no error.
    void callback(std::optional<URL> url, std::optional<Error> error) {
        {
            // A cancelled login sends nothing more, not even the code it was given.
            std::lock_guard lock(mutex);
            if (ended)
                return;
        }
        if (error)
            return finish(std::nullopt, std::move(error));
        if (!url)
            return fail(OAuthLoginError::Code::missingCode, "no callback address");
        auto code = OAuthLoginFlow::authorizationCode(*url, request);
        if (auto* failure = std::get_if<OAuthLoginError>(&code))
            return finish(std::nullopt, Error(*failure));
        {
            // Must be set before the exchange starts, because the request sinks hold weak pointers
            // and would otherwise find no flow to give the answer to.
            std::lock_guard lock(mutex);
            keepAlive = shared_from_this();
        }
        exchangeCode(std::get<std::string>(code));
    }

    void exchangeCode(const std::string& code) {
        URLRequest tokenRequest(request.configuration.tokenEndpoint,
                                URLRequestCachePolicy::reloadIgnoringLocalCacheData, 60);
        tokenRequest.httpMethod = "POST";
        tokenRequest.setValue("application/x-www-form-urlencoded", "Content-Type");
        tokenRequest.setValue("application/json", "Accept");
        tokenRequest.body =
            dataFromString(OAuthLoginFlow::tokenRequestBody(request, code, options.clientSecret));
        // The flow stores the subscription, so a strong pointer in its closures would make the
        // flow own itself.
        std::weak_ptr<OAuthRunningFlow> weak = weak_from_this();
        auto cancellable = options.transport(tokenRequest)
                               .sink(
                                   [weak](const Completion<URLError>& completion) {
                                       // Only a failed completion matters here; on success the
                                       // answer itself has already moved the login on.
                                       if (auto self = weak.lock(); self && completion.isFailure())
                                           self->fail(OAuthLoginError::Code::tokenExchangeFailed,
                                                      Error(completion.error()).description());
                                   },
                                   [weak](const DataAndResponse& answer) {
                                       if (auto self = weak.lock())
                                           self->tokenAnswer(answer);
                                   });
        // The login may have ended while the request was being set up. The cancellable is then
        // dropped with this scope instead of being stored in an ended flow.
        std::lock_guard lock(mutex);
        if (!ended)
            exchange = std::move(cancellable);
    }

    // Decides what follows the exchange. A status of 201 fails with "status 201" and a non-HTTP
    // answer with "status 0". Without OpenID options the decoded tokens end the login at once;
    // with them an ID token is required and the keys are fetched first.
    void tokenAnswer(const DataAndResponse& answer) {
        if (oauthStatus(answer) != 200)
            return fail(OAuthLoginError::Code::tokenExchangeFailed,
                        "status " + std::to_string(oauthStatus(answer)));
        OAuthTokenResponse tokens;
        try {
            tokens = JSONDecoder().decode<OAuthTokenResponse>(stringFromData(answer.data));
        } catch (const std::exception&) {
            return fail(OAuthLoginError::Code::tokenExchangeFailed, "the token answer does not decode");
        }
        if (!options.openID)
            return finish(OAuthAuthorizationState{std::move(tokens)}, std::nullopt);
        if (!tokens.id_token)
            return fail(OAuthLoginError::Code::idTokenRefused, "the provider sent no ID token");
        fetchKeysAndCheck(std::move(tokens));
    }

    // Needs options.openID and tokens.id_token to be set, since both are dereferenced untested;
    // tokenAnswer checks them before the call. The tokens travel inside the sink's closure until
    // the keys arrive.
    void fetchKeysAndCheck(OAuthTokenResponse tokens) {
        auto jwks = URL::parse(options.openID->jwksUri);
        if (!jwks)
            return fail(OAuthLoginError::Code::keySetUnavailable, "the key set address is not a URL");
        URLRequest keysRequest(*jwks, URLRequestCachePolicy::reloadIgnoringLocalCacheData, 60);
        keysRequest.setValue("application/json", "Accept");
        std::weak_ptr<OAuthRunningFlow> weak = weak_from_this();
        auto cancellable = options.transport(keysRequest)
                               .sink(
                                   [weak](const Completion<URLError>& completion) {
                                       if (auto self = weak.lock(); self && completion.isFailure())
                                           self->fail(OAuthLoginError::Code::keySetUnavailable,
                                                      Error(completion.error()).description());
                                   },
                                   [weak, tokens = std::move(tokens)](const DataAndResponse& answer) {
                                       auto self = weak.lock();
                                       if (!self)
                                           return;
                                       // A status other than 200 is reported the same way as a
                                       // body that does not parse.
                                       auto keys = oauthStatus(answer) == 200
                                                       ? JSONWebKeySet::parse(stringFromData(answer.data))
                                                       : std::nullopt;
                                       if (!keys)
                                           return self->fail(OAuthLoginError::Code::keySetUnavailable,
                                                             "the key set does not decode");
                                       // The client and nonce come from this login, not from the
                                       // token. The time is read when the keys arrive, so a token
                                       // that expired during the fetch is judged by the later
                                       // time.
                                       const IDTokenExpectations expected{
                                           self->options.openID->issuer, self->request.clientId,
                                           self->nonce.value_or(""), self->options.now()};
                                       if (auto rejection = checkIDToken(*tokens.id_token, *keys, expected))
                                           return self->fail(OAuthLoginError::Code::idTokenRefused,
                                                             std::string(describe(*rejection)));
                                       self->finish(OAuthAuthorizationState{tokens}, std::nullopt);
                                   });
        std::lock_guard lock(mutex);
        if (!ended)
            exchange = std::move(cancellable);
    }
};

} // namespace

// Joins the fixed text and the detail, as in "the code exchange failed: status 401".
std::string OAuthLoginError::description() const {
    std::string what;
    switch (code) {
    case Code::presentationFailed:
        what = "the login sheet could not be shown";
        break;
    case Code::authorizationDenied:
        what = "the provider refused the authorization";
        break;
    case Code::stateMismatch:
        what = "the callback does not belong to this login";
        break;
    case Code::missingCode:
        what = "the callback carries no authorization code";
        break;
    case Code::tokenExchangeFailed:
        what = "the code exchange failed";
        break;
    case Code::idTokenRefused:
        what = "the ID token was refused";
        break;
    case Code::keySetUnavailable:
        what = "the provider's keys could not be read";
        break;
    }
    return detail.empty() ? what : what + ": " + detail;
}

// Draws 256 random bits for each login, so an ID token issued for one login fails the nonce check
// of another.
std::string newOpenIDNonce() {
    return base64urlEncoded(secureRandomBytes(32));
}

// Values are percent-encoded because a raw & or = would split the form: a code of a&b is sent as
// a%26b. The provider compares redirect_uri and code_verifier with the authorization request, so
// this must be the same request object that opened the sheet.
std::string OAuthLoginFlow::tokenRequestBody(const OAuthAuthorizationRequest& request,
                                             const std::string& code, const std::string& clientSecret) {
    std::string body = "grant_type=authorization_code&code=" + percentEncoded(code) +
                       "&redirect_uri=" + percentEncoded(request.redirectURL.absoluteString()) +
                       "&client_id=" + percentEncoded(request.clientId) +
                       "&code_verifier=" + percentEncoded(request.codeVerifier);
    // Without a secret the field is left out altogether, not sent empty.
    if (!clientSecret.empty())
        body += "&client_secret=" + percentEncoded(clientSecret);
    return body;
}

// Returns the code or the reason for refusal and changes no flow state. The order is address,
// state, provider error, code, so a forged callback cannot end the login with an error text of its
// choice.
std::variant<std::string, OAuthLoginError>
OAuthLoginFlow::authorizationCode(const URL& callback, const OAuthAuthorizationRequest& request) {
    if (!oauthSameEndpoint(callback, request.redirectURL))
        return OAuthLoginError{OAuthLoginError::Code::stateMismatch, "the callback came to another address"};
    const auto items = URLComponents(callback).queryItems().value_or(std::vector<URLQueryItem>{});
    // The first item of a name wins when it is repeated. A name without a value gives an empty
    // string, an absent one gives nothing; a bare "error" therefore still counts as a denial.
    auto item = [&](std::string_view name) -> std::optional<std::string> {
        for (const auto& query : items)
            if (query.name == name)
                return query.value.value_or("");
        return std::nullopt;
    };
    // The state is checked before anything else in the callback is believed, errors included.
    const auto state = item("state");
    // An empty expected state is refused as well, or a callback with an empty state would match
    // it.
    if (!state || request.state.empty() || *state != request.state)
        return OAuthLoginError{OAuthLoginError::Code::stateMismatch, "the state does not match"};
    if (auto error = item("error"))
        return OAuthLoginError{OAuthLoginError::Code::authorizationDenied, *error};
    auto code = item("code");
    if (!code || code->empty())
        return OAuthLoginError{OAuthLoginError::Code::missingCode, {}};
    return *code;
}

AnyPublisher<OAuthAuthorizationState, Error>
OAuthLoginFlow::present(OAuthAuthorizationRequest request, std::shared_ptr<PresentationAnchor> anchor,
                        Options options) {
    std::optional<std::string> nonce;
    if (options.openID) {
        nonce = newOpenIDNonce();
        // Must happen before authorizationRequestURL is built below, or the provider would never
        // see the nonce and the later check would fail.
        request.additionalParameters["nonce"] = *nonce;
    }
    auto flow = std::make_shared<OAuthRunningFlow>(std::move(request));
    flow->nonce = std::move(nonce);
    flow->options = std::move(options);
    flow->anchorProvider = std::make_shared<OAuthAnchorProvider>(std::move(anchor));
    // The promise must be in place before the session starts, since a failed start goes through
    // finish, which has nothing to answer without it.
    Future<OAuthAuthorizationState, Error> future(
        [&](Promise<OAuthAuthorizationState, Error> promise) { flow->promise = std::move(promise); });
    // The publisher's cancel handler gets a weak pointer, so holding the publisher does not
    // prolong a finished flow.
    std::weak_ptr<OAuthRunningFlow> weak = flow;
    // The session's handler keeps the flow alive until the sheet ends.
    flow->session = std::make_shared<WebAuthenticationSession>(
        flow->request.authorizationRequestURL(), flow->request.redirectURL.scheme(),
        [flow](std::optional<URL> url, std::optional<Error> error) {
            flow->callback(std::move(url), std::move(error));
        });
    flow->session->presentationContextProvider = flow->anchorProvider;
    // An ephemeral session shares no cookies with the user's browser, so an existing sign-in there
    // is not reused.
    flow->session->prefersEphemeralWebBrowserSession = true;
    // A second reference, because finish resets flow->session and may run before start returns.
    auto session = flow->session;
    if (!session->start())
        flow->fail(OAuthLoginError::Code::presentationFailed);
    return AnyPublisher<OAuthAuthorizationState, Error>(future).handleEvents({.receiveCancel = [weak] {
        if (auto running = weak.lock())
            running->cancel();
    }});
}

} // namespace hvk
