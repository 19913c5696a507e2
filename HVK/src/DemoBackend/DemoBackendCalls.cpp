#include "DemoBackend/DemoBackendCalls.h"
#include "DemoBackend/DemoBackendContracts.h"

#include "DemoBackend/DemoBackendDevices.h"
#include "DemoBackend/DemoBackendEBanking.h"
#include "DemoBackend/DemoBackendZezizodIam.h"

#include "DemoBackend/DemoMigrationPage.h"
#include "DemoBackend/DemoProblems.h"
#include "DemoBackend/DemoQRPicture.h"
#include "DemoBackend/DemoRequestSignature.h"
#include "foundation/Base64.h"
#include "foundation/UUID.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"
#include "security/Bytes.h"
#include "security/CryptoError.h"
#include "security/Digest.h"
#include "security/Keys.h"
#include "security/Random.h"
#include "strongauth/StrongAuthError.h"
#include "strongauth/StrongAuthService.h"

#include <algorithm>
#include <cctype>
#include <variant>

namespace hvk {

namespace {

using Member = JSONValue::Member;

const std::string signatureHeader = "x-req-signature";
const std::string sessionCookie = "hvk_demo_session";

/// The value of cookie `name` in a Cookie header ("a=1; b=2").
std::optional<std::string> cookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        const auto end = std::min(header.find(';'), header.size());
        std::string_view pair = header.substr(0, end);
        header.remove_prefix(std::min(end + 1, header.size()));
        while (!pair.empty() && pair.front() == ' ')
            pair.remove_prefix(1);
        const auto equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == name)
            return std::string(pair.substr(equals + 1));
    }
    return std::nullopt;
}

/// Equal texts, in a time that does not tell how much of them agreed.
bool sameSecret(std::string_view a, std::string_view b) {
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
    return difference == 0;
}

JSONValue text(std::string value) { return JSONValue::string(std::move(value)); }
JSONValue integer(std::int64_t value) { return JSONValue::number(std::to_string(value)); }
std::string encode(const JSONValue& value) { return JSONEncoder().encode(value); }

DemoHTTPResponse json(const JSONValue& value, int status = 200) {
    return DemoHTTPResponse{status, encode(value), {{"Content-Type", "application/json"}}};
}

DemoHTTPResponse empty() { return DemoHTTPResponse{200, "", {{"Content-Type", "application/json"}}}; }

DemoHTTPResponse problem(std::string_view name, std::string_view title) {
    const auto* found = demoProblem(problemTypeURN(name));
    // Every name used here is one of the table's.
    return DemoHTTPResponse{found ? found->status : 500, found ? problemBody(*found, title) : R"({"status":500})",
                            {{"Content-Type", "application/problem+json"}}};
}

