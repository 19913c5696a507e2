/*
 * Answers the calls of a demonstration IAM: opening an activation or a login, setting and checking
 * an app PIN, registering device tokens and checking their signed challenges, and having terms
 * accepted. `answerZezizodIamCall` loads the state from a file, lets one `IamExchange` handle one
 * request, and writes the state back when the exchange reports a change. A session, found by its
 * cookie, carries a `step`, and most login handlers refuse a call that does not fit it. A login
 * runs from the version check to the choice of a factor, then PIN or device token, then the terms
 * if they are still open. Device tokens are checked with OpenSSL as ES256 signatures over a
 * challenge issued just before.
 */
#include "DemoBackend/DemoBackendZezizodIam.h"

#include "foundation/Base64.h"
#include "security/Bytes.h"
#include "security/Digest.h"
#include "security/OwnerOnlyFiles.h"
#include "security/Random.h"
#include "json/CodingKeys.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace hvk {

namespace {

// What the IAM keeps: the demo user's app PIN (salted hash), its terms and device tokens, and the
// running flows.
struct IamDeviceToken {
    // Random hex id made at registration; the app names the token by it when it retrieves a
    // challenge or deletes the token. `registerDeviceToken` fills this struct by position, so the
    // order of the members matters.
    std::string id;
    // The coordinates of the public key stay in the base64 text the app sent; `iamCoordinate`
    // decodes them again at each signature check.
    std::string x;
    std::string y;
    std::optional<std::string> label;
    std::optional<std::string> serial;
    // Sent to the app with the registration answer and again with each challenge.
    std::string validTo;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &IamDeviceToken::id), json::key("x", &IamDeviceToken::x),
        json::key("y", &IamDeviceToken::y), json::key("label", &IamDeviceToken::label),
        json::key("serial", &IamDeviceToken::serial), json::key("validTo", &IamDeviceToken::validTo));
};

struct IamSession {
    // The value of the session cookie: 32 random bytes as hex, so 64 characters. `opened` fills
    // this struct by position, so a new member must be added there in the same place.
    std::string token;
    /// "activation" or "login".
    std::string application;
    /// The step the flow waits for ("" when none).
    std::string step;
    // True from the start for an activation; a login gets it from `loggedIn`, after a right PIN or
    // a right device token answer.
    bool authenticated = false;
    // The challenge waiting for its answer, set together with the id of the device token it was
    // issued for. `deviceTokenCheck` needs both, so clearing either one withdraws the challenge.
    std::optional<std::string> challenge;
    std::optional<std::string> challengeTokenId;
    static constexpr auto codingKeys = json::keys(
        json::key("token", &IamSession::token), json::key("application", &IamSession::application),
        json::key("step", &IamSession::step), json::key("authenticated", &IamSession::authenticated),
        json::key("challenge", &IamSession::challenge),
        json::key("challengeTokenId", &IamSession::challengeTokenId));
};

// The whole content of the state file. There is one user, so PIN, terms and device tokens belong
// to the state itself and outlive the sessions.
struct IamState {
    // Salt and hash are set together by `setAppPin`; while either is missing, no PIN is right.
    std::optional<std::string> pinSalt;
    std::optional<std::string> pinHash;
    // Counted here and not in the session, so that opening another login does not give new tries.
    // A right PIN, a new PIN or a new activation sets it back to 0.
    int wrongPins = 0;
    bool termsAccepted = false;
    std::vector<IamDeviceToken> deviceTokens;
    // Oldest first: `opened` appends at the end and drops from the front.
    std::vector<IamSession> sessions;
    static constexpr auto codingKeys = json::keys(
        json::key("pinSalt", &IamState::pinSalt), json::key("pinHash", &IamState::pinHash),
        json::key("wrongPins", &IamState::wrongPins), json::key("termsAccepted", &IamState::termsAccepted),
        json::key("deviceTokens", &IamState::deviceTokens), json::key("sessions", &IamState::sessions));
};

struct IamPasswordBody {
    std::string username;
    std::string password;
    static constexpr auto codingKeys = json::keys(json::key("username", &IamPasswordBody::username),
                                                  json::key("password", &IamPasswordBody::password));
};
struct IamNewPasswordBody {
    std::string newPassword;
    static constexpr auto codingKeys = json::keys(json::key("newPassword", &IamNewPasswordBody::newPassword));
};
struct IamJwtBody {
    std::string jwt;
    static constexpr auto codingKeys = json::keys(json::key("jwt", &IamJwtBody::jwt));
};

constexpr const char* iamCookie = "hvk_demo_iam";
// With 20 sessions kept, opening one more drops the oldest, whose cookie then gets
// FLOW_SESSION_EXPIRED on the calls that need a session.
constexpr std::size_t iamMaxSessions = 20;
// The fifth wrong PIN in a row locks; from then on even the right PIN is refused until the count
// is reset.
constexpr int iamMaxWrongPins = 5;
constexpr std::string_view iamTermsPage = "/iam/terms-of-services.html";

using IamMember = JSONValue::Member;

