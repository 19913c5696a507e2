/*
 * Builds the demonstration back-end over the fixture's service, clock and folder and speaks to it
 * over TLS on loopback, one connection for each request. The wrappers for enrolment and login
 * build JSON bodies and all end in send(), which signs them over method, host, path and body and
 * returns a Reply. enrolDevice() and sessionCookieOfALogin() chain these calls with the simulated
 * SDK in the order the back-end requires. The port and certificate are read from the current
 * back-end on each request, so sending goes on working after a restart. eBankingApi() reaches the
 * same back-end through the REST client instead.
 */
#include "DemoBackendSupport.h"

#include "AppServices.h"
#include "VestrelCore/Networking/DefaultSessionDelegate.h"
#include "VestrelCore/Networking/LiveOnlyApiClient.h"
#include "VestrelCore/Networking/ServerTrustVerificator.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"

#include "foundation/Base64.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "security/Digest.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cctype>

namespace hvk::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// Throws when the body is not JSON, an empty body included; problemType() turns that into "".
JSONValue Reply::json() const {
    return JSONDecoder().decode<JSONValue>(body);
}

// A successful answer and one that is not JSON both give "", which the tests compare with to say
// that no problem was reported.
std::string Reply::problemType() const {
    try {
        return field("type");
    } catch (const std::exception&) {
        return {};
    }
}

// Gives "" for a member that is missing or is not a string. A number is therefore read through
// json() and numberText(), not through here.
std::string Reply::field(const char* key) const {
    auto value = json();
    const auto* member = value[key];
    return member && member->stringValue() ? *member->stringValue() : std::string();
}