DemoHTTPResponse html(int status, std::string body) {
    return DemoHTTPResponse{status, std::move(body), {{"Content-Type", "text/html; charset=utf-8"}}};
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

/// A request body's string field: none when the body is no object or the field is missing or no
/// string (the app always sends every field).
struct Body {
    std::optional<JSONValue> value;
    explicit Body(const std::string& text) {
        try {
            value = JSONDecoder().decode<JSONValue>(text);
        } catch (const std::exception&) {
        }
    }
    std::string field(const char* key) const {
        if (!value)
            return {};
        const auto* member = (*value)[key];
        const auto* string = member ? member->stringValue() : nullptr;
        return string ? *string : std::string();
    }
};

bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

bool hasWhitespace(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

bool isRSAPublicKey(const std::string& base64) {
    auto spki = base64Decoded(base64);
    if (!spki)
        return false;
    try {
        return PublicKey::fromSubjectPublicKeyInfo(*spki).keyType() == KeyType::rsa;
    } catch (const CryptoError&) {
        return false;
    }
}

std::string sixDigits() {
    std::string digits;
    while (digits.size() < 6)
        for (auto byte : secureRandomBytes(6))
            if (byte < 250 && digits.size() < 6) // 250 = 25 * 10: no digit is more likely
                digits += char('0' + byte % 10);
    return digits;
}

std::string newAttemptId() { return UUID::random().uuidString(); }

// With the attempt's id, so that one code's hash differs between attempts.
std::string smsCodeHash(std::string_view attemptId, std::string_view code) {
    std::string salted(attemptId);
    salted += ':';
    salted += code;
    return SHA256::hash(salted).hex(HexCase::upper);
}

template <class Attempt> Attempt* findAttempt(std::vector<Attempt>& attempts, std::string_view id) {
    if (id.empty())
        return nullptr;
    auto it = std::find_if(attempts.begin(), attempts.end(),
                           [&](const Attempt& attempt) { return equalsIgnoringCase(attempt.id, id); });
    return it == attempts.end() ? nullptr : &*it;
}

struct Route {
    std::string_view method;
    std::string_view path;
    DemoCall call;
};

constexpr Route routes[] = {
    {"POST", "/fut/enrollment/attempts", DemoCall::createEnrollmentAttempt},
    {"POST", "/fut/enrollment/attempts/confirmation-code", DemoCall::sendEnrollmentConfirmationCode},
    {"PUT", "/fut/enrollment/attempts/confirmation-code", DemoCall::submitEnrollmentConfirmationCode},
    {"PUT", "/fut/enrollment/attempts/complete", DemoCall::completeEnrollmentAttempt},
    {"POST", "/fut/authentication/attempts", DemoCall::createAuthenticationAttempt},
    {"PUT", "/fut/authentication/attempts/complete", DemoCall::completeAuthenticationAttempt},
    {"POST", "/fut/authentication/logout", DemoCall::authenticationLogout},
    {"POST", "/fut/migration/attempts", DemoCall::createMigrationAttempt},
    {"PUT", "/fut/migration/attempts/complete", DemoCall::completeMigrationAttempt},
    {"GET", "/fut/mapp/versions/check", DemoCall::checkAppVersion},
    {"GET", "/fut/activations", DemoCall::getActivations},
    {"POST", "/fut/activations", DemoCall::createActivation},
    {"GET", "/status/v1/messages", DemoCall::statusMessages},
};

constexpr std::string_view activationsPrefix = "/fut/activations/";

std::optional<DemoCall> callOf(std::string_view method, std::string_view path) {
    for (const auto& route : routes)
        if (route.method == method && route.path == path)
            return route.call;
    if (method == "DELETE" && path.starts_with(activationsPrefix) && path.size() > activationsPrefix.size() &&
        path.substr(activationsPrefix.size()).find('/') == std::string_view::npos)
        return DemoCall::deleteActivation;
    return std::nullopt;
}

class Exchange {
public:
    Exchange(DemoBackendCalls& calls, const DemoHTTPRequest& request, std::string path)
        : calls_(calls)
        , options_(calls.options)
        , state_(calls.state)
        , request_(request)
        , path_(std::move(path))
        , body_(request.body) {}

    DemoHTTPResponse answer(DemoCall call) {
        if (auto armed = armedProblem(call))
            return *armed;
        switch (call) {
        case DemoCall::createEnrollmentAttempt: return createEnrollmentAttempt();
        case DemoCall::sendEnrollmentConfirmationCode: return sendConfirmationCode();
        case DemoCall::submitEnrollmentConfirmationCode: return submitConfirmationCode();
        case DemoCall::completeEnrollmentAttempt: return completeEnrollmentAttempt();
        case DemoCall::createAuthenticationAttempt: return createAuthenticationAttempt();
        case DemoCall::completeAuthenticationAttempt: return completeAuthenticationAttempt();
        case DemoCall::authenticationLogout: return logout();
        case DemoCall::createMigrationAttempt: return createMigrationAttempt();
        case DemoCall::completeMigrationAttempt: return completeMigrationAttempt();
        case DemoCall::checkAppVersion:
            return json(JSONValue::object({{"updateAvailable", JSONValue::boolean(false)},
                                           {"updateRecommended", JSONValue::boolean(false)}}));
        case DemoCall::getActivations: return activations();
        case DemoCall::createActivation: return createActivation();
        case DemoCall::deleteActivation: return deleteActivation();
        case DemoCall::statusMessages: return json(JSONValue::array({}));
        }
        return problem("unexpectedProblem", "unknown call");
    }

private:
    double now() const { return options_.clock->now().timeIntervalSince1970(); }

    std::optional<DemoHTTPResponse> armedProblem(DemoCall call) {
        auto& armed = state_.armedProblems;
        for (auto it = armed.begin(); it != armed.end(); ++it) {
            const auto* found = demoProblem(problemTypeURN(*it));
            if (found && problemMatches(*found, call)) {
                auto name = *it;
                armed.erase(it);
                calls_.changed = true;
                return problem(name, "answered as the device panel asked");
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> signatureBase() const {
        return demoSignatureBase(request_.method, request_.host, request_.target, request_.body);
    }

    bool signedBy(const std::string& publicKey) const {
        auto signature = request_.header(signatureHeader);
        auto base = signatureBase();
        return signature && base && demoSignatureIsValid(*base, *signature, publicKey);
    }

    /// The registered device whose key signed the request.
    DemoDevice* signingDevice(std::optional<std::string_view> deviceId = std::nullopt) {
        for (auto& device : state_.devices)
            if ((!deviceId || device.deviceId == *deviceId) && signedBy(device.publicKey))
                return &device;
        return nullptr;
    }

    bool keyInUse(const std::string& publicKey) const {
        auto same = [&](const auto& item) { return item.publicKey == publicKey; };
        return std::any_of(state_.devices.begin(), state_.devices.end(), same) ||
               std::any_of(state_.enrollments.begin(), state_.enrollments.end(), same) ||
               std::any_of(state_.migrations.begin(), state_.migrations.end(), same);
    }

    /// The checks of a new key: the name says where ("enrollment" or "migration").
    std::optional<DemoHTTPResponse> checkNewKey(const std::string& area, const std::string& publicKey) {
        const auto prefix = area + ".attempts.publicKey.";
        if (isBlank(publicKey))
            return problem(prefix + "blank", "the public key is missing");
        if (hasWhitespace(publicKey))
            return problem(prefix + "containsWhitespaces", "the public key contains white space");
        if (!isRSAPublicKey(publicKey))
            return problem(prefix + "notBase64", "the public key is no base64 RSA key");
        if (!signedBy(publicKey))
            return problem("invalidSignature", "the request is not signed with the new key");
        if (keyInUse(publicKey))
            return problem(prefix + "exists", "the public key is already registered");
        return std::nullopt;
    }

    bool serviceHolds(const std::string& userId, const std::string& deviceId) const {
        const auto accounts = options_.service->accounts();
        return std::any_of(accounts.begin(), accounts.end(), [&](const SDKAccount& account) {
            return account.userId == userId && account.deviceId == deviceId;
        });
    }

    void registerDevice(const std::string& userId, const std::string& deviceId, const std::string& publicKey) {
        std::erase_if(state_.devices,
                      [&](const DemoDevice& d) { return d.userId == userId && d.deviceId == deviceId; });
        // A contract's first device comes with further devices, which the device list shows.
        addDemoCompanionDevices(state_, userId, now());
        const auto number =
            std::count_if(state_.devices.begin(), state_.devices.end(),
                          [&](const DemoDevice& d) { return d.userId == userId && !d.publicKey.empty(); });
        state_.devices.push_back({userId, deviceId, publicKey, "Demo device " + std::to_string(number + 1), now()});
        calls_.changed = true;
    }

    // Enrolment.

    DemoHTTPResponse createEnrollmentAttempt() {
        const auto hash = body_.field("activationCodeHash");
        const auto publicKey = body_.field("publicKey");
        if (isBlank(hash))
            return problem("enrollment.attempts.activationCodeHash.blank", "the activation code's hash is missing");
        if (auto refused = checkNewKey("enrollment", publicKey))
            return *refused;
        auto code = std::find_if(state_.codes.begin(), state_.codes.end(), [&](const DemoActivationCode& c) {
            return std::find(c.hashes.begin(), c.hashes.end(), hash) != c.hashes.end();
        });
        if (code == state_.codes.end())
            return problem("enrollment.attempts.enrollment.notFound", "no such activation code");
        if (code->used)
            return problem("enrollment.attempts.enrollStatus.invalid", "the activation code was used");
        if (code->expiresAt <= now())
            return problem("enrollment.attempts.enrollment.expired", "the activation code has expired");
        DemoEnrollmentAttempt attempt;
        attempt.id = newAttemptId();
        attempt.userId = code->userId;
        attempt.publicKey = publicKey;
        attempt.codeHash = hash;
        attempt.expiresAt = now() + options_.attemptValidity;
        state_.enrollments.push_back(attempt);
        calls_.changed = true;
        return json(JSONValue::object({
            {"enrollmentAttemptUuid", text(attempt.id)},
            {"expiresInMilliseconds", integer(static_cast<std::int64_t>(options_.attemptValidity * 1000))},
        }));
    }

    /// The attempt the body names, signed with its key and still open; else the problem to answer.
    std::variant<DemoEnrollmentAttempt*, DemoHTTPResponse> openEnrollment() {
        auto* attempt = findAttempt(state_.enrollments, body_.field("enrollmentAttemptUuid"));
        if (!attempt || attempt->completed)
            return problem("enrollment.attempts.enrollmentAttempt.notFound", "no such enrolment attempt");
        if (!signedBy(attempt->publicKey))
            return problem("invalidSignature", "the request is not signed with the attempt's key");
        if (attempt->expiresAt <= now())
            return problem("enrollment.attempts.enrollmentAttempt.expired", "the enrolment attempt has expired");
        return attempt;
    }

    // A code confirmed or used up leaves neither its hash nor the panel's copy behind.
    void useUpConfirmationCode(DemoEnrollmentAttempt& attempt) {
        auto& shown = state_.lastConfirmationCode;
        if (shown && attempt.confirmationCodeHash == smsCodeHash(attempt.id, *shown))
            shown.reset();
        attempt.confirmationCodeHash.reset();
    }

    DemoHTTPResponse sendConfirmationCode() {
        auto open = openEnrollment();
        if (auto* refused = std::get_if<DemoHTTPResponse>(&open))
            return *refused;
        auto* attempt = std::get<DemoEnrollmentAttempt*>(open);
        if (attempt->codesSent >= options_.maxConfirmationCodesSent)
            return problem("enrollment.attempts.enrollment.confirmationCode.sentCountMax.exceeded",
                           "no more SMS codes for this attempt");
        const auto code = sixDigits();
        attempt->confirmationCodeHash = smsCodeHash(attempt->id, code);
        attempt->codeExpiresAt = now() + options_.confirmationCodeValidity;
        attempt->codesSent += 1;
        attempt->wrongCodes = 0;
        state_.lastConfirmationCode = code;
        calls_.changed = true;
        return json(JSONValue::object({
            {"confirmationCodeSendNextAttemptInMilliseconds", integer(options_.resendMilliseconds)},
            {"phoneNumberMasked", text("+41 ** *** ** 42")},
        }));
    }

    DemoHTTPResponse submitConfirmationCode() {
        auto open = openEnrollment();
        if (auto* refused = std::get_if<DemoHTTPResponse>(&open))
            return *refused;
        auto* attempt = std::get<DemoEnrollmentAttempt*>(open);
        if (attempt->confirmed)
            return problem("enrollment.attempts.confirmationCode.provided", "the SMS code was already confirmed");
        const auto typed = body_.field("confirmationCode");
        if (isBlank(typed))
            return problem("enrollment.attempts.confirmationCode.blank", "the SMS code is missing");
        if (!attempt->confirmationCodeHash)
            return problem("enrollment.attempts.confirmationCode.invalid", "no valid SMS code was sent");
        // Expired is not wrong: the app tells it apart from an incorrect code only by this answer.
        if (attempt->codeExpiresAt <= now())
            return problem("enrollment.attempts.enrollmentAttempt.expired", "the SMS code has expired");
        if (smsCodeHash(attempt->id, typed) != *attempt->confirmationCodeHash) {
            attempt->wrongCodes += 1;
            calls_.changed = true;
            if (attempt->wrongCodes >= options_.maxWrongConfirmationCodes) {
                // The code is used up: only a new one helps.
                useUpConfirmationCode(*attempt);
                return problem("enrollment.attempts.confirmationCode.tooManyAttempts", "too many wrong SMS codes");
            }
            return problem("enrollment.attempts.confirmationCode.invalid", "the SMS code is wrong");
        }
        attempt->confirmed = true;
        useUpConfirmationCode(*attempt);
        calls_.changed = true;
        return empty();
    }

    DemoHTTPResponse completeEnrollmentAttempt() {
        auto open = openEnrollment();
        if (auto* refused = std::get_if<DemoHTTPResponse>(&open))
            return *refused;
        auto* attempt = std::get<DemoEnrollmentAttempt*>(open);
        const auto userId = body_.field("userId");
        const auto deviceId = body_.field("deviceId");
        if (!attempt->confirmed)
            return problem("enrollment.attempts.confirmationCode.notProvided", "the SMS code was not confirmed");
        if (isBlank(userId))
            return problem("enrollment.attempts.userId.blank", "the user id is missing");
        if (isBlank(deviceId))
            return problem("enrollment.attempts.deviceId.blank", "the device id is missing");
        if (userId != attempt->userId)
            return problem("enrollment.attempts.userId.invalid", "the user id is not the activation code's");
        if (!serviceHolds(userId, deviceId))
            return problem("enrollment.attempts.deviceId.invalid", "the device is not enrolled at the service");
        attempt->completed = true;
        for (auto& code : state_.codes)
            if (std::find(code.hashes.begin(), code.hashes.end(), attempt->codeHash) != code.hashes.end())
                code.used = true;
        registerDevice(userId, deviceId, attempt->publicKey);
        return json(JSONValue::object({{"certificate", text("demo-device-certificate:" + deviceId)}}));
    }

    // Login.

    DemoHTTPResponse createAuthenticationAttempt() {
        const auto deviceId = body_.field("deviceId");
        const bool known = std::any_of(state_.devices.begin(), state_.devices.end(),
                                       [&](const DemoDevice& d) { return d.deviceId == deviceId; });
        if (isBlank(deviceId) || !known)
            return problem("authentication.failed", "the device is not activated");
        auto* device = signingDevice(deviceId);
        if (!device)
            return problem("invalidSignature", "the request is not signed with the device's key");
        StrongAuthSession session;
        try {
            session = options_.service->createSession(StrongAuthSessionKind::login, device->userId, std::nullopt,
                                                      options_.attemptValidity);
        } catch (const StrongAuthError&) {
            return problem("externalServiceProblem", "the strong-authentication service refused a session");
        }
        DemoAuthenticationAttempt attempt{newAttemptId(), deviceId, session.sessionId,
                                          now() + options_.attemptValidity, false, device->userId};
        state_.authentications.push_back(attempt);
        calls_.changed = true;
        const auto uri = "https://strongauth.offline.invalid/authentication?session_token=" +
                         queryEncoded(session.sessionToken) + "&user_id=" + queryEncoded(device->userId);
        return json(JSONValue::object({{"authenticationAttemptUuid", text(attempt.id)}, {"mobileAuthUri", text(uri)}}));
    }

    DemoHTTPResponse completeAuthenticationAttempt() {
        auto* attempt = findAttempt(state_.authentications, body_.field("authenticationAttemptUuid"));
        if (!attempt || attempt->completed)
            return problem("authentication.failed", "no such authentication attempt");
        bool signedByDevice = std::any_of(state_.devices.begin(), state_.devices.end(), [&](const DemoDevice& d) {
            return d.deviceId == attempt->deviceId && d.userId == attempt->userId && signedBy(d.publicKey);
        });
        if (!signedByDevice)
            return problem("invalidSignature", "the request is not signed with the device's key");
        if (attempt->expiresAt <= now())
            return problem("authentication.failed", "the authentication attempt has expired");
        if (body_.field("sessionIdHash") != demoCodeHash(attempt->sessionId))
            return problem("authentication.failed", "the session is not the attempt's");
        if (options_.service->sessionOutcome(attempt->sessionId) != StrongAuthOutcome::approved)
            return problem("authentication.failed", "the session was not approved");
        attempt->completed = true;
        calls_.changed = true;
        DemoSession session{hexEncodedString(secureRandomBytes(32)), attempt->userId, attempt->deviceId,
                            now() + options_.sessionValidity};
        state_.sessions.push_back(session);
        auto answer = empty();
        answer.headers.emplace_back("Set-Cookie", sessionCookie + "=" + session.token +
                                                      "; Path=/; Secure; HttpOnly; SameSite=Strict; Max-Age=" +
                                                      std::to_string(static_cast<long long>(options_.sessionValidity)));
        return answer;
    }

    DemoHTTPResponse logout() {
        auto* device = signingDevice();
        if (!device)
            return problem("invalidSignature", "the request is not signed by an activated device");
        const auto deviceId = device->deviceId;
        std::erase_if(state_.sessions, [&](const DemoSession& s) { return s.deviceId == deviceId; });
        auto answer = empty();
        answer.headers.emplace_back("Set-Cookie", sessionCookie + "=; Path=/; Secure; HttpOnly; SameSite=Strict; Max-Age=0");
        return answer;
    }

    /// The live session the request's cookie names.
    const DemoSession* cookieSession() const {
        const auto header = request_.header("cookie");
        const auto token = header ? cookieValue(*header, sessionCookie) : std::nullopt;
        if (!token || token->empty())
            return nullptr;
        for (const auto& session : state_.sessions)
            if (session.expiresAt > now() && sameSecret(session.token, *token))
                return &session;
        return nullptr;
    }

    // Migration.

    DemoHTTPResponse createMigrationAttempt() {
        const auto userId = body_.field("userId");
        const auto publicKey = body_.field("publicKey");
        if (isBlank(userId))
            return problem("migration.attempts.userId.blank", "the user id is missing");
        if (auto refused = checkNewKey("migration", publicKey))
            return *refused;
        DemoMigrationAttempt attempt{newAttemptId(), userId, publicKey, now() + options_.attemptValidity, false};
        state_.migrations.push_back(attempt);
        calls_.changed = true;
        return json(JSONValue::object({{"migrationAttemptUuid", text(attempt.id)}}));
    }

    DemoHTTPResponse completeMigrationAttempt() {
        auto* attempt = findAttempt(state_.migrations, body_.field("migrationAttemptUuid"));
        if (!attempt || attempt->completed)
            return problem("migration.attempts.migrationAttempt.notFound", "no such migration attempt");
        if (!signedBy(attempt->publicKey))
            return problem("invalidSignature", "the request is not signed with the attempt's key");
        if (attempt->expiresAt <= now())
            return problem("migration.attempts.migrationAttempt.expired", "the migration attempt has expired");
        const auto userId = body_.field("userId");
        const auto deviceId = body_.field("deviceId");
        if (isBlank(deviceId))
            return problem("migration.attempts.deviceId.blank", "the device id is missing");
        if (userId != attempt->userId)
            return problem("migration.attempts.userId.invalid", "the user id is not the attempt's");
        if (!serviceHolds(userId, deviceId))
            return problem("migration.attempts.deviceId.migratedFromNotFound",
                           "the service holds no migrated account for this device");
        attempt->completed = true;
        registerDevice(userId, deviceId, attempt->publicKey);
        return empty();
    }

    // Device activations.

    DemoHTTPResponse activations() {
        auto* device = signingDevice();
        if (!device)
            return problem("invalidSignature", "the request is not signed by an activated device");
        const auto language = request_.header("Accept-Language");
        const bool german = language && (language->starts_with("de") || language->starts_with("DE"));
        return json(demoActivationList(state_, device->userId, german));
    }

    DemoHTTPResponse createActivation() {
        auto* device = signingDevice();
        if (!device)
            return problem("invalidSignature", "the request is not signed by an activated device");
        const auto userId = device->userId;
        std::string username = "Demo user";
        for (const auto& code : state_.codes)
            if (code.userId == userId)
                username = code.username;
        DemoIssuedCode issued;
        try {
            issued = issueDemoCode(options_, state_, userId, username);
        } catch (const StrongAuthError&) {
            return problem("externalServiceProblem", "the strong-authentication service refused an enrolment");
        }
        calls_.changed = true;
        calls_.issued = issued;
        return json(demoActivationChallenge(issued.activationCode, options_.activationCodeValidity));
    }

    DemoHTTPResponse deleteActivation() {
        const auto id = path_.substr(activationsPrefix.size());
        // Every activation is a second factor: only a device of the same contract removes one,
        // by its signature; a session alone removes none.
        auto* device = request_.header(signatureHeader) ? signingDevice() : nullptr;
        if (!device)
            return problem("invalidSignature", "the deletion is not signed by an activated device");
        const auto userId = device->userId;
        if (removeDemoActivation(state_, userId, id)) {
            calls_.changed = true;
            dropDemoContractAccount(*options_.service, userId, std::string(id));
        }
        return empty();
    }

    DemoBackendCalls& calls_;
    const DemoBackendOptions& options_;
    DemoBackendState& state_;
    const DemoHTTPRequest& request_;
    std::string path_;
    Body body_;
};

} // namespace

std::string demoCodeHash(std::string_view code) {
    return SHA256::hash(code).hex(HexCase::upper);
}

std::string groupedShortCode(const std::string& digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

std::string newDemoUserId() {
    auto id = UUID::random().uuidString();
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "demo-" + id.substr(0, 8);
}

DemoIssuedCode issueDemoCode(const DemoBackendOptions& options, DemoBackendState& state, const std::string& userId,
                             const std::string& username) {
    auto enrolment = options.service->createEnrolment(userId, username, options.activationCodeValidity);
    DemoIssuedCode issued{enrolment.userId, enrolment.username, enrolment.shortCode, enrolment.activationCode,
                          enrolment.expiresAt.timeIntervalSince1970()};
    // What the app hashes: the code entry sends the 16 digits in four groups, a QR code its whole text.
    state.codes.push_back({issued.userId, issued.username,
                           {demoCodeHash(groupedShortCode(issued.shortCode)), demoCodeHash(issued.shortCode),
                            demoCodeHash(issued.activationCode)},
                           issued.expiresAt, false});
    return issued;
}

DemoHTTPResponse DemoBackendCalls::answer(const DemoHTTPRequest& request) {
    auto response = answerCall(request);
    // After the call, so that what is written never holds more than the bounds.
    if (pruneDemoBackendState(state, options.clock->now().timeIntervalSince1970(), options.pruneGrace,
                              options.maxEntriesEach))
        changed = true;
    return response;
}

DemoHTTPResponse DemoBackendCalls::answerCall(const DemoHTTPRequest& request) {
    auto path = decodedTargetPath(request.target);
    if (!path)
        return DemoHTTPResponse{400, R"({"status":400,"title":"bad path"})", {{"Content-Type", "application/json"}}};
    if (*path == "/migration/login")
        return migrationLogin(request);
    if (auto eBanking = answerEBankingCall(*this, request, *path))
        return *eBanking;
    // The two-app program's IAM calls.
    if (auto iam = answerZezizodIamCall(options, request, *path))
        return *iam;
    auto call = callOf(request.method, *path);
    if (!call)
        return DemoHTTPResponse{404, R"({"status":404,"title":"no such call"})", {{"Content-Type", "application/json"}}};
    return Exchange(*this, request, *path).answer(*call);
}

DemoHTTPResponse DemoBackendCalls::migrationLogin(const DemoHTTPRequest& request) {
    const auto question = request.target.find('?');
    const std::string_view query =
        question == std::string::npos ? std::string_view() : std::string_view(request.target).substr(question + 1);
    if (request.method == "GET") {
        auto key = formValue(query, "fmctxt");
        if (!key || !isRSAPublicKey(*key))
            return html(400, migrationErrorPage("The app sent no usable key, so no code can be sent to it."));
        return html(200, migrationLoginPage(*key, formValue(query, "LANGUAGE").value_or("en"), false));
    }
    if (request.method != "POST")
        return html(405, migrationErrorPage("This page takes GET and POST only."));
    if (!options.callbackScheme)
        return html(500, migrationErrorPage("The app has no URL scheme to send the code to."));
    const auto callback = *options.callbackScheme + "://migration";
    auto redirect = [](std::string location) {
        return DemoHTTPResponse{303, "", {{"Location", std::move(location)}, {"Content-Type", "text/plain"}}};
    };
    if (formValue(request.body, "action") == std::optional<std::string>("other"))
        return redirect(callback + "?error=unsupported_authentication_method");
    auto key = formValue(request.body, "fmctxt");
    if (!key || !isRSAPublicKey(*key))
        return redirect(callback + "?error=invalid_request");
    const auto password = formValue(request.body, "password").value_or("");
    if (options.migrationPassword.empty() || !sameSecret(password, options.migrationPassword))
        return html(401, migrationLoginPage(*key, formValue(request.body, "LANGUAGE").value_or("en"), true));
    DemoIssuedCode code;
    try {
        code = issueDemoCode(options, state, newDemoUserId(), "Demo user");
    } catch (const StrongAuthError&) {
        return redirect(callback + "?error=server_error");
    }
    auto encrypted = encryptedActivationCode(code.activationCode, *key);
    if (!encrypted)
        return redirect(callback + "?error=invalid_request");
    changed = true;
    issued = code;
    return redirect(callback + "?activation_code_enc=" + queryEncoded(*encrypted));
}

} // namespace hvk