// `extra` headers follow the content type; `opened` uses them to set the session cookie.
DemoHTTPResponse iamJSON(int status, const JSONValue& body,
                         std::vector<std::pair<std::string, std::string>> extra = {}) {
    std::vector<std::pair<std::string, std::string>> headers{{"Content-Type", "application/json"}};
    headers.insert(headers.end(), extra.begin(), extra.end());
    return DemoHTTPResponse{status, JSONEncoder().encode(body), std::move(headers)};
}

// The status is repeated in the body as a number, for example
// {"errors":[{"status":403,"code":"USER_LOCKED"}]}.
DemoHTTPResponse iamError(int status, const std::string& code) {
    return iamJSON(status,
                   JSONValue::object({{"errors", JSONValue::array({JSONValue::object(
                                                     {{"status", JSONValue::number(std::to_string(status))},
                                                      {"code", JSONValue::string(code)}})})}}));
}

/// An answer naming the next step in "meta"; none: an answer without a step.
JSONValue iamStepBody(std::string_view step) {
    // For "PASSWORD_REQUIRED" the result is
    // {"meta":{"nextAuthStep":"PASSWORD_REQUIRED","type":"flow"}}; for an empty step "meta" holds
    // the type alone.
    JSONValue::Object meta{{"type", JSONValue::string("flow")}};
    if (!step.empty())
        meta.insert(meta.begin(), IamMember{"nextAuthStep", JSONValue::string(std::string(step))});
    return JSONValue::object({{"meta", JSONValue::object(std::move(meta))}});
}

// Walks through the pairs of the Cookie header and returns the value of the first one named
// `iamCookie`. For "a=1; hvk_demo_iam=ff" the first round cuts off "a=1", the second drops the
// leading space and yields "ff".
std::optional<std::string> iamCookieValue(const DemoHTTPRequest& request) {
    const auto header = request.header("cookie");
    if (!header)
        return std::nullopt;
    std::string_view rest = *header;
    while (!rest.empty()) {
        const auto end = std::min(rest.find(';'), rest.size());
        std::string_view pair = rest.substr(0, end);
        // The last pair has no ';', so `end` is then the length of the rest; without the `min`,
        // `end + 1` would go past the end, which `remove_prefix` does not allow.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        while (!pair.empty() && pair.front() == ' ')
            pair.remove_prefix(1);
        // Split at the first '=', so a value may itself contain '='.
        const auto equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == iamCookie)
            return std::string(pair.substr(equals + 1));
    }
    return std::nullopt;
}

// A file that cannot be opened gives the same empty text as an empty file; the callers treat both
// alike.
std::string iamFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A missing or empty file is a fresh start: no PIN, no tokens, terms not accepted. Text that does
// not decode throws instead, so that a damaged state is not silently replaced by an empty one at
// the next save.
IamState loadIamState(const std::filesystem::path& folder) {
    const auto text = iamFileText(folder / demoIamStateFileName);
    if (text.empty())
        return {};
    try {
        return JSONDecoder().decode<IamState>(text);
    } catch (const std::exception& error) {
        throw std::runtime_error("the demonstration IAM's state in " +
                                 (folder / demoIamStateFileName).string() +
                                 " cannot be used: " + error.what());
    }
}

void saveIamState(const std::filesystem::path& folder, const IamState& state) {
    // The folder comes first, since on a first start it may not exist yet when the file is
    // written.
    createOwnerOnlyFolder(folder);
    const auto text = JSONEncoder().encode(state);
    replaceOwnerOnlyFile(folder / demoIamStateFileName, byteView(text));
}

