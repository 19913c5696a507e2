/*
 * Runs an HTTPS back-end on loopback that recognises devices by the client certificates it issued
 * to them. The constructor loads the authority and the stored devices, then starts the server,
 * whose handler is answer(). That method takes the mutex and picks a handler by path; the handlers
 * find the device by certificate fingerprint, except activation, which goes by the certificate's
 * common name and a bearer token. Activation writes the device record the other calls rely on, and
 * reactivation issues a token that activation takes in place of an access token. Devices are saved
 * to disk; sessions and reactivation tokens live in memory.
 */
#include "DemoBackend/DemoBackendTolvoTwoApp.h"

#include "foundation/AsciiText.h"
#include "foundation/Base64.h"
#include "foundation/UUID.h"
#include "keychain/PKCS12.h"
#include "security/Digest.h"
#include "security/OwnerOnlyFiles.h"
#include "security/Random.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace hvk {
namespace {

constexpr const char* tolvoPushAMR = "urn:qerz:amr:swk?type=css&interaction=push";
// Validities are in seconds: two years are 63,072,000, which also fits where long has 32 bits.
constexpr long tolvoDeviceValidity = 2L * 365 * 24 * 3600;
constexpr long tolvoStaticValidity = 30L * 24 * 3600;
// Seconds, added to now() when the token is issued: a token made at 1000 is refused from 1600 on.
constexpr double tolvoReactivationTokenValidity = 600;
// The count is not stored with the device, so changing it makes the PIN hashes already in the
// state file stop matching.
constexpr int tolvoPinIterations = 20000;

// The back-end's refusal codes, as the app maps them.
constexpr int tolvoWrongPin = 100;
constexpr int tolvoPinNotForThisIdentity = 101;
constexpr int tolvoLocked = 102;
constexpr int tolvoActivationCertificateRequired = 105;
constexpr int tolvoUnknownDevice = 201;
constexpr int tolvoTokenRefused = 204;
constexpr int tolvoBadRequest = 900;

JSONValue tolvoNumber(long long value) {
    return JSONValue::number(std::to_string(value));
}

DemoHTTPResponse tolvoAnswer(int status, JSONValue::Object members) {
    return DemoHTTPResponse{status,
                            JSONEncoder().encode(JSONValue::object(std::move(members))),
                            {{"Content-Type", "application/json"}}};
}

// The HTTP status is repeated inside the body beside the app's own code: a wrong PIN gives status
// 401 with {"exception": {"code": 100, "message": "wrong PIN", "status": 401}}.
DemoHTTPResponse tolvoRefusal(int status, int code, std::string message) {
    return tolvoAnswer(status,
                       {{"exception", JSONValue::object({{"code", tolvoNumber(code)},
                                                         {"message", JSONValue::string(std::move(message))},
                                                         {"status", tolvoNumber(status)}})}});
}

// Fingerprints are stored in the state file and compared as plain text, so the upper-case form
// must stay the same for known devices to be found.
std::string tolvoFingerprint(ByteView der) {
    return SHA256::hash(der).hex(HexCase::upper);
}

// Derives 32 bytes and returns them as 64 hex digits. Activation and checkPin both go through
// here, so the two sides use the same parameters.
std::string tolvoPinHash(const std::string& pin, const Data& salt) {
    Data out(32);
    PKCS5_PBKDF2_HMAC(pin.data(), static_cast<int>(pin.size()), salt.data(), static_cast<int>(salt.size()),
                      tolvoPinIterations, EVP_sha256(), static_cast<int>(out.size()), out.data());
    return hexEncodedString(out);
}

// The sizes must be compared first, because CRYPTO_memcmp reads a.size() bytes from both strings.
// It takes the same time wherever the first difference lies, unlike ==.
bool tolvoSameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Text that is no JSON and JSON that is no object both give none, so callers can look up members
// by key without a further check of the kind.
std::optional<JSONValue> tolvoBody(const DemoHTTPRequest& request) {
    try {
        auto value = JSONDecoder().decode<JSONValue>(request.body);
        if (value.kind() == JSONValue::Kind::object)
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Null stands for a missing member as well as for one that is no string. Callers keep the parsed
// body alive for as long as they use the pointer.
const std::string* tolvoString(const JSONValue& object, std::string_view key) {
    const JSONValue* value = object[key];
    return value ? value->stringValue() : nullptr;
}

// Takes the id from "device"."deviceId"; when it is missing, empty or no string, a random UUID
// makes this a new device.
std::string tolvoDeviceId(const JSONValue& body) {
    const JSONValue* device = body["device"];
    const std::string* id = device ? tolvoString(*device, "deviceId") : nullptr;
    return id && !id->empty() ? *id : UUID::random().uuidString();
}

// The prefix is matched with its exact case, and 7 is its length with the space. "Bearer " with
// nothing after it counts as no token.
std::optional<std::string> tolvoBearer(const DemoHTTPRequest& request) {
    auto header = request.header("Authorization");
    if (!header || !header->starts_with("Bearer ") || header->size() <= 7)
        return std::nullopt;
    return header->substr(7);
}

} // namespace

bool demoTolvoTokenHasPushClaim(std::string_view token, double now, std::string_view issuer) {
    const auto first = token.find('.');
    // A missing first dot is passed on as npos, because npos + 1 would wrap to 0 and search from
    // the start. One test of `second` then covers both dots.
    const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || issuer.empty())
        return false;
    auto header = base64urlDecoded(token.substr(0, first));
    // For "a.b.c" the dots are at 1 and 3, so the payload is substr(2, 1), "b".
    auto payload = base64urlDecoded(token.substr(first + 1, second - first - 1));
    // An empty third part, as in "a.b.", is refused here, before the header's algorithm is read.
    if (!header || !payload || second + 1 == token.size())
        return false;
    try {
        // An unsigned token proves nothing, whatever it claims.
        const auto head = JSONDecoder().decode<JSONValue>(stringFromData(*header));
        const JSONValue* alg = head["alg"];
        if (!alg || !alg->stringValue() || alg->stringValue()->empty() || ascii::lowercased(*alg->stringValue()) == "none")
            return false;
        const auto claims = JSONDecoder().decode<JSONValue>(stringFromData(*payload));
        const JSONValue* iss = claims["iss"];
        if (!iss || !iss->stringValue() || *iss->stringValue() != issuer)
            return false;
        const JSONValue* exp = claims["exp"];
        const auto* expiry = exp ? exp->numberText() : nullptr;
        // An expiry equal to now has already passed. A number too large for a double makes
        // std::stod throw, which the catch below turns into a refusal.
        if (!expiry || !(std::stod(*expiry) > now))
            return false;
        const JSONValue* amr = claims["amr"];
        const auto* values = amr ? amr->arrayValue() : nullptr;
        // One matching entry is enough; other entries of the list are ignored, whatever their
        // type.
        return values && std::any_of(values->begin(), values->end(), [](const JSONValue& v) {
                   return v.stringValue() && *v.stringValue() == tolvoPushAMR;
               });
    } catch (const std::exception&) {
        return false;
    }
}

// The members are built in the order of their declaration, so options_ is ready when authority_
// reads the data folder from it. The server is made last, because its handler uses the state, the
// authority's certificate and the completed options.
DemoTolvoTwoAppBackend::DemoTolvoTwoAppBackend(DemoTolvoTwoAppOptions options)
    : options_(std::move(options))
    , authority_(DemoCertificateAuthority::loadOrCreate(options_.dataFolder, "tolvo-two-app-ca",
                                                        "HVK Tolvo two-app demonstration CA"))
    , serverCertificate_(
          DemoCertificate::make({"127.0.0.1", "localhost"}, "HVK Tolvo two-app demonstration back-end")) {
    if (!options_.now)
        options_.now = [] {
            return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        };
    // The clock must be filled in before this point: the lambda copies options_.now, and a copy of
    // an empty function would throw when called. The issuer function is copied too but called at
    // each check, so its result may change while the server runs.
    if (!options_.acceptsAccessToken)
        options_.acceptsAccessToken = [now = options_.now, issuer = options_.issuer](std::string_view token) {
            return issuer && demoTolvoTokenHasPushClaim(token, now(), issuer());
        };
    const auto file = options_.dataFolder / stateFileName;
    // A missing file is a first start and leaves the device list empty. A file that cannot be
    // decoded stops the start instead, since going on with an empty list would let the next save()
    // replace it.
    if (std::ifstream in(file, std::ios::binary); in) {
        std::stringstream text;
        text << in.rdbuf();
        try {
            state_ = JSONDecoder().decode<DemoTolvoState>(text.str());
        } catch (const std::exception& error) {
            throw std::runtime_error("the Tolvo two-app demonstration state in " + file.string() +
                                     " cannot be used: " + error.what());
        }
    }
    server_ = std::make_unique<DemoHTTPSServer>(
        serverCertificate_, [this](const DemoHTTPRequest& request) { return answer(request); },
        DemoHTTPSServerLimits{}, DemoClientCertificates{authority_.certificatePEM()});
}

// The server ends before the members its handler works on are destroyed. The explicit reset keeps
// that order even if the members are declared differently later.
DemoTolvoTwoAppBackend::~DemoTolvoTwoAppBackend() {
    server_.reset();
}

std::uint16_t DemoTolvoTwoAppBackend::port() const {
    return server_->port();
}

std::string DemoTolvoTwoAppBackend::origin() const {
    return "https://127.0.0.1:" + std::to_string(port());
}

const DemoCertificate& DemoTolvoTwoAppBackend::serverCertificate() const {
    return serverCertificate_;
}

const std::string& DemoTolvoTwoAppBackend::clientCertificateIssuerPEM() const {
    return authority_.certificatePEM();
}

// Returns a copy made under the lock, so the caller's view does not change with later requests.
// The private handlers must not call this, as they run with the mutex held.
DemoTolvoState DemoTolvoTwoAppBackend::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

double DemoTolvoTwoAppBackend::now() const {
    return options_.now();
}

// Writes the whole state on each call. Callers hold mutex_, which keeps two requests from writing
// the file at once and the list from changing during encoding.
void DemoTolvoTwoAppBackend::save() {
    createOwnerOnlyFolder(options_.dataFolder);
    replaceOwnerOnlyFile(options_.dataFolder / stateFileName, byteView(JSONEncoder().encode(state_)));
}

// Touches no shared state and takes no lock. The certificate needs no entry among the devices,
// because activate() recognises it by its common name.
void DemoTolvoTwoAppBackend::writeStaticClientCertificate(const std::filesystem::path& folder,
                                                          const std::string& certificateName,
                                                          const std::string& passwordName) const {
    const auto issued =
        authority_.issueClientIdentity(std::string(activationClientName), tolvoStaticValidity);
    // 18 bytes divide evenly into base64 groups and give 24 characters, with no padding needed.
    const std::string password = base64urlEncoded(secureRandomBytes(18));
    SecIdentity identity{Certificate::fromDER(issued.certificateDER),
                         SecKey::of(PrivateKey::fromDER(issued.privateKeyDER))};
    auto file = SecPKCS12Export({{identity, std::string(activationClientName), {}}}, password);
    if (!file)
        throw std::runtime_error("the static activation certificate cannot be written");
    createOwnerOnlyFolder(folder);
    // Replaces the folder's rights even if it existed before with wider ones.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    replaceOwnerOnlyFile(folder / certificateName, *file);
    replaceOwnerOnlyFile(folder / passwordName, byteView(password));
}

DemoHTTPResponse DemoTolvoTwoAppBackend::answer(const DemoHTTPRequest& request) {
    // The TLS layer has verified the certificate against the authority; the handler needs it.
    if (!request.clientCertificateDER)
        return tolvoRefusal(403, tolvoActivationCertificateRequired, "no client certificate");
    const std::string certificate = tolvoFingerprint(*request.clientCertificateDER);
    const std::string name = DemoCertificateAuthority::commonName(*request.clientCertificateDER);
    // Cuts off the query: "/a?b=1" becomes "/a". Without a "?" find gives npos and substr keeps
    // the whole target.
    const std::string path = request.target.substr(0, request.target.find('?'));
    // Held until the answer is built, so the handlers below run one at a time and may keep
    // pointers into state_. The mutex is not recursive: nothing called from here may lock it
    // again.
    std::lock_guard lock(mutex_);
    // Answered before any device lookup, so the activation certificate can read the messages too.
    if (path == statusMessagesPath || path == "/status/v1/messages") {
        if (request.method != "GET")
            return tolvoRefusal(405, tolvoBadRequest, "only GET");
        return DemoHTTPResponse{200, options_.statusMessages, {{"Content-Type", "application/json"}}};
    }
    if (path != activationPath && path != reactivationPath && path != authenticationPath &&
        path != logoutPath)
        return tolvoRefusal(404, tolvoBadRequest, "no such call");
    if (request.method != "POST")
        return tolvoRefusal(405, tolvoBadRequest, "only POST");
    // Activation gets the certificate's name because its certificate belongs to no device; the
    // other calls get the fingerprint to find theirs.
    if (path == activationPath)
        return activate(request, name);
    if (path == reactivationPath)
        return reactivate(request, certificate);
    if (path == authenticationPath)
        return authenticate(request, certificate);
    return logout(certificate);
}

// The pointer leads into state_.devices and is invalid once an element is added or erased, so it
// must not be kept across such a change. When nothing matches, isAppPin is left as the caller set
// it.
DemoTolvoDevice* DemoTolvoTwoAppBackend::deviceOf(const std::string& certificate, bool& isAppPin) {
    for (auto& device : state_.devices) {
        if (device.clientCertificate == certificate) {
            isAppPin = false;
            return &device;
        }
        if (device.appPinCertificate == certificate) {
            isAppPin = true;
            return &device;
        }
    }
    return nullptr;
}

// Callers must test `locked` first: this method looks only at the PIN, and a right one would reset
// the counter of a locked device. A stored salt that is not hex counts as a wrong PIN.
std::optional<DemoHTTPResponse> DemoTolvoTwoAppBackend::checkPin(DemoTolvoDevice& device,
                                                                 const std::string& pin) {
    auto salt = bytesFromHex(device.pinSalt);
    if (salt && tolvoSameText(tolvoPinHash(pin, *salt), device.pinHash)) {
        // The file is written only if there is a count to clear, so an ordinary login causes no
        // write.
        if (device.wrongPins != 0) {
            device.wrongPins = 0;
            save();
        }
        return std::nullopt;
    }
    // With pinAttempts at 3, the first and second wrong PIN give 401 and the third gives 423. The
    // count is saved before the answer goes out, so a restart does not give new attempts.
    ++device.wrongPins;
    device.locked = device.wrongPins >= options_.pinAttempts;
    save();
    if (device.locked)
        return tolvoRefusal(423, tolvoLocked, "too many wrong PINs: the device is locked");
    return tolvoRefusal(401, tolvoWrongPin, "wrong PIN");
}

DemoHTTPResponse DemoTolvoTwoAppBackend::activate(const DemoHTTPRequest& request,
                                                  const std::string& certificateName) {
    if (certificateName != activationClientName)
        return tolvoRefusal(403, tolvoActivationCertificateRequired,
                            "activation needs the activation certificate");
    auto token = tolvoBearer(request);
    if (!token)
        return tolvoRefusal(401, tolvoTokenRefused, "no access token");
    std::optional<std::string> reactivatedDevice;
    // Reactivation tokens are looked up first; only a token not found there goes to
    // acceptsAccessToken. Being erased at once, a token is spent even when the body turns out to
    // be malformed, and the device must then ask for a new one.
    if (auto it = reactivationTokens_.find(*token); it != reactivationTokens_.end()) {
        const auto entry = it->second;
        reactivationTokens_.erase(it); // one use, whatever follows
        if (entry.expiresAt <= now())
            return tolvoRefusal(401, tolvoTokenRefused, "the reactivation token has expired");
        reactivatedDevice = entry.deviceId;
    } else if (!options_.acceptsAccessToken(*token)) {
        return tolvoRefusal(401, tolvoTokenRefused, "the access token is not accepted");
    }

    auto body = tolvoBody(request);
    const JSONValue* keys = body ? (*body)["publicKeyData"] : nullptr;
    const auto* items = keys ? keys->arrayValue() : nullptr;
    // The order carries the meaning: item 0 is the app-PIN key, item 1 the client key. A body that
    // could not be parsed ends here as well, so `body` holds a value below.
    if (!items || items->size() != 2)
        return tolvoRefusal(400, tolvoBadRequest,
                            "publicKeyData must hold the app-PIN key and the client key");
    const std::string* pinKey = tolvoString((*items)[0], "publicKey");
    const std::string* pin = tolvoString((*items)[0], "password");
    const std::string* clientKey = tolvoString((*items)[1], "publicKey");
    const JSONValue* clientPassword = (*items)[1]["password"];
    // The client key must have an explicit "password": null. A missing member is refused just like
    // a string.
    if (!pinKey || !pin || pin->empty() || !clientKey || !clientPassword || !clientPassword->isNull())
        return tolvoRefusal(400, tolvoBadRequest, "the app-PIN key carries the PIN, the client key none");
    auto pinKeyDER = base64Decoded(*pinKey);
    auto clientKeyDER = base64Decoded(*clientKey);
    if (!pinKeyDER || !clientKeyDER)
        return tolvoRefusal(400, tolvoBadRequest, "a public key is not base64");

    // The record is built apart from the state, so a refusal up to the erase below leaves an
    // earlier activation working. It starts with no wrong PINs and unlocked, so activating again
    // with an access token ends a lock.
    DemoTolvoDevice device;
    // The id bound to a reactivation token wins over the one in the body. The body's id, or a
    // random one, serves only for an access token.
    device.deviceId = reactivatedDevice.value_or(tolvoDeviceId(*body));
    Data pinCertificate, clientCertificate;
    // A key the authority rejects with invalid_argument is the caller's mistake and becomes a 400;
    // other exceptions pass through.
    try {
        pinCertificate = authority_.issueClientCertificate(
            *pinKeyDER, "HVK Tolvo device " + device.deviceId + " app PIN", tolvoDeviceValidity);
        clientCertificate = authority_.issueClientCertificate(
            *clientKeyDER, "HVK Tolvo device " + device.deviceId + " client", tolvoDeviceValidity);
    } catch (const std::invalid_argument&) {
        return tolvoRefusal(400, tolvoBadRequest, "a public key is not one the back-end certifies");
    }
    device.appPinCertificate = tolvoFingerprint(pinCertificate);
    device.clientCertificate = tolvoFingerprint(clientCertificate);
    const Data salt = secureRandomBytes(16);
    device.pinSalt = hexEncodedString(salt);
    device.pinHash = tolvoPinHash(*pin, salt);
    device.activatedAt = now();
    // A device activated again keeps only its new certificates.
    std::erase_if(state_.devices, [&](const DemoTolvoDevice& d) { return d.deviceId == device.deviceId; });
    // Sessions opened with the replaced certificates end too. The erase comes before push_back,
    // which keeps at most one record for an id.
    std::erase_if(sessions_, [&](const auto& entry) { return entry.second.deviceId == device.deviceId; });
    state_.devices.push_back(device);
    save();

    // The hash is taken over the base64 text exactly as sent, not over the decoded key, so the app
    // has to hash that same text to match a certificate to its key.
    auto entry = [](const std::string& sentKey, const Data& certificate) {
        return JSONValue::object(
            {{"publicKeySha256", JSONValue::string(SHA256::hash(sentKey).hex(HexCase::upper))},
             {"certificate", JSONValue::string(base64Encoded(certificate))}});
    };
    return tolvoAnswer(200, {{"certificateData", JSONValue::array({entry(*pinKey, pinCertificate),
                                                                   entry(*clientKey, clientCertificate)})},
                             {"sessionState", JSONValue::string("ACTIVATION_SUCCESS")}});
}

// Refusals come in a fixed order: unknown identity, malformed body, locked device, wrong PIN. A
// malformed request therefore never counts as a PIN attempt. The device keeps its certificates and
// sessions until the token is used for an activation.
DemoHTTPResponse DemoTolvoTwoAppBackend::reactivate(const DemoHTTPRequest& request,
                                                    const std::string& certificate) {
    bool isAppPin = false;
    DemoTolvoDevice* device = deviceOf(certificate, isAppPin);
    if (!device || !isAppPin)
        return tolvoRefusal(403, tolvoUnknownDevice,
                            "reactivation needs the app-PIN certificate of an active device");
    auto body = tolvoBody(request);
    const std::string* pin = body ? tolvoString(*body, "password") : nullptr;
    const JSONValue* scopes = body ? (*body)["scopes"] : nullptr;
    const auto* scopeList = scopes ? scopes->arrayValue() : nullptr;
    const bool reactivationScope =
        scopeList && std::any_of(scopeList->begin(), scopeList->end(), [](const JSONValue& scope) {
            return scope.stringValue() && *scope.stringValue() == "MOBILE_DEVICE_REACTIVATION";
        });
    if (!pin || !reactivationScope)
        return tolvoRefusal(400, tolvoBadRequest,
                            "reactivation needs the PIN and the scope MOBILE_DEVICE_REACTIVATION");
    if (device->locked)
        return tolvoRefusal(423, tolvoLocked, "the device is locked");
    if (auto refused = checkPin(*device, *pin))
        return *refused;
    // 32 random bytes, the map key under which activate() finds the device id and the expiry.
    const std::string token = base64urlEncoded(secureRandomBytes(32));
    reactivationTokens_[token] = {device->deviceId, now() + tolvoReactivationTokenValidity};
    return tolvoAnswer(200, {{"token", JSONValue::string(token)}});
}

DemoHTTPResponse DemoTolvoTwoAppBackend::authenticate(const DemoHTTPRequest& request,
                                                      const std::string& certificate) {
    bool isAppPin = false;
    DemoTolvoDevice* device = deviceOf(certificate, isAppPin);
    if (!device)
        return tolvoRefusal(403, tolvoUnknownDevice, "the certificate is not (or no longer) a device's");
    auto body = tolvoBody(request);
    const std::string* password = body ? tolvoString(*body, "password") : nullptr;
    if (!password)
        return tolvoRefusal(400, tolvoBadRequest, "the login needs a password (empty for biometrics)");
    // The lock covers both identities, so biometrics do not get round it.
    if (device->locked)
        return tolvoRefusal(423, tolvoLocked, "the device is locked");
    // A PIN sent with the client identity is a 400 with its own code and does not raise the
    // wrong-PIN count.
    if (!isAppPin && !password->empty())
        return tolvoRefusal(400, tolvoPinNotForThisIdentity, "the client identity logs in without a PIN");
    // An empty password with the app-PIN identity goes through checkPin and counts as wrong, since
    // activation accepts no empty PIN. The client identity needs no check here: its certificate is
    // the proof.
    if (isAppPin)
        if (auto refused = checkPin(*device, *password))
            return *refused;
    const std::string session = UUID::random().uuidString();
    sessions_[session] = {device->deviceId};
    return tolvoAnswer(200, {{"sessionUuid", JSONValue::string(session)},
                             {"sessionState", JSONValue::string("AUTHENTICATION_SUCCESS")}});
}

// Either certificate of the device ends all its sessions. Having none is still a 200, and the lock
// is not consulted, so a locked device can log out. The device itself stays activated.
DemoHTTPResponse DemoTolvoTwoAppBackend::logout(const std::string& certificate) {
    bool isAppPin = false;
    DemoTolvoDevice* device = deviceOf(certificate, isAppPin);
    if (!device)
        return tolvoRefusal(403, tolvoUnknownDevice, "the certificate is not (or no longer) a device's");
    std::erase_if(sessions_, [&](const auto& entry) { return entry.second.deviceId == device->deviceId; });
    return DemoHTTPResponse{200, "{}", {{"Content-Type", "application/json"}}};
}

} // namespace hvk