// POST to "LOCALHOST" with path "/a" and body "{}" gives "POST\nlocalhost\n/a\n{}\n". The last
// line feed belongs to the signed text, and the host goes in without its port.
std::string appSignatureBase(const std::string& method, const std::string& host, const std::string& path,
                             const std::string& body) {
    std::string lowered = host;
    for (auto& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return method + "\n" + lowered + "\n" + path + "\n" + body + "\n";
}

std::string appSignature(const PrivateKey& key, const std::string& base) {
    return base64Encoded(key.sign(SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256, byteView(base)));
}

std::string publicKeyText(const PrivateKey& key) {
    return base64Encoded(key.publicKey().subjectPublicKeyInfo());
}

// The case of the digits matters: the back-end refuses a session hash in lower case.
std::string upperHash(const std::string& text) {
    return SHA256::hash(text).hex(HexCase::upper);
}

// The base fixture is complete by now, so its folder, service and clock can go into the options.
DemoBackendFixture::DemoBackendFixture() {
    restartBackend();
}

// Ends the back-end while the service, clock and folder of the base fixture still exist.
DemoBackendFixture::~DemoBackendFixture() {
    backend.reset();
}

void DemoBackendFixture::restartBackend() {
    // The old back-end goes first, so that the new one reads the state it left in the folder.
    backend.reset();
    DemoBackendOptions options;
    options.dataFolder = backendFolder();
    options.service = service;
    options.clock = clock;
    options.callbackScheme = "hvkdemo";
    options.migrationPassword = migrationPassword;
    backend = std::make_shared<DemoBackend>(std::move(options));
    backend->start();
}

// Blocks until the whole answer is read. A failed connection, handshake or read throws; only the
// closing of the connection may fail unnoticed.
Reply DemoBackendFixture::send(const SentRequest& request) {
    const auto certificate = backend->certificate();
    const auto base = backend->baseURL();
    const auto port = base.substr(base.rfind(':') + 1, base.size() - base.rfind(':') - 2);
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    // The back-end's own certificate is the only authority here, so any other server fails the
    // handshake.
    tls.add_certificate_authority(asio::buffer(certificate->certificatePEM));
    tls.set_verify_mode(asio::ssl::verify_peer);
    asio::ssl::stream<asio::ip::tcp::socket> stream(io, tls);
    // This only tells the server which name is wanted. The callback on the next line is what
    // checks the certificate's name, although the connection goes to 127.0.0.1.
    SSL_set_tlsext_host_name(stream.native_handle(), "localhost");
    stream.set_verify_callback(asio::ssl::host_name_verification("localhost"));
    asio::ip::tcp::resolver resolver(io);
    asio::connect(stream.next_layer(), resolver.resolve("127.0.0.1", port));
    stream.handshake(asio::ssl::stream_base::client);

    http::request<http::string_body> req{http::string_to_verb(request.method), request.target, 11};
    // The Host header may differ from the name used for TLS, which lets a test send a foreign host
    // over a valid connection.
    req.set(http::field::host, request.hostName + ":" + port);
    req.set(http::field::content_type, "application/json; charset=utf-8");
    // The signature covers the path without its query. Without a "?" the position is npos and
    // substr() keeps the whole target.
    auto question = request.target.find('?');
    auto path = request.target.substr(0, question);
    if (request.cookie)
        req.set(http::field::cookie, *request.cookie);
    if (request.language)
        req.set(http::field::accept_language, *request.language);
    // A signature given by the test wins over the key; with neither, the header is left out.
    if (request.signature)
        req.set("x-req-signature", *request.signature);
    else if (request.key)
        req.set("x-req-signature",
                appSignature(*request.key, appSignatureBase(request.method, request.hostName, path, request.body)));
    req.body() = request.body;
    // Sets the content length from the body, so it has to come after the body is filled in.
    req.prepare_payload();
    http::write(stream, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    Reply reply;
    reply.status = static_cast<int>(res.result_int());
    reply.body = res.body();
    for (const auto& field : res)
        reply.headers[std::string(field.name_string())] = std::string(field.value());
    beast::error_code ec;
    // The answer is already complete, so an error while closing is ignored.
    stream.shutdown(ec);
    return reply;
}

// Runs attempt, approval and completion, and gives "" when the approval fails. The session is
// taken as the newest one pending at the service, so no other login may start in between.
std::string DemoBackendFixture::sessionCookieOfALogin(const Enrolled& enrolled, const PrivateKey& key) {
    auto attempt = post("/fut/authentication/attempts",
                        JSONValue::object({{"deviceId", JSONValue::string(enrolled.deviceId)}}), &key);
    const auto id = attempt.field("authenticationAttemptUuid");
    const auto session = service->pendingSessions().back().sessionId;
    if (!done([&](auto cb) { sdk->approveAuthentication(enrolled.userId, session, {}, cb); }).ok())
        return {};
    auto complete = put("/fut/authentication/attempts/complete",
                        JSONValue::object({{"authenticationAttemptUuid", JSONValue::string(id)},
                                           {"sessionIdHash", JSONValue::string(upperHash(session))}}),
                        &key);
    const auto cookie = complete.headers["Set-Cookie"];
    // Keeps what stands before the attributes: "name=value; Path=/" becomes "name=value". Without
    // a Set-Cookie header the result is empty.
    return cookie.substr(0, cookie.find(';'));
}

Reply DemoBackendFixture::post(const std::string& target, const JSONValue& body, const PrivateKey* key) {
    return send({"POST", target, JSONEncoder().encode(body), key});
}

Reply DemoBackendFixture::put(const std::string& target, const JSONValue& body, const PrivateKey* key) {
    return send({"PUT", target, JSONEncoder().encode(body), key});
}

// Hashes the spelling exactly as given, so spaces, dashes and letter case all change what the
// back-end is asked for.
Reply DemoBackendFixture::startEnrolment(const std::string& spelling, const PrivateKey& key) {
    return post("/fut/enrollment/attempts",
                JSONValue::object({{"activationCodeHash", JSONValue::string(upperHash(spelling))},
                                   {"publicKey", JSONValue::string(publicKeyText(key))}}),
                &key);
}

Reply DemoBackendFixture::sendSms(const std::string& attemptId, const PrivateKey& key) {
    return post("/fut/enrollment/attempts/confirmation-code",
                JSONValue::object({{"enrollmentAttemptUuid", JSONValue::string(attemptId)}}), &key);
}

Reply DemoBackendFixture::submitSms(const std::string& attemptId, const std::string& code, const PrivateKey& key) {
    return put("/fut/enrollment/attempts/confirmation-code",
               JSONValue::object({{"enrollmentAttemptUuid", JSONValue::string(attemptId)},
                                  {"confirmationCode", JSONValue::string(code)}}),
               &key);
}

// Uses EXPECT throughout because ASSERT needs a function returning void. After a failed step the
// later ones still run, so the first failure reported is the one to look at.
DemoBackendFixture::Enrolled DemoBackendFixture::enrolDevice(const PrivateKey& key) {
    Enrolled enrolled;
    enrolled.code = backend->newActivationCode("Anna Demo");
    // "1234567890123456" becomes "1234 5678 9012 3456", the spelling whose hash is sent.
    const auto grouped = enrolled.code.shortCode.substr(0, 4) + " " + enrolled.code.shortCode.substr(4, 4) + " " +
                         enrolled.code.shortCode.substr(8, 4) + " " + enrolled.code.shortCode.substr(12, 4);
    auto started = startEnrolment(grouped, key);
    EXPECT_EQ(started.status, 200) << started.body;
    enrolled.attemptId = started.field("enrollmentAttemptUuid");
    // The app sends the attempt back in lower case.
    for (auto& c : enrolled.attemptId)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(sendSms(enrolled.attemptId, key).status, 200);
    auto sms = backend->lastConfirmationCode();
    EXPECT_TRUE(sms.has_value());
    EXPECT_EQ(submitSms(enrolled.attemptId, sms.value_or(""), key).status, 200);
    // The app hands the SDK the code without its spaces.
    auto result = done([&](auto cb) { sdk->enrollWithShortCodeAndSetupPin(enrolled.code.shortCode, testPin, cb); });
    EXPECT_TRUE(result.ok());
    enrolled.userId = enrolled.code.userId;
    enrolled.deviceId = sdk->deviceId();
    // Completion comes last: the back-end refuses it until the SMS code is confirmed and the
    // service knows the device as enrolled for this user.
    auto completed = put("/fut/enrollment/attempts/complete",
                         JSONValue::object({{"enrollmentAttemptUuid", JSONValue::string(enrolled.attemptId)},
                                            {"userId", JSONValue::string(enrolled.userId)},
                                            {"deviceId", JSONValue::string(enrolled.deviceId)}}),
                         &key);
    EXPECT_EQ(completed.status, 200) << completed.body;
    return enrolled;
}

// The settings, trust anchor and pin are taken from the back-end running now, so a test that
// replaces the back-end makes its client afterwards.
VeslApi DemoBackendFixture::eBankingApi() {
    const auto certificate = *backend->certificate();
    // Names under .invalid never resolve, so a call that was not redirected fails instead of
    // reaching a real host.
    auto bank = std::make_shared<resttest::TestServerConfig>("https://bank.invalid");
    auto settings = std::make_shared<RedirectedServerConfig>(bank, *URL::parse(backend->eBankingBaseURL()),
                                                             DemoBackend::eBankingVersion());
    auto configuration = URLSessionConfiguration::defaultConfiguration();
    configuration.trustAnchorCertificatesPEM = {certificate.certificatePEM};
    // With the system's store off, the back-end's certificate is the only anchor the client
    // accepts.
    configuration.usesSystemTrustStore = false;
    const std::vector<PinnedDomain> pinning = {demoBackendPin(certificate)};
    auto trust =
        std::make_shared<DefaultSessionDelegate>(ServerTrustVerificator([pinning] { return pinning; }));
    auto delegate =
        std::make_shared<VeslApi::SessionDelegate>(trust, [] { return std::vector<std::string>{}; });
    return VeslApi::make({settings, configuration, delegate, nullptr, "Bank/5.2.0"});
}

} // namespace hvk::testing