/// The contract identification of the offline demo's contract: the demo user's user name.
std::string iamContractIdentification(const DemoBackendOptions& options) {
    // An empty result stands for "not known", be it that no file is configured, the file does not
    // decode or the member is missing or no text. `passwordCheck` then accepts no user name at
    // all.
    if (options.contractAnswerFile.empty())
        return {};
    try {
        const auto contract = JSONDecoder().decode<JSONValue>(iamFileText(options.contractAnswerFile));
        const auto* identification = contract["contractIdentification"];
        return identification && identification->stringValue() ? *identification->stringValue()
                                                               : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

std::string iamPinHash(const std::string& salt, const std::string& pin) {
    // The salt goes in as its hex text, not as bytes, with a ':' before the PIN. Any change of
    // this form makes the stored hashes useless, as `passwordCheck` rebuilds the same text to
    // compare.
    return SHA256::hash(salt + ":" + pin).hex();
}

// Goes through the whole of `a` without stopping at the first difference, so the time taken does
// not show how many leading characters agree. Different lengths set `difference` from the start:
// "ab" against "abc" matches in both characters and is still false.
bool iamSameText(std::string_view a, std::string_view b) {
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
    return difference == 0;
}

/// Six digits, not all the same and not one run up or down.
bool iamPinFollowsPolicy(const std::string& pin) {
    // The length is tested first, so the loop below can rely on six digits and on `pin[0]`.
    if (pin.size() != 6 || !std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Each flag stays true while every digit so far fits its pattern. "111111" keeps `same`,
    // "123456" keeps `up`, "654321" keeps `down`, and all three are refused. "890123" passes,
    // because the step from 9 to 0 breaks the run.
    bool same = true, up = true, down = true;
    for (std::size_t i = 1; i < pin.size(); ++i) {
        same = same && pin[i] == pin[0];
        up = up && pin[i] == pin[i - 1] + 1;
        down = down && pin[i] == pin[i - 1] - 1;
    }
    return !same && !up && !down;
}

/// 32 bytes of standard base64 of `bytes` exactly (44 characters with its padding).
std::optional<Data> iamCoordinate(const std::string& text) {
    // 32 bytes take 11 groups of four characters, hence 44. That length alone could also decode to
    // 31 or 33 bytes, depending on the padding, so the decoded size is tested as well.
    if (text.size() != 44)
        return std::nullopt;
    auto bytes = base64Decoded(text);
    if (!bytes || bytes->size() != 32)
        return std::nullopt;
    return bytes;
}

// Turns the unpadded URL alphabet of a JWS part into standard base64 and decodes that.
std::optional<Data> iamBase64URLDecoded(std::string_view part) {
    std::string text;
    for (char c : part) {
        // Characters of the standard alphabet and padding are refused, so that a part has to be
        // written in the URL form and not in a mixture.
        if (c == '+' || c == '/' || c == '=')
            return std::nullopt;
        text.push_back(c == '-' ? '+' : c == '_' ? '/' : c);
    }
    // One character over a multiple of four carries 6 bits, less than a byte, so no encoding has
    // that length. Otherwise padding fills up the group: the 86 characters of a 64-byte signature
    // get two '=' and become 88.
    if (text.size() % 4 == 1)
        return std::nullopt;
    while (text.size() % 4 != 0)
        text.push_back('=');
    return base64Decoded(text);
}

// One deleter for the OpenSSL types used here; the overload picks the matching free function. A
// further OpenSSL type needs its own overload before `IamOwned` can hold it.
struct IamKeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    void operator()(OSSL_PARAM_BLD* builder) const { OSSL_PARAM_BLD_free(builder); }
    void operator()(OSSL_PARAM* params) const { OSSL_PARAM_free(params); }
    void operator()(ECDSA_SIG* signature) const { ECDSA_SIG_free(signature); }
};
template <class T> using IamOwned = std::unique_ptr<T, IamKeyFree>;

/// The P-256 public key of the point 04 || x || y, when it lies on the curve.
IamOwned<EVP_PKEY> iamPublicKey(const Data& x, const Data& y) {
    // 04 marks an uncompressed point, making 65 bytes with two coordinates of 32. The callers pass
    // coordinates from `iamCoordinate`, which guarantees that size. `point` must live until the
    // parameters are built, because the builder keeps a pointer to it.
    Data point{0x04};
    point.insert(point.end(), x.begin(), x.end());
    point.insert(point.end(), y.begin(), y.end());
    IamOwned<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new());
    // "prime256v1" is OpenSSL's name for P-256.
    if (!builder ||
        !OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0) ||
        !OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size()))
        return nullptr;
    IamOwned<OSSL_PARAM> params(OSSL_PARAM_BLD_to_param(builder.get()));
    IamOwned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    EVP_PKEY* made = nullptr;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &made, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
        return nullptr;
    // Taken into ownership at once, so that the key is freed too when the check below fails.
    IamOwned<EVP_PKEY> key(made);
    IamOwned<EVP_PKEY_CTX> check(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    // The check refuses coordinates that do not form a valid public key of the curve; the caller
    // sees that as a null key.
    if (!check || EVP_PKEY_public_check(check.get()) != 1)
        return nullptr;
    return key;
}

// `raw` is the JWS form of an ECDSA signature, r and s of 32 bytes each one after the other.
// OpenSSL verifies the DER form, so the two numbers are put into an ECDSA_SIG and encoded again.
// `input` is hashed with SHA-256 as part of the verification.
bool iamVerifies(EVP_PKEY* key, std::string_view input, const Data& raw) {
    if (raw.size() != 64)
        return false;
    IamOwned<ECDSA_SIG> signature(ECDSA_SIG_new());
    BIGNUM* r = BN_bin2bn(raw.data(), 32, nullptr);
    BIGNUM* s = BN_bin2bn(raw.data() + 32, 32, nullptr);
    // After a successful `ECDSA_SIG_set0` the signature owns r and s, and freeing them here as
    // well would free them twice. In this branch they still belong to the function; `BN_free`
    // accepts null.
    if (!signature || !r || !s || ECDSA_SIG_set0(signature.get(), r, s) != 1) {
        BN_free(r);
        BN_free(s);
        return false;
    }
    // Starting from null makes `i2d_ECDSA_SIG` allocate the buffer, which therefore has to be
    // released with `OPENSSL_free` below, whatever the outcome.
    unsigned char* der = nullptr;
    const int length = i2d_ECDSA_SIG(signature.get(), &der);
    if (length <= 0)
        return false;
    IamOwned<EVP_MD_CTX> context(EVP_MD_CTX_new());
    // Compared with 1 on purpose: OpenSSL reports a wrong signature as 0 and some errors as
    // negative numbers, which would count as true in a plain condition.
    const bool verified =
        context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key) == 1 &&
        EVP_DigestVerify(context.get(), der, static_cast<std::size_t>(length),
                         reinterpret_cast<const unsigned char*>(input.data()), input.size()) == 1;
    OPENSSL_free(der);
    return verified;
}

/// One call, over the IAM's state.
class IamExchange {
public:
    IamExchange(const DemoBackendOptions& options, const DemoHTTPRequest& request, IamState& state)
        : options_(options)
        , request_(request)
        , state_(state) {}

    // Tells the caller to save the state. A handler that alters `state_` has to set it, or its
    // change is lost with the caller's local copy when the request ends.
    bool changed = false;

    // Picks the handler by method and path. Calls that can do without a session, or that look it
    // up themselves to give their own error, come before `current()`; those after it get a session
    // that exists. The paths are compared exactly, including the final slash some of them have.
    DemoHTTPResponse answer(std::string_view call) {
        if (request_.method == "GET" && call == "/public/maintenance-messages/")
            return iamJSON(200, JSONValue::object({{"data", JSONValue::array({})}}));
        if (request_.method == "DELETE" && call == "/public/authentication")
            return logout();
        if (request_.method == "DELETE" && call.starts_with("/protected/my/tokens/device-tokens/"))
            return deleteDeviceToken(
                call.substr(std::string_view("/protected/my/tokens/device-tokens/").size()));
        if (request_.method != "POST")
            return iamError(404, "UNEXPECTED_CALL");
        if (call == "/public/authentication/applications/vesl_activation/access")
            return openActivation();
        if (call == "/public/authentication/applications/vesl_login/access")
            return openLogin();
        // The id stands between the two fixed parts:
        // "/public/authentication/device-token/ab12/challenge/retrieve/" gives "ab12".
        if (call.starts_with("/public/authentication/device-token/") &&
            call.ends_with("/challenge/retrieve/"))
            return challenge(call.substr(std::string_view("/public/authentication/device-token/").size(),
                                         call.size() -
                                             std::string_view("/public/authentication/device-token/").size() -
                                             std::string_view("/challenge/retrieve/").size()));
        // From here on a session is needed, so an unknown POST path without a valid cookie gets
        // 400 FLOW_SESSION_EXPIRED and not the 404 at the end.
        IamSession* session = current();
        if (!session)
            return iamError(400, "FLOW_SESSION_EXPIRED");
        if (call == "/public/authentication/finnova/appversion/check")
            return appVersionCheck(*session);
        if (call == "/public/authentication/finnova/appversion/continue")
            return appVersionContinue(*session);
        if (call == "/public/authentication/applications/vesl_app_pin/access")
            return appPinAccess(*session);
        // Any option is accepted and the step stays as it is; the factor is chosen by the goto
        // calls below.
        if (call.starts_with("/public/authentication/selection/options/") && call.ends_with("/select"))
            return iamJSON(200, JSONValue::object(
                                    {{"data", JSONValue::object({{"type", JSONValue::string("flow")},
                                                                 {"attributes", JSONValue::object({})}})}}));
        if (call == "/public/authentication/password/set")
            return setAppPin(*session);
        if (call == "/protected/my/tokens/device-tokens")
            return registerDeviceToken(*session);
        if (call == "/public/authentication/goto-targets/device_token_check/goto/")
            return gotoStep(*session, "DEVICE_TOKEN_RESPONSE_REQUIRED");
        if (call == "/public/authentication/goto-targets/app_pin_fallback/goto/")
            return gotoStep(*session, "PASSWORD_REQUIRED");
        if (call == "/public/authentication/password/check")
            return passwordCheck(*session);
        if (call == "/public/authentication/device-token/check/")
            return deviceTokenCheck(*session);
        if (call == "/public/authentication/terms-of-services/retrieve/")
            return termsRetrieval(*session);
        if (call == "/public/authentication/terms-of-services/accept-retrieved/")
            return termsAcceptance(*session);
        return iamError(404, "UNEXPECTED_CALL");
    }

private:
    // The pointer leads into `state_.sessions`, so handlers change the session in place. It
    // becomes invalid once the vector grows or shrinks, which is why `opened` and `logout` work
    // without it.
    IamSession* current() {
        const auto token = iamCookieValue(request_);
        if (!token)
            return nullptr;
        for (auto& session : state_.sessions)
            if (iamSameText(session.token, *token))
                return &session;
        return nullptr;
    }

    // Creates a session, makes it the newest and hands its token to the app as the cookie.
    // `session` is a local copy, so its token can still be read after the vector has changed. The
    // cookie has no lifetime, which makes it one for the running client session.
    DemoHTTPResponse opened(std::string application, std::string step, bool authenticated) {
        IamSession session{hexEncodedString(secureRandomBytes(32)),
                           std::move(application),
                           step,
                           authenticated,
                           std::nullopt,
                           std::nullopt};
        state_.sessions.push_back(session);
        // A loop and not a single removal, so that a loaded state with more sessions than the
        // limit is cut down too.
        while (state_.sessions.size() > iamMaxSessions)
            state_.sessions.erase(state_.sessions.begin());
        changed = true;
        return iamJSON(200, iamStepBody(step),
                       {{"Set-Cookie", std::string(iamCookie) + "=" + session.token +
                                           "; Path=/; Secure; HttpOnly; SameSite=Strict"}});
    }

    DemoHTTPResponse openActivation() {
        // Any login token of the identity provider opens the activation: this demo does not ask
        // the provider about it.
        const auto token = request_.header("X-Login-Token");
        if (!token || token->empty())
            return iamError(400, "AUTHENTICATION_FAILED");
        // A new activation starts the device anew: a locked PIN is unlocked by it.
        state_.wrongPins = 0;
        // An activation starts at "CONTINUE_REQUIRED", past the version check, and counts as
        // authenticated at once, which `appPinAccess`, `setAppPin` and `registerDeviceToken` ask
        // for.
        return opened("activation", "CONTINUE_REQUIRED", true);
    }

    DemoHTTPResponse openLogin() { return opened("login", "APP_VERSION_DATA_REQUIRED", false); }

    DemoHTTPResponse appVersionCheck(IamSession& session) {
        if (session.step != "APP_VERSION_DATA_REQUIRED")
            return iamError(400, "UNEXPECTED_CALL");
        // The demonstration always knows a newer version; updating is optional.
        session.step = "CONTINUE_REQUIRED";
        changed = true;
        return iamJSON(
            200,
            JSONValue::object(
                {{"data",
                  JSONValue::object(
                      {{"id", JSONValue::string("app-version")},
                       {"type", JSONValue::string("app-version")},
                       {"attributes",
                        JSONValue::object({{"optionalUpdate", JSONValue::boolean(true)},
                                           {"nextAuthStep", JSONValue::string("CONTINUE_REQUIRED")}})}})}}));
    }

    DemoHTTPResponse appVersionContinue(IamSession& session) {
        if (session.step != "CONTINUE_REQUIRED")
            return iamError(400, "UNEXPECTED_CALL");
        // A login goes on to choose its factor; an activation has no further step to wait for, and
        // its later calls go by `authenticated` instead.
        session.step = session.application == "login" ? "SELECTION_REQUIRED" : "";
        changed = true;
        return iamJSON(200, iamStepBody(session.step));
    }

    DemoHTTPResponse appPinAccess(IamSession& session) {
        if (session.application != "activation" || !session.authenticated)
            return iamError(403, "UNEXPECTED_CALL");
        // Changes nothing and just reports whether a PIN exists: without one the app is told to
        // set it with `setAppPin`.
        return iamJSON(200, iamStepBody(state_.pinHash ? "SELECTION_REQUIRED" : "NEW_PASSWORD_REQUIRED"));
    }

    DemoHTTPResponse setAppPin(IamSession& session) {
        if (session.application != "activation" || !session.authenticated)
            return iamError(403, "UNEXPECTED_CALL");
        IamNewPasswordBody body;
        try {
            body = JSONDecoder().decode<IamNewPasswordBody>(request_.body);
        } catch (const std::exception&) {
            return iamError(400, "INVALID_REQUEST_FORMAT");
        }
        // Tested before anything is written, so a refused PIN leaves the earlier one in force.
        if (!iamPinFollowsPolicy(body.newPassword))
            return iamError(400, "PASSWORD_POLICY_VIOLATED");
        // A new salt for each PIN, so setting the same PIN again gives another hash. Salt and hash
        // have to be replaced together.
        const auto salt = hexEncodedString(secureRandomBytes(16));
        state_.pinSalt = salt;
        state_.pinHash = iamPinHash(salt, body.newPassword);
        state_.wrongPins = 0;
        changed = true;
        return iamJSON(200, iamStepBody(""));
    }

    // Stores the P-256 public key of a device under a new id, after checking that it is a usable
    // key. Registering the same key twice gives two tokens with different ids.
    DemoHTTPResponse registerDeviceToken(IamSession& session) {
        if (!session.authenticated)
            return iamError(401, "AUTHENTICATION_FAILED");
        JSONValue body;
        try {
            body = JSONDecoder().decode<JSONValue>(request_.body);
        } catch (const std::exception&) {
            return iamError(400, "INVALID_REQUEST_FORMAT");
        }
        // Gives none both for a missing member and for one that is no text, so the comparisons
        // below refuse either without a test of their own.
        auto text = [](const JSONValue* value) -> std::optional<std::string> {
            return value && value->stringValue() ? std::optional<std::string>(*value->stringValue())
                                                 : std::nullopt;
        };
        // Each lookup depends on the one before, and a missing level leaves the rest null. These
        // pointers lead into `body`, which must stay unchanged while they are used.
        const JSONValue* data = body["data"];
        const JSONValue* attributes = data ? (*data)["attributes"] : nullptr;
        const JSONValue* jwk = attributes ? (*attributes)["publicJwk"] : nullptr;
        // Past this test `jwk` is not null, and so `attributes` is not null either; the reading of
        // label and serial below relies on that.
        if (!data || text((*data)["type"]) != std::optional<std::string>("my.token.device-token.add") ||
            !jwk || text((*jwk)["crv"]) != std::optional<std::string>("P-256") ||
            text((*jwk)["kty"]) != std::optional<std::string>("EC"))
            return iamError(400, "VALIDATION_FAILED");
        const auto x = text((*jwk)["x"]);
        const auto y = text((*jwk)["y"]);
        const auto xBytes = x ? iamCoordinate(*x) : std::nullopt;
        const auto yBytes = y ? iamCoordinate(*y) : std::nullopt;
        // The key is built once here just to test it and is then dropped; a point off the curve is
        // refused now and not at the first login.
        if (!xBytes || !yBytes || !iamPublicKey(*xBytes, *yBytes))
            return iamError(400, "VALIDATION_FAILED");
        IamDeviceToken token{hexEncodedString(secureRandomBytes(12)),
                             *x,
                             *y,
                             text((*attributes)["label"]),
                             text((*attributes)["serial"]),
                             "2036-12-31T23:59:59Z"};
        state_.deviceTokens.push_back(token);
        changed = true;
        JSONValue::Object answered{{"validTo", JSONValue::string(token.validTo)}};
        // Label and serial are left out of the answer when the app sent none, and not sent as
        // null.
        if (token.label)
            answered.push_back({"label", JSONValue::string(*token.label)});
        if (token.serial)
            answered.push_back({"serial", JSONValue::string(*token.serial)});
        return iamJSON(
            200,
            JSONValue::object({{"data", JSONValue::object({{"id", JSONValue::string(token.id)},
                                                           {"type", JSONValue::string("device-token")},
                                                           {"attributes", JSONValue::object(answered)}})}}));
    }

    // Deletes by id, with or without a final slash: "ab12/" and "ab12" mean the same token. An
    // unknown id gets 200 as well, so repeating the call does no harm.
    DemoHTTPResponse deleteDeviceToken(std::string_view rest) {
        IamSession* session = current();
        if (!session || !session->authenticated)
            return iamError(401, "AUTHENTICATION_FAILED");
        std::string id(rest);
        if (id.ends_with('/'))
            id.pop_back();
        std::erase_if(state_.deviceTokens, [&](const IamDeviceToken& token) { return token.id == id; });
        changed = true;
        return iamJSON(200, iamStepBody(""));
    }

    // Chooses the factor of a login. It is allowed from "SELECTION_REQUIRED" and also from a
    // factor already chosen, so the app can fall back from the device token to the PIN; the
    // version steps before it cannot be skipped.
    DemoHTTPResponse gotoStep(IamSession& session, const std::string& step) {
        if (session.application != "login" || session.authenticated || session.step.empty() ||
            session.step == "APP_VERSION_DATA_REQUIRED" || session.step == "CONTINUE_REQUIRED")
            return iamError(400, "UNEXPECTED_CALL");
        session.step = step;
        // A challenge issued before the change can no longer be answered; coming back to the
        // device token needs a new one. The token id may stay, since `deviceTokenCheck` asks for
        // both.
        session.challenge.reset();
        changed = true;
        return iamJSON(200, iamStepBody(step));
    }

    /// After a factor: the terms until they are accepted, else done.
    DemoHTTPResponse loggedIn(IamSession& session) {
        // Set before the terms are accepted, because both terms calls demand an authenticated
        // session.
        session.authenticated = true;
        session.step = state_.termsAccepted ? "" : "TERMS_OF_SERVICES_RETRIEVAL_REQUIRED";
        changed = true;
        return iamJSON(200, iamStepBody(session.step));
    }

    DemoHTTPResponse passwordCheck(IamSession& session) {
        if (session.step != "PASSWORD_REQUIRED")
            return iamError(400, "UNEXPECTED_CALL");
        IamPasswordBody body;
        try {
            body = JSONDecoder().decode<IamPasswordBody>(request_.body);
        } catch (const std::exception&) {
            return iamError(400, "INVALID_REQUEST_FORMAT");
        }
        // Before the PIN is compared, so a locked user learns nothing about whether it was right.
        // A body that does not decode has returned already and does not count as a try.
        if (state_.wrongPins >= iamMaxWrongPins)
            return iamError(403, "USER_LOCKED");
        const auto contract = iamContractIdentification(options_);
        // The order protects the two optionals: they are read in the last term, after both are
        // known to be set. An unknown contract makes each try wrong.
        const bool right = !contract.empty() && body.username == contract && state_.pinHash &&
                           state_.pinSalt &&
                           iamSameText(*state_.pinHash, iamPinHash(*state_.pinSalt, body.password));
        if (!right) {
            ++state_.wrongPins;
            changed = true;
            // The count is already raised here: with 4 wrong tries before, this one makes 5 and is
            // answered USER_LOCKED with 400; the next one gets 403 above.
            return iamError(400,
                            state_.wrongPins >= iamMaxWrongPins ? "USER_LOCKED" : "USERNAME_PASSWORD_WRONG");
        }
        state_.wrongPins = 0;
        return loggedIn(session);
    }

    // Issues a new challenge for one device token and keeps it in the session, replacing an
    // earlier one that was not answered.
    DemoHTTPResponse challenge(std::string_view id) {
        IamSession* session = current();
        if (!session || session->step != "DEVICE_TOKEN_RESPONSE_REQUIRED")
            return iamError(403, "UNEXPECTED_CALL");
        const auto token = std::find_if(state_.deviceTokens.begin(), state_.deviceTokens.end(),
                                        [&](const IamDeviceToken& t) { return t.id == id; });
        if (token == state_.deviceTokens.end())
            return iamError(404, "DEVICE_TOKEN_VERIFICATION_FAILED");
        // Standard base64 with its "+" and "/": the token must carry it exactly.
        session->challenge =
            base64Encoded(secureRandomBytes(24)) + "/" + std::to_string(state_.deviceTokens.size());
        // Ties the challenge to this token: the answer is checked with its key and not with that
        // of another registered device.
        session->challengeTokenId = token->id;
        changed = true;
        JSONValue::Object attributes{{"validTo", JSONValue::string(token->validTo)},
                                     {"challenge", JSONValue::string(*session->challenge)}};
        return iamJSON(200,
                       JSONValue::object(
                           {{"data", JSONValue::object({{"id", JSONValue::string(token->id)},
                                                        {"type", JSONValue::string("device-token")},
                                                        {"attributes", JSONValue::object(attributes)}})}}));
    }

    DemoHTTPResponse deviceTokenCheck(IamSession& session) {
        if (session.step != "DEVICE_TOKEN_RESPONSE_REQUIRED" || !session.challenge ||
            !session.challengeTokenId)
            return iamError(400, "UNEXPECTED_CALL");
        // A challenge is answered once, right or wrong.
        const auto issued = *session.challenge;
        const auto tokenId = *session.challengeTokenId;
        session.challenge.reset();
        session.challengeTokenId.reset();
        changed = true;
        IamJwtBody body;
        try {
            body = JSONDecoder().decode<IamJwtBody>(request_.body);
        } catch (const std::exception&) {
            return iamError(400, "INVALID_REQUEST_FORMAT");
        }
        const auto token = std::find_if(state_.deviceTokens.begin(), state_.deviceTokens.end(),
                                        [&](const IamDeviceToken& t) { return t.id == tokenId; });
        // A token deleted since the challenge was issued is no longer found and ends in the same
        // 403 as a wrong signature.
        const auto signedChallenge = token == state_.deviceTokens.end()
                                         ? std::nullopt
                                         : demoIamVerifiedChallenge(body.jwt, token->x, token->y);
        // The signature shows who signed; this comparison shows that it was for the challenge just
        // issued and not for an earlier one.
        if (!signedChallenge || !iamSameText(*signedChallenge, issued))
            return iamError(403, "DEVICE_TOKEN_VERIFICATION_FAILED");
        return loggedIn(session);
    }

    std::string termsAddress() const {
        // Built from the host the app called, so that the link leads back to this server;
        // "localhost" stands in when the request names none.
        const auto host = request_.host.empty() ? std::string("localhost") : request_.host;
        return "https://" + host + std::string(iamTermsPage);
    }

    DemoHTTPResponse termsRetrieval(IamSession& session) {
        if (!session.authenticated || session.step != "TERMS_OF_SERVICES_RETRIEVAL_REQUIRED")
            return iamError(400, "UNEXPECTED_CALL");
        // The terms count as retrieved now, and acceptance is possible from this step alone. A
        // second retrieval in the same session is refused.
        session.step = "TERMS_OF_SERVICES_ACCEPT_REQUIRED";
        changed = true;
        return iamJSON(
            200,
            JSONValue::object(
                {{"meta", JSONValue::object({{"nextAuthStep", JSONValue::string(session.step)},
                                             {"type", JSONValue::string("flow")}})},
                 {"data",
                  JSONValue::array({JSONValue::object(
                      {{"id", JSONValue::string("general-terms-2026")},
                       {"type", JSONValue::string("terms-of-services")},
                       {"attributes",
                        JSONValue::object({{"disclaimerText", JSONValue::string(termsAddress())}})}})})}}));
    }

    DemoHTTPResponse termsAcceptance(IamSession& session) {
        if (!session.authenticated || session.step != "TERMS_OF_SERVICES_ACCEPT_REQUIRED")
            return iamError(403, "UNEXPECTED_CALL");
        // Kept in the state and not in the session, so later logins end right after the factor.
        state_.termsAccepted = true;
        session.step = "";
        changed = true;
        return iamJSON(200, iamStepBody(""));
    }

    // Ends the session but leaves PIN, terms and device tokens. Without a cookie the answer is the
    // same 204 and nothing is saved.
    DemoHTTPResponse logout() {
        const auto token = iamCookieValue(request_);
        if (token) {
            std::erase_if(state_.sessions, [&](const IamSession& s) { return iamSameText(s.token, *token); });
            changed = true;
        }
        // An empty value with Max-Age=0 makes the client drop the cookie; name and path have to be
        // those used in `opened`, or it would keep the old one.
        return DemoHTTPResponse{
            204,
            "",
            {{"Set-Cookie",
              std::string(iamCookie) + "=; Path=/; Secure; HttpOnly; SameSite=Strict; Max-Age=0"}}};
    }

    // References to objects of the caller, which must outlive the exchange; `state_` is changed in
    // place.
    const DemoBackendOptions& options_;
    const DemoHTTPRequest& request_;
    IamState& state_;
};

DemoHTTPResponse iamTermsPageAnswer() {
    return DemoHTTPResponse{
        200,
        "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width\"><title>General terms</title></head><body>"
        "<h1>General terms of the demonstration bank</h1>"
        "<p>These terms govern the use of the app with this demonstration back-end. "
        "No real account, payment or contract is involved.</p></body></html>",
        {{"Content-Type", "text/html; charset=utf-8"}}};
}

} // namespace

// Checks a compact JWS, three parts with exactly two dots. In "aa.bb.cc" the dots are at 2 and 5,
// so the parts are "aa", "bb" and "cc" and the signed text is "aa.bb".
bool demoIamES256Verifies(std::string_view jws, const std::string& x, const std::string& y) {
    const auto first = jws.find('.');
    const auto second = first == std::string_view::npos ? first : jws.find('.', first + 1);
    if (second == std::string_view::npos || jws.find('.', second + 1) != std::string_view::npos)
        return false;
    const auto header = iamBase64URLDecoded(jws.substr(0, first));
    const auto payload = iamBase64URLDecoded(jws.substr(first + 1, second - first - 1));
    const auto signature = iamBase64URLDecoded(jws.substr(second + 1));
    const auto xBytes = iamCoordinate(x);
    const auto yBytes = iamCoordinate(y);
    if (!header || !payload || !signature || !xBytes || !yBytes)
        return false;
    try {
        // The algorithm is fixed, not chosen by the token: a header naming anything but ES256 is
        // refused before the signature is looked at.
        const auto headerJSON = JSONDecoder().decode<JSONValue>(std::string(header->begin(), header->end()));
        const auto* alg = headerJSON["alg"];
        if (!alg || !alg->stringValue() || *alg->stringValue() != "ES256")
            return false;
    } catch (const std::exception&) {
        return false;
    }
    const auto key = iamPublicKey(*xBytes, *yBytes);
    // The signature covers the encoded header and payload with the dot between them, as received,
    // and not the decoded bytes.
    return key && iamVerifies(key.get(), jws.substr(0, second), *signature);
}

// Gives the "challenge" claim of a token whose signature holds, else none. Whether it is the
// expected challenge is left to the caller.
std::optional<std::string> demoIamVerifiedChallenge(std::string_view jwt, const std::string& x,
                                                    const std::string& y) {
    if (!demoIamES256Verifies(jwt, x, y))
        return std::nullopt;
    // The successful check above has shown that both dots exist and that the payload decodes, so
    // positions and `payload` are used without another test. Keep that order when changing this.
    const auto first = jwt.find('.');
    const auto second = jwt.find('.', first + 1);
    const auto payload = iamBase64URLDecoded(jwt.substr(first + 1, second - first - 1));
    try {
        const auto claims = JSONDecoder().decode<JSONValue>(std::string(payload->begin(), payload->end()));
        const auto* challenge = claims["challenge"];
        if (!challenge || !challenge->stringValue())
            return std::nullopt;
        return *challenge->stringValue();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<DemoHTTPResponse> answerZezizodIamCall(const DemoBackendOptions& options,
                                                     const DemoHTTPRequest& request, std::string_view path) {
    // The terms page lies outside the IAM's prefix and needs neither session nor state, so it is
    // answered first, for any method.
    if (path == iamTermsPage)
        return iamTermsPageAnswer();
    // The prefix must end the path or be followed by '/', so a longer name that merely begins with
    // it is not taken for an IAM call. None tells the caller that the path is not for the IAM.
    if (!path.starts_with(demoIamPrefix) ||
        (path.size() > demoIamPrefix.size() && path[demoIamPrefix.size()] != '/'))
        return std::nullopt;
    // The state is read anew for each call, and nothing is kept in memory between calls. If
    // reading or saving throws, the exception goes to the caller and no answer is given.
    IamState state = loadIamState(options.dataFolder);
    IamExchange exchange(options, request, state);
    auto response = exchange.answer(path.substr(demoIamPrefix.size()));
    if (exchange.changed)
        saveIamState(options.dataFolder, state);
    return response;
}

} // namespace hvk
