/*
 * Carries out a session's requests on one network thread that drives a curl multi handle. Other
 * threads hand it work as posted commands; its loop runs them, advances the transfers, deals with
 * finished ones and enforces time-outs. A task is started, possibly sent through several
 * redirects, and ends in one place that lets the first outcome win and queues the completion. TLS
 * callbacks run inside the loop and may block it while the delegate decides. The mutex guards the
 * command list, the active tasks and the stopping flag, while the map of running transfers belongs
 * to the network thread.
 */
#include "NetworkEngine.h"

#include "BodyBlockPool.h"
#include "RedirectPolicy.h"
#include "SystemTrustStore.h"
#include "foundation/AsciiText.h"
#include "net/HTTPCookie.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace hvk::detail {
namespace {

using Clock = TaskState::Clock;

// The function-local static makes the first caller run the global set-up while concurrent callers
// wait for it.
void initialiseCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

using ascii::lowercased;

Clock::duration durationOf(TimeInterval interval) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
}

/// Header lines from curl end in CRLF, so line breaks are trimmed too.
std::string trim(std::string_view text) {
    return std::string(ascii::trimmed(text, " \t\r\n"));
}

// Keeps scheme, host and an explicit port. It labels errors, so the path and query of a request do
// not travel with them.
std::string origin(const std::optional<URL>& url) {
    if (!url)
        return {};
    std::string text = url->scheme().value_or("") + "://" + url->host().value_or("");
    if (auto port = url->port())
        text += ":" + std::to_string(*port);
    return text;
}

/// The headers of a redirected request: all of them on the same origin, only the neutral ones
/// on another.
HTTPHeaders headersForHop(const URL& from, const URLRequest& next) {
    // A request without a URL counts as another origin and gets the reduced headers.
    if (next.url && isSameOrigin(from, *next.url))
        return next.headers;
    return headersForAnotherOrigin(next.headers);
}

bool isIPAddress(const std::string& host) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// A CR or LF inside a header or method would end its line early and let the rest be read as
// further request lines.
bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

/// The Cache-Control directives, lower-cased.
std::vector<std::string> cacheControl(const HTTPHeaders& headers) {
    std::vector<std::string> directives;
    for (const auto& value : headers.values("Cache-Control")) {
        std::size_t start = 0;
        // The bound includes the size itself: after a trailing comma the start equals the size,
        // which still gives a valid empty piece that is then skipped. "no-cache, Max-Age=60"
        // yields "no-cache" and "max-age=60".
        while (start <= value.size()) {
            auto comma = value.find(',', start);
            auto directive = lowercased(
                trim(value.substr(start, comma == std::string::npos ? value.npos : comma - start)));
            if (!directive.empty())
                directives.push_back(directive);
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    return directives;
}

// Compares whole directives, so it finds plain ones such as "no-store" but not one that carries a
// value.
bool hasDirective(const std::vector<std::string>& directives, std::string_view name) {
    return std::find(directives.begin(), directives.end(), name) != directives.end();
}

/// Whether a stored answer may be used without asking the server again.
bool isFresh(const CachedURLResponse& cached) {
    auto* http = dynamic_cast<const HTTPURLResponse*>(cached.response.get());
    if (!http)
        return false;
    auto directives = cacheControl(http->headers);
    if (hasDirective(directives, "no-cache"))
        return false;
    // The age counts from the moment of storing. With max-age=60 an answer stored 30 seconds ago
    // is fresh and one stored 60 seconds ago is not. The first max-age decides and Expires is then
    // not looked at; a value that is no number counts as stale.
    double age = Date::now().timeIntervalSince(cached.storedAt);
    for (const auto& directive : directives) {
        if (!directive.starts_with("max-age="))
            continue;
        try {
            return age < std::stod(directive.substr(8));
        } catch (const std::exception&) {
            return false;
        }
    }
    if (auto expires = http->headers.value("Expires"))
        if (auto date = parseCookieDate(*expires))
            return Date::now() < *date;
    return false;
}

std::string mimeTypeForPath(const std::string& extension) {
    // Never destroyed: a transfer thread may still read it while the process exits.
    static const auto& types = *new const std::map<std::string, std::string>{
        {"json", "application/json"}, {"txt", "text/plain"},     {"html", "text/html"},
        {"pdf", "application/pdf"},   {"png", "image/png"},      {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},       {"xml", "application/xml"}};
    auto it = types.find(lowercased(extension));
    return it == types.end() ? "application/octet-stream" : it->second;
}

// The fallback translation of a curl result. transferDone looks at the task's own flags first,
// because they know the cause where curl sees just a stopped transfer. An abort by callback comes
// from onProgress, hence the cancelled code.
URLError::Code errorCode(CURLcode code) {
    using C = URLError::Code;
    switch (code) {
    case CURLE_URL_MALFORMAT:
        return C::badURL;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return C::unsupportedURL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return C::cannotFindHost;
    case CURLE_COULDNT_CONNECT:
        return C::cannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT:
        return C::timedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
        return C::serverCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_USE_SSL_FAILED:
        return C::secureConnectionFailed;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return C::networkConnectionLost;
    case CURLE_WEIRD_SERVER_REPLY:
        return C::badServerResponse;
    case CURLE_BAD_CONTENT_ENCODING:
        return C::cannotDecodeContentData;
    case CURLE_TOO_MANY_REDIRECTS:
        return C::httpTooManyRedirects;
    case CURLE_ABORTED_BY_CALLBACK:
        return C::cancelled;
    default:
        return C::unknown;
    }
}

/// The length the server announced for the body, when it announced one.
std::optional<std::size_t> announcedLength(const TaskState& task) {
    // Curl reports -1 when the length is unknown. The easy handle must still exist.
    curl_off_t announced = -1;
    if (curl_easy_getinfo(task.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) != CURLE_OK ||
        announced < 0)
        return std::nullopt;
    return static_cast<std::size_t>(announced);
}

/// Whether the body arrives as sent, so that the announced length is the length kept.
bool isUnencoded(const TaskState& task) {
    // With a content encoding the announced length counts the encoded bytes, while the body kept
    // is the decoded one, so the two cannot be compared with the same limit.
    auto encoding = task.responseHeaders.value("Content-Encoding");
    return !encoding || trim(*encoding).empty() || ascii::equalsIgnoringCase(trim(*encoding), "identity");
}

// Room for `needed` bytes of body, taken from the budget before it is allocated, so that the
// answers received at once hold no more than the budget. A large answer costs most in fresh
// pages: growing chunk by chunk would allocate and copy it again at every doubling, so the body
// is allocated once for the announced length. An answer without a length grows by doubling to
// 128 KiB and then gets its whole cap at once, a block kept from an earlier answer where there is
// one: its pages become resident only as they are written, so the budget counts what is written,
// a mebibyte at a time, and no later growth holds an old and a new copy at once or leaves the old
// one to the allocator. Such a block of the whole cap costs the allocator's bookkeeping of its
// address range besides the pages written (measured with jemalloc: its metadata grew by up to
// about 340 KiB a block), counted with it. False when the budget has no room left.
bool makeRoom(TaskState& task, std::size_t needed) {
    constexpr std::size_t smallestRoom = 16 * 1024;
    constexpr std::size_t step = 1024 * 1024;
    constexpr std::size_t largestDoubled = 128 * 1024;
    constexpr std::size_t blockBookkeeping = 512 * 1024;
    auto& body = task.responseBody;
    // What the budget already covers in body bytes. The bookkeeping share is taken off because it
    // pays for no body, and it was part of the amount when the block was reserved.
    const std::size_t pagesCounted = task.budgetTaken - (task.roomReservedAhead ? blockBookkeeping : 0);
    // Both conditions matter. A block reserved ahead has capacity for the whole cap from the
    // start, but its pages are paid for step by step, so there the second test is the one that
    // fails.
    if (needed <= body.capacity() && needed <= pagesCounted)
        return true;
    const bool moves = needed > body.capacity();
    std::size_t room = body.capacity();
    bool ahead = task.roomReservedAhead && !moves;
    if (moves) {
        // Growth without an announced length, in chunks of 16 KiB: the room goes 16, 32, 64 and
        // 128 KiB. The next chunk would need 256 KiB, which is above the doubling limit, so the
        // room becomes the whole cap.
        room = std::max({needed, body.capacity() * 2, smallestRoom});
        const auto announced = announcedLength(task);
        if (body.empty() && announced)
            room = std::max(room, *announced);
        if (!announced && room > largestDoubled) {
            room = task.maximumBodySize;
            ahead = true;
        }
        // Limits doubling and the announced length to the cap, but not below what this chunk
        // needs.
        room = std::max(needed, std::min(room, task.maximumBodySize));
    }
    // Rounds the bytes up to whole mebibytes: 1,200,000 bytes are charged as 2 MiB plus 512 KiB of
    // bookkeeping. A body that is not reserved ahead is charged for its full room.
    const std::size_t take =
        ahead ? std::min(room, (needed + step - 1) / step * step) + blockBookkeeping : room;
    if (moves) {
        // The new block is reserved in full while the old one is still counted, because both exist
        // during the copy. A refusal here leaves the body and its share of the budget as they
        // were.
        if (task.budget && !task.budget->reserve(take))
            return false;
        // A block kept from an earlier answer without a length before a fresh one.
        Data grown = ahead ? BodyBlockPool::shared().take(room) : Data();
        grown.reserve(room);
        grown.insert(grown.end(), body.begin(), body.end());
        discardBody(body);
        body = std::move(grown);
        if (task.budget)
            task.budget->release(task.budgetTaken);
    } else if (take > task.budgetTaken && task.budget && !task.budget->reserve(take - task.budgetTaken)) {
        return false;
    }
    // After a move the old share has been released, so the new one replaces it. Without a move the
    // share can only grow.
    task.budgetTaken = std::max(take, moves ? 0 : task.budgetTaken);
    task.roomReservedAhead = ahead;
    return true;
}

// The body a finished answer hands on. A small one received into a block of the whole cap is
// copied out, so that the block is kept for the next answer: the caller would free a block of tens
// of mebibytes, which the allocator keeps resident for a while. A large one takes its block along.
Data handedOn(TaskState& task) {
    constexpr std::size_t largestCopied = 1024 * 1024;
    // Up to and including 1 MiB is copied. The block then stays with the task until releaseBody
    // gives it to the pool. In the other case the moved-from body leaves nothing for the pool.
    if (task.roomReservedAhead && task.responseBody.size() <= largestCopied)
        return Data(task.responseBody.begin(), task.responseBody.end());
    return std::move(task.responseBody);
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& task = *static_cast<TaskState*>(user);
    const std::size_t length = size * count;
    // The first comparison keeps the subtraction from wrapping below zero. With a cap of 100, 90
    // bytes held and 20 arriving, 90 <= 80 is false and the body is refused.
    bool fits = length <= task.maximumBodySize && task.responseBody.size() <= task.maximumBodySize - length;
    // An answer announced longer than the cap would only fail at its end.
    if (fits && task.responseBody.empty() && isUnencoded(task))
        if (auto announced = announcedLength(task))
            fits = *announced <= task.maximumBodySize;
    if (!fits || !makeRoom(task, task.responseBody.size() + length)) {
        // A short write makes curl stop the transfer; the flag tells why.
        task.bodyTooLong = true;
        return 0;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    task.responseBody.insert(task.responseBody.end(), bytes, bytes + length);
    task.lastActivity = Clock::now();
    return length;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& task = *static_cast<TaskState*>(user);
    std::string_view line(data, size * count);
    task.lastActivity = Clock::now();
    if (line.starts_with("HTTP/")) {
        task.responseHeaders = {}; // a new answer (after 100 Continue or a proxy's answer)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon, so colons within the value survive. Lines without one, such
        // as the blank line that ends the headers, are passed over.
        task.responseHeaders.append(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return size * count;
}

int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto& task = *static_cast<TaskState*>(user);
    // Curl calls this during silences too, so the activity time moves when a byte count has
    // changed and not merely because of the call. This is also what counts uploads as activity.
    if (downloaded != task.lastDownloaded || uploaded != task.lastUploaded) {
        task.lastDownloaded = downloaded;
        task.lastUploaded = uploaded;
        task.lastActivity = Clock::now();
    }
    // A non-zero return makes curl abort the transfer.
    return task.cancelRequested ? 1 : 0;
}

int onVerifyCertificate(X509_STORE_CTX* storeContext, void* user) {
    auto* task = static_cast<TaskState*>(user);
    return task->engine->verifyPeer(*task, storeContext) ? 1 : 0;
}

/// What a connection's TLS context knows of the task that opened it. The context may outlive the
/// task (connections are reused), so it holds the task weakly.
struct HandshakeHook {
    std::weak_ptr<TaskState> task;
};

// OpenSSL calls this when it frees the context, which ends the hook's life. The pointer is null
// for a context that got no hook, and deleting null does nothing.
void freeHandshakeHook(void*, void* hook, CRYPTO_EX_DATA*, int, long, void*) {
    delete static_cast<HandshakeHook*>(hook);
}

// One index serves every context of the process. It is registered once, together with the function
// that frees the value.
int handshakeHookIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, &freeHandshakeHook);
    return index;
}

std::shared_ptr<TaskState> handshakeTask(const SSL* ssl) {
    auto* hook = static_cast<HandshakeHook*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), handshakeHookIndex()));
    return hook ? hook->task.lock() : nullptr;
}

/// Called only when the server sends a certificate request.
int onClientCertificateRequest(SSL* ssl, void*) {
    auto task = handshakeTask(ssl);
    // Returning 0 breaks the handshake off; nobody is left to answer for a task that is gone or
    // finished.
    if (!task || task->finished)
        return 0;
    return task->engine->presentClientCertificate(*task, ssl) ? 1 : 0;
}

void onTLSInfo(const SSL* ssl, int where, int value) {
    // The callback reports many handshake events, of which incoming alerts matter here. The low
    // byte is the alert's description: a fatal unknown_ca arrives as 0x0230 and is stored as 48.
    if (!(where & SSL_CB_READ_ALERT))
        return;
    if (auto task = handshakeTask(ssl); task && !task->finished)
        task->receivedAlert = value & 0xff;
}

/// The alerts by which a server refuses the client's certificate, or its lack of one.
bool isCertificateAlert(int alert) {
    // Some of these, handshake_failure above all, have other causes too. transferDone therefore
    // asks this question only when the server requested a certificate.
    switch (alert) {
    case SSL_AD_HANDSHAKE_FAILURE:
    case SSL_AD_BAD_CERTIFICATE:
    case SSL_AD_UNSUPPORTED_CERTIFICATE:
    case SSL_AD_CERTIFICATE_REVOKED:
    case SSL_AD_CERTIFICATE_EXPIRED:
    case SSL_AD_CERTIFICATE_UNKNOWN:
    case SSL_AD_UNKNOWN_CA:
    case SSL_AD_ACCESS_DENIED:
    case SSL_AD_CERTIFICATE_REQUIRED:
        return true;
    default:
        return false;
    }
}

CURLcode onSSLContext(CURL*, void* sslContext, void* user) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    auto* task = static_cast<TaskState*>(user);
    // Replaces OpenSSL's own chain check completely, so the verdict rests on what verifyPeer
    // returns.
    SSL_CTX_set_cert_verify_callback(context, &onVerifyCertificate, user);
    // A renegotiation would run the callbacks again, possibly for another task on a reused
    // connection: there is none.
    SSL_CTX_set_options(context, SSL_OP_NO_RENEGOTIATION);
    auto* hook = new HandshakeHook{task->weak_from_this()};
    // On success the context owns the hook and frees it through freeHandshakeHook. On failure it
    // still belongs to this function.
    if (SSL_CTX_set_ex_data(context, handshakeHookIndex(), hook) != 1) {
        delete hook;
        return CURLE_OUT_OF_MEMORY;
    }
    SSL_CTX_set_cert_cb(context, &onClientCertificateRequest, nullptr);
    SSL_CTX_set_info_callback(context, &onTLSInfo);
    return CURLE_OK;
}

struct OpenSSLFree {
    void operator()(X509* p) const { X509_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};

std::unique_ptr<X509, OpenSSLFree> x509Of(const Certificate& certificate) {
    const auto& der = certificate.derRepresentation();
    // The parser advances the pointer it is given, so it gets a separate one. DER that does not
    // parse gives a null result.
    const unsigned char* p = der.data();
    return std::unique_ptr<X509, OpenSSLFree>(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
}

std::unique_ptr<EVP_PKEY, OpenSSLFree> privateKeyOf(const SecIdentity& identity) {
    const auto& key = identity.privateKey.privateKey();
    if (!key)
        return nullptr;
    Data der = key->pkcs8DER();
    const unsigned char* p = der.data();
    std::unique_ptr<EVP_PKEY, OpenSSLFree> pkey(
        d2i_AutoPrivateKey(nullptr, &p, static_cast<long>(der.size())));
    // Wipes the temporary copy of the private key before its memory is freed; the parsed key holds
    // its own data.
    OPENSSL_cleanse(der.data(), der.size());
    return pkey;
}

/// Sets the identity (and the chain after it) as the connection's client certificate.
bool useClientIdentity(SSL* ssl, const URLCredential& credential) {
    auto certificate = x509Of(credential.identity->certificate);
    auto key = privateKeyOf(*credential.identity);
    // Stops at the first failing step, and the last one confirms that key and certificate belong
    // together. OpenSSL takes its own references, so the local owners can go at the end. The
    // credential must have an identity, which the caller checks.
    bool used = certificate && key && SSL_use_certificate(ssl, certificate.get()) == 1 &&
                SSL_use_PrivateKey(ssl, key.get()) == 1 && SSL_check_private_key(ssl) == 1;
    for (const auto& extra : credential.certificates) {
        if (!used)
            break;
        auto chainCertificate = x509Of(extra);
        used = chainCertificate && SSL_add1_chain_cert(ssl, chainCertificate.get()) == 1;
    }
    // Errors left in the thread's OpenSSL queue could be taken for a failure of the next TLS
    // operation on this thread.
    ERR_clear_error();
    return used;
}

Data derOf(X509* cert) {
    // The first call measures and the second writes, advancing its pointer. An encoding failure
    // gives empty data.
    int length = i2d_X509(cert, nullptr);
    if (length <= 0)
        return {};
    Data der(static_cast<std::size_t>(length));
    unsigned char* out = der.data();
    i2d_X509(cert, &out);
    return der;
}

/// Verifies the presented chain for `host` against `store`; on success `trust` holds the chain
/// as built up to its anchor.
void evaluateChain(X509_STORE* store, X509* leaf, STACK_OF(X509) * presented, const std::string& host,
                   ServerTrust& trust) {
    // Clears the result of an earlier evaluation, since verifyPeer runs this twice on the same
    // object when the first store does not vouch for the chain.
    trust.isTrusted = false;
    trust.evaluationError.clear();
    trust.certificateChain.clear();
    X509_STORE_CTX* evaluation = X509_STORE_CTX_new();
    if (evaluation && X509_STORE_CTX_init(evaluation, store, leaf, presented) == 1) {
        X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(evaluation);
        X509_VERIFY_PARAM_set_purpose(parameters, X509_PURPOSE_SSL_SERVER);
        // An address has to match an IP entry of the certificate and a name its host names, so the
        // two are set through different calls.
        if (isIPAddress(host))
            X509_VERIFY_PARAM_set1_ip_asc(parameters, host.c_str());
        else
            X509_VERIFY_PARAM_set1_host(parameters, host.c_str(), host.size());
        trust.isTrusted = X509_verify_cert(evaluation) == 1;
        if (!trust.isTrusted)
            trust.evaluationError = X509_verify_cert_error_string(X509_STORE_CTX_get_error(evaluation));
        // The chain is borrowed from the context, so it is copied out as DER before the context is
        // freed. On failure it stays empty and verifyPeer fills in the presented certificates.
        if (trust.isTrusted)
            if (STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(evaluation))
                for (int i = 0; i < sk_X509_num(chain); ++i)
                    trust.certificateChain.push_back(derOf(sk_X509_value(chain, i)));
    }
    if (evaluation)
        X509_STORE_CTX_free(evaluation);
    ERR_clear_error();
}

} // namespace

void TaskState::requestCancel() {
    // The flag is set before the lock is taken and the waiter tests it under that lock. The
    // notification therefore cannot fall between its test and its sleep and get lost.
    cancelRequested = true;
    std::lock_guard lock(challengeMutex);
    challengeChanged.notify_all();
}

void TaskState::releaseBody() {
    // A block of a whole cap is kept for the next answer without a length: freed, it would stay
    // resident in the allocator beyond the budget.
    if (roomReservedAhead)
        BodyBlockPool::shared().give(std::move(responseBody));
    else
        discardBody(responseBody);
    roomReservedAhead = false;
    // The share goes back after the memory has, and is then set to zero, so a second call releases
    // nothing more.
    if (budget)
        budget->release(budgetTaken);
    budgetTaken = 0;
}

// Covers a task that is destroyed without passing through releaseEasy, so that its share returns
// to the budget.
TaskState::~TaskState() {
    releaseBody();
}

NetworkEngine::NetworkEngine(URLSessionConfiguration configuration,
                             std::shared_ptr<URLSessionDelegate> delegate, SchedulerPtr delegateQueue)
    : configuration(std::move(configuration))
    , delegate(std::move(delegate))
    , delegateQueue(std::move(delegateQueue)) {
    // Comes before the multi handle is made, as curl wants its global set-up first.
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    anchorStore_ = X509_STORE_new();
    // Reads the member through this, because the parameter of the same name has been moved from.
    // One PEM text may hold several certificates, and the loop ends at the first read that fails.
    // The store takes its own reference, so the local one is freed.
    for (const auto& pem : this->configuration.trustAnchorCertificatesPEM) {
        BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
            X509_STORE_add_cert(anchorStore_, cert);
            X509_free(cert);
        }
        ERR_clear_error();
        BIO_free(bio);
    }
}

NetworkEngine::~NetworkEngine() {
    releaseHandles();
}

// Clears each pointer, so that the destructor may call this again after stop has done so.
void NetworkEngine::releaseHandles() {
    X509_STORE_free(anchorStore_);
    anchorStore_ = nullptr;
    if (systemStore_)
        X509_STORE_free(systemStore_);
    systemStore_ = nullptr;
    if (multi_)
        curl_multi_cleanup(multi_);
    multi_ = nullptr;
}

namespace {

// Every engine started, so that the program can end their threads before its exit handlers run.
// Never destroyed: sessions may still be released among those handlers.
struct EngineRegistry {
    std::mutex mutex;
    std::vector<std::weak_ptr<NetworkEngine>> engines;
    bool closed = false;
};

EngineRegistry& engineRegistry() {
    static auto* registry = new EngineRegistry;
    return *registry;
}

} // namespace

void NetworkEngine::start() {
    auto& registry = engineRegistry();
    {
        std::lock_guard registryLock(registry.mutex);
        if (registry.closed) {
            // The program is ending: a session made now gets no thread, and its tasks fail as
            // cancelled.
            std::lock_guard lock(mutex_);
            stopping_ = true;
            return;
        }
        std::erase_if(registry.engines, [](const auto& engine) { return engine.expired(); });
        registry.engines.push_back(weak_from_this());
    }
    // The thread holds a shared reference, so the engine lives at least until run returns, and run
    // returns after a stop. The engine must already be owned by a shared pointer, which is why
    // this cannot happen in the constructor.
    thread_ = std::thread([self = shared_from_this()] {
        // Named, so a process's network threads can be told from curl's short-lived resolvers.
        pthread_setname_np(pthread_self(), "hvk-network");
        self->threadId_ = std::this_thread::get_id();
        self->run();
    });
}

void NetworkEngine::stopAll() {
    std::vector<std::shared_ptr<NetworkEngine>> running;
    {
        auto& registry = engineRegistry();
        std::lock_guard registryLock(registry.mutex);
        registry.closed = true;
        for (auto& engine : registry.engines)
            if (auto live = engine.lock())
                running.push_back(std::move(live));
        registry.engines.clear();
    }
    // Outside the registry lock, because stop waits for a thread whose last work might itself
    // start an engine and need that lock.
    for (auto& engine : running)
        engine->stop();
}

void NetworkEngine::stop() {
    std::vector<std::shared_ptr<TaskState>> unfinished;
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        stopping_ = true;
        for (auto& [id, task] : active_)
            unfinished.push_back(task);
    }
    // Wakes a network thread that is blocked on a delegate's answer. Without this the join below
    // would last until the challenge timed out.
    for (auto& task : unfinished)
        task->requestCancel();
    if (!thread_.joinable())
        return;
    curl_multi_wakeup(multi_);
    // A thread cannot join itself. Detached, it leaves the loop by itself and its shared reference
    // keeps the engine alive until then; the destructor frees the handles.
    if (std::this_thread::get_id() == threadId_.load()) {
        thread_.detach();
        return;
    }
    thread_.join();
    // Its connections and stores go now, while TLS is still set up: the engine itself may
    // outlive the library's own clean-up at exit.
    std::lock_guard lock(mutex_);
    releaseHandles();
}

bool NetworkEngine::post(std::function<void()> command) {
    {
        // A command accepted here does run: the loop takes the list and reads the stopping flag
        // under one lock. On false the command is dropped and the caller has to settle the task
        // itself.
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        commands_.push_back(std::move(command));
        // Under the lock: once stopped, the multi handle goes.
        curl_multi_wakeup(multi_);
    }
    return true;
}

std::shared_ptr<TaskState> NetworkEngine::makeTask(URLRequest request, DataTaskCompletion completion) {
    auto task = std::make_shared<TaskState>();
    task->id = nextTaskId_++;
    task->engine = this;
    // The original request stays as it was, so that a later hop can be compared with the origin
    // first asked. The current one changes with redirects.
    task->originalRequest = request;
    task->currentRequest = std::move(request);
    task->completion = std::move(completion);
    task->maximumBodySize = configuration.maximumResponseBodySize;
    task->budget = configuration.responseMemoryBudget;
    return task;
}

void NetworkEngine::resume(const std::shared_ptr<TaskState>& task) {
    auto expected = URLSessionTask::State::suspended;
    // Lets a suspended task start once; a second call, or one on a task that has ended, finds
    // another state and does nothing.
    if (!task->state.compare_exchange_strong(expected, URLSessionTask::State::running))
        return;
    {
        std::lock_guard lock(mutex_);
        if (!stopping_)
            active_[task->id] = task;
    }
    bool posted = post([this, task] {
        if (task->finished)
            return;
        // A cancel may have arrived between the posting and the running of this command.
        if (task->cancelRequested)
            return fail(task, URLError::Code::cancelled);
        startTransfer(task);
    });
    if (!posted)
        fail(task, URLError::Code::cancelled);
}

void NetworkEngine::cancel(const std::shared_ptr<TaskState>& task) {
    if (task->finished)
        return;
    auto expected = URLSessionTask::State::running;
    // Changes the state of a running task. A suspended one keeps its state until the failure below
    // completes it.
    task->state.compare_exchange_strong(expected, URLSessionTask::State::canceling);
    task->requestCancel();
    if (!post([this, task] { fail(task, URLError::Code::cancelled); }))
        fail(task, URLError::Code::cancelled);
}

void NetworkEngine::cancelAll() {
    std::vector<std::shared_ptr<TaskState>> tasks;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, task] : active_)
            tasks.push_back(task);
    }
    // Works on a copy without the lock, since finishing a task takes the same mutex and erases
    // from the map.
    for (auto& task : tasks)
        cancel(task);
}

void NetworkEngine::run() {
    for (;;) {
        std::vector<std::function<void()>> commands;
        bool stopping;
        {
            std::lock_guard lock(mutex_);
            // Swapped out, so that the commands run without the lock and may post further ones,
            // which the next pass handles.
            commands.swap(commands_);
            stopping = stopping_;
        }
        for (auto& command : commands)
            command();
        if (stopping)
            break;

        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            auto it = running_.find(message->easy_handle);
            if (it == running_.end())
                continue;
            // A copy of the pointer, because transferDone may erase the map entry that holds it.
            auto task = it->second;
            transferDone(task, message->data.result);
        }
        checkIdleTimeouts();

        long curlTimeout = -1;
        curl_multi_timeout(multi_, &curlTimeout);
        // A negative value means that curl has no timer. The wait is at most one second in any
        // case.
        long wait = curlTimeout < 0 ? 1000 : std::min(curlTimeout, 1000L);
        auto now = Clock::now();
        for (auto& [easy, task] : running_) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(task->lastActivity +
                                                                              task->idleTimeout - now);
            // Shortens the wait to the nearest idle time-out. With 250 ms left and a curl timer of
            // 600 ms it waits 251 ms. The extra millisecond makes up for rounding down, which
            // would otherwise wake the loop just before the time-out counts as passed.
            wait = std::clamp(static_cast<long>(left.count()) + 1, 0L, wait);
        }
        curl_multi_poll(multi_, nullptr, 0, static_cast<int>(wait), nullptr);
    }
    // Stopping: every task that has not completed ends as cancelled.
    std::vector<std::shared_ptr<TaskState>> unfinished;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, task] : active_)
            unfinished.push_back(task);
    }
    for (auto& task : unfinished)
        fail(task, URLError::Code::cancelled);
    // Tasks finished from another thread have left the active map but still hold their curl
    // handles. They are released here, on the thread that owns them.
    for (auto& [easy, task] : running_)
        releaseEasy(*task);
    running_.clear();
}

std::optional<CachedURLResponse> NetworkEngine::usableCachedResponse(const URLRequest& request) const {
    if (!configuration.urlCache || request.httpMethod != "GET")
        return std::nullopt;
    // The protocol policy on a request means that the session's own policy applies.
    auto policy = request.cachePolicy == URLRequestCachePolicy::useProtocolCachePolicy
                      ? configuration.requestCachePolicy
                      : request.cachePolicy;
    if (policy == URLRequestCachePolicy::reloadIgnoringLocalCacheData)
        return std::nullopt;
    if (hasDirective(cacheControl(request.headers), "no-cache"))
        return std::nullopt;
    auto cached = configuration.urlCache->cachedResponse(request);
    if (!cached)
        return std::nullopt;
    // returnCacheDataElseLoad accepts a stored answer of whatever age. Under the other policies a
    // stale one is treated as absent and the request goes out in full.
    if (policy == URLRequestCachePolicy::returnCacheDataElseLoad || isFresh(*cached))
        return cached;
    return std::nullopt;
}

void NetworkEngine::startTransfer(const std::shared_ptr<TaskState>& task) {
    // Runs for the first request and again for each redirect that is followed, always on the
    // network thread. Files are handled before the connectivity check, so they load without a
    // network.
    const auto& request = task->currentRequest;
    if (!request.url)
        return fail(task, URLError::Code::badURL);
    auto scheme = lowercased(request.url->scheme().value_or(""));
    if (scheme == "file")
        return loadFile(task);
    if (scheme != "http" && scheme != "https")
        return fail(task, URLError::Code::unsupportedURL);
    if (!request.url->host() || request.url->host()->empty())
        return fail(task, URLError::Code::badURL);
    if (configuration.network && !configuration.network->isConnected())
        return fail(task, URLError::Code::notConnectedToInternet);
    if (auto cached = usableCachedResponse(request))
        return finish(task, DataTaskResult{std::move(cached->data), cached->response, std::nullopt});

    // The time-out bounds the whole load, not only the silences: an answer that trickles in
    // would otherwise keep its caller waiting for good.
    const auto now = Clock::now();
    // Set at the first hop and kept afterwards, so redirects share one limit. With a request
    // time-out of 60 seconds and a resource time-out of 30, the whole load has 30.
    if (!task->deadline)
        task->deadline =
            now + durationOf(std::min(requestTimeout(request), configuration.timeoutIntervalForResource));
    if (now >= *task->deadline)
        return fail(task, URLError::Code::timedOut);

    task->easy = curl_easy_init();
    if (!task->easy || !configureEasy(*task)) {
        // Also frees a header list that was partly built before the configuration failed.
        releaseEasy(*task);
        return fail(task, URLError::Code::badURL);
    }
    running_[task->easy] = task;
    curl_multi_add_handle(multi_, task->easy);
}

bool NetworkEngine::configureEasy(TaskState& task) {
    const auto& request = task.currentRequest;
    CURL* easy = task.easy;

    HTTPHeaders headers = request.headers;
    // After a redirect to another origin the session's own headers are for the origin it was
    // asked for, not for this one.
    const bool atAnotherOrigin =
        task.originalRequest.url && !isSameOrigin(*request.url, *task.originalRequest.url);
    const HTTPHeaders additional = atAnotherOrigin
                                       ? headersForAnotherOrigin(configuration.httpAdditionalHeaders)
                                       : configuration.httpAdditionalHeaders;
    // The request's own headers win, then the session's. Stored cookies follow, unless a Cookie
    // header is already present.
    for (const auto& [name, value] : additional.fields())
        if (!headers.contains(name))
            headers.append(name, value);
    if (configuration.httpShouldSetCookies && configuration.httpCookieStorage &&
        !headers.contains("Cookie")) {
        auto cookieFields =
            HTTPCookie::requestHeaderFields(configuration.httpCookieStorage->cookies(*request.url));
        for (const auto& [name, value] : cookieFields.fields())
            headers.append(name, value);
    }
    for (const auto& [name, value] : headers.fields()) {
        if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string::npos)
            return false;
        // In curl's header list a name followed by a semicolon sends the field with an empty
        // value, while a name with a bare colon would suppress it.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        task.headerList = curl_slist_append(task.headerList, line.c_str());
    }
    // Suppresses curl's own Expect header, which would hold an upload back while waiting for the
    // server's go-ahead.
    task.headerList = curl_slist_append(task.headerList, "Expect:");

    const TimeInterval timeout = requestTimeout(request);
    task.idleTimeout = durationOf(timeout);
    task.lastActivity = Clock::now();
    // Relies on startTransfer having set the deadline.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*task.deadline - task.lastActivity);
    // A task may come here again after a redirect, and what the earlier hop left behind must not
    // colour this one's outcome.
    task.responseBody.clear();
    task.responseHeaders = {};
    task.trustFailure.reset();
    task.clientCertificateRequested = false;
    task.clientCertificatePresented = false;
    task.receivedAlert.reset();
    task.bodyTooLong = false;

    curl_easy_setopt(easy, CURLOPT_URL, request.url->absoluteString().c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &task);
    // Keeps curl from using signals for its time-outs, which does not go together with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    // Redirects are followed by the redirect method instead, where the origin rules and the
    // delegate get their say.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, task.headerList);
    // At least one millisecond, because zero would select curl's default here and no limit at all
    // for the time-out below.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1.0, timeout * 1000)));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::int64_t>(1, left.count())));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &task);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &task);
    // Curl calls the progress function only when this option is off, and cancelling depends on
    // that function.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &task);

    const auto& method = request.httpMethod.empty() ? std::string("GET") : request.httpMethod;
    if (method == "GET" && !request.body) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        // Tells curl that no body will follow; it would otherwise wait for the length the headers
        // announce.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (hasLineBreak(method) || method.find(' ') != std::string::npos)
            return false;
        // Curl does not copy the posted bytes, so they are kept in the task for as long as the
        // transfer runs.
        task.requestBody = request.body.value_or(Data{});
        if (request.body || method == "POST" || method == "PUT" || method == "PATCH") {
            // The size is given explicitly because the body may contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(task.requestBody.size()));
            curl_easy_setopt(
                easy, CURLOPT_POSTFIELDS,
                task.requestBody.empty() ? "" : reinterpret_cast<const char*>(task.requestBody.data()));
        }
        // Restores the real method name, since setting post fields turns the request into a POST.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    if (lowercased(request.url->scheme().value_or("")) == "https") {
        // The trust decision is ours, in the verify callback: curl checks neither the chain
        // result nor the host name itself, and every new connection is evaluated afresh.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
        // A resumed TLS session brings no certificate exchange, so the verify callback would not
        // run for it.
        curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &onSSLContext);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &task);
    }
    return true;
}

bool NetworkEngine::verifyPeer(TaskState& task, void* context) {
    auto* storeContext = static_cast<X509_STORE_CTX*>(context);
    X509* leaf = X509_STORE_CTX_get0_cert(storeContext);
    STACK_OF(X509)* presented = X509_STORE_CTX_get0_untrusted(storeContext);
    std::string host = task.currentRequest.url->host().value_or("");

    ServerTrust trust;
    trust.host = host;
    // The session's own anchors first: a chain they vouch for needs no system store, which is
    // then never loaded (the offline app's loopback back-end is such a chain).
    evaluateChain(anchorStore_, leaf, presented, host, trust);
    if (!trust.isTrusted && configuration.usesSystemTrustStore) {
        if (X509_STORE* store = systemTrustStore())
            evaluateChain(store, leaf, presented, host, trust);
        else
            trust.evaluationError = "the system's trust store could not be loaded";
    }
    // No store vouched for the chain, so the delegate is shown what the server sent: the leaf
    // first, then the others without repeating it.
    if (trust.certificateChain.empty()) {
        if (leaf)
            trust.certificateChain.push_back(derOf(leaf));
        for (int i = 0; presented && i < sk_X509_num(presented); ++i) {
            X509* cert = sk_X509_value(presented, i);
            if (leaf && X509_cmp(cert, leaf) == 0)
                continue;
            trust.certificateChain.push_back(derOf(cert));
        }
    }

    bool accept = trust.isTrusted;
    if (!trust.isTrusted)
        task.trustFailure = URLError::Code::serverCertificateUntrusted;
    // The delegate is asked about a chain that passed as well, so it can refuse one that the
    // stores accept.
    if (delegate) {
        URLAuthenticationChallenge challenge;
        challenge.protectionSpace.host = host;
        challenge.protectionSpace.port = task.currentRequest.url->port().value_or(443);
        challenge.serverTrust = trust;
        auto answer = askDelegate(task, std::move(challenge), URLError::Code::timedOut);
        if (!answer)
            return false;
        switch (answer->first) {
        case URLSessionAuthChallengeDisposition::performDefaultHandling:
            // Keeps the verdict of the evaluation, including the failure code set above.
            break;
        case URLSessionAuthChallengeDisposition::useCredential:
            // A credential accepts the chain even where the evaluation failed, and clears that
            // failure. Choosing this answer without a credential refuses it.
            accept = answer->second.has_value();
            if (accept)
                task.trustFailure.reset();
            else
                task.trustFailure = URLError::Code::serverCertificateUntrusted;
            break;
        case URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge:
            accept = false;
            task.trustFailure = URLError::Code::cancelled;
            break;
        case URLSessionAuthChallengeDisposition::rejectProtectionSpace:
            accept = false;
            task.trustFailure = URLError::Code::serverCertificateUntrusted;
            break;
        }
    }
    X509_STORE_CTX_set_error(storeContext, accept ? X509_V_OK : X509_V_ERR_APPLICATION_VERIFICATION);
    return accept;
}

std::optional<NetworkEngine::ChallengeAnswer>
NetworkEngine::askDelegate(TaskState& task, URLAuthenticationChallenge challenge, URLError::Code onTimeout) {
    std::uint64_t serial;
    {
        std::lock_guard lock(task.challengeMutex);
        // The number tells this question from earlier ones. If the first timed out and a second is
        // waiting, a late reply to the first carries the old number and is ignored. The old answer
        // is cleared before the new question is scheduled, so a quick reply is not wiped out.
        serial = ++task.challengeSerial;
        task.challengeAnswer.reset();
    }
    // The task state outlives the wait: the answer may come after the task gave up.
    std::shared_ptr<TaskState> keep = task.shared_from_this();
    delegateQueue->schedule([delegate = delegate, challenge = std::move(challenge), keep, serial] {
        delegate->didReceiveChallenge(challenge,
                                      [keep, serial](URLSessionAuthChallengeDisposition disposition,
                                                     std::optional<URLCredential> credential) {
                                          std::lock_guard lock(keep->challengeMutex);
                                          if (keep->challengeSerial != serial || keep->challengeAnswer)
                                              return;
                                          keep->challengeAnswer.emplace(disposition, std::move(credential));
                                          keep->challengeChanged.notify_all();
                                      });
    });
    // Blocks the network thread, and with it the engine's other transfers, until an answer, a
    // cancel, the idle time-out or the task's deadline.
    std::unique_lock lock(task.challengeMutex);
    auto until = Clock::now() + task.idleTimeout;
    if (task.deadline)
        until = std::min(until, *task.deadline);
    bool answered = task.challengeChanged.wait_until(
        lock, until, [&] { return task.challengeAnswer.has_value() || task.cancelRequested.load(); });
    // The time spent waiting for the delegate is not silence of the server, so the idle time
    // starts anew.
    task.lastActivity = Clock::now();
    // A cancel wins even when an answer has arrived as well.
    if (task.cancelRequested) {
        task.trustFailure = URLError::Code::cancelled;
        return std::nullopt;
    }
    if (!answered) {
        task.trustFailure = onTimeout;
        return std::nullopt;
    }
    return std::move(task.challengeAnswer);
}

bool NetworkEngine::presentClientCertificate(TaskState& task, void* sslHandle) {
    auto* ssl = static_cast<SSL*>(sslHandle);
    // Set before the delegate is consulted, so that a later refusal by the server can be reported
    // as a missing certificate.
    task.clientCertificateRequested = true;
    // Without a delegate the handshake goes on without a certificate, as default handling does.
    if (!delegate)
        return true;
    URLAuthenticationChallenge challenge;
    challenge.protectionSpace.host = task.currentRequest.url->host().value_or("");
    challenge.protectionSpace.port = task.currentRequest.url->port().value_or(443);
    challenge.protectionSpace.authenticationMethod = URLProtectionSpace::clientCertificate;
    if (STACK_OF(X509_NAME)* names = SSL_get_client_CA_list(ssl))
        for (int i = 0; i < sk_X509_NAME_num(names); ++i) {
            // OpenSSL allocates the buffer when it is given a null pointer, so it is freed on each
            // pass after the bytes are copied.
            unsigned char* der = nullptr;
            const int length = i2d_X509_NAME(sk_X509_NAME_value(names, i), &der);
            if (length > 0)
                challenge.protectionSpace.distinguishedNames.emplace_back(der, der + length);
            OPENSSL_free(der);
        }
    auto answer = askDelegate(task, std::move(challenge), URLError::Code::cancelled);
    if (!answer)
        return false;
    switch (answer->first) {
    case URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge:
        task.trustFailure = URLError::Code::cancelled;
        return false;
    case URLSessionAuthChallengeDisposition::useCredential:
        // A credential without an identity goes on without a certificate and leaves the decision
        // to the server.
        if (answer->second && answer->second->identity) {
            if (!useClientIdentity(ssl, *answer->second)) {
                task.trustFailure = URLError::Code::secureConnectionFailed;
                return false;
            }
            task.clientCertificatePresented = true;
        }
        return true;
    case URLSessionAuthChallengeDisposition::performDefaultHandling:
    case URLSessionAuthChallengeDisposition::rejectProtectionSpace:
        return true;
    }
    return true;
}

X509_STORE* NetworkEngine::systemTrustStore() {
    // One attempt per engine: a failure leaves the pointer null and is not repeated. The session's
    // anchors go in as well, so a chain may use either source.
    std::call_once(systemStoreOnce_, [this] {
        X509_STORE* store = X509_STORE_new();
        if (store && addTrustAnchors(anchorStore_, store) && addSystemTrustAnchors(store))
            systemStore_ = store;
        else if (store)
            X509_STORE_free(store);
    });
    return systemStore_;
}

void NetworkEngine::loadFile(const std::shared_ptr<TaskState>& task) {
    const URL& url = *task->currentRequest.url;
    std::ifstream file(url.path(), std::ios::binary);
    if (!file)
        return fail(task, URLError::Code::fileDoesNotExist);
    // In blocks: read a character at a time, the offline answers cost the sanitizer build's
    // network thread a noticeable share of its time.
    Data data;
    std::array<char, 64 * 1024> block;
    // The last block is usually short and sets the fail state, yet its bytes count. A file of 100
    // KiB gives 64, then 36, and the next read yields nothing and ends the loop.
    while (file.read(block.data(), block.size()) || file.gcount() > 0)
        data.insert(data.end(), block.data(), block.data() + file.gcount());
    if (file.bad())
        return fail(task, URLError::Code::fileDoesNotExist);
    auto response = std::make_shared<URLResponse>(url, mimeTypeForPath(url.pathExtension()),
                                                  static_cast<std::int64_t>(data.size()));
    finish(task, DataTaskResult{std::move(data), std::move(response), std::nullopt});
}

void NetworkEngine::transferDone(const std::shared_ptr<TaskState>& task, int result) {
    auto code = static_cast<CURLcode>(result);
    // The order goes from the most specific cause to the least. Curl's code alone would not tell a
    // refused certificate or an oversized body from other stopped transfers, so the task's flags
    // are asked before errorCode.
    if (code != CURLE_OK) {
        if (task->cancelRequested)
            return fail(task, URLError::Code::cancelled);
        if (task->trustFailure)
            return fail(task, *task->trustFailure);
        // With TLS 1.3 a server may refuse the client's certificate after the client has completed
        // its handshake, so the failure can surface as a plain read error. The recorded alert
        // still identifies it.
        if (task->clientCertificateRequested && task->receivedAlert &&
            isCertificateAlert(*task->receivedAlert))
            return fail(task, task->clientCertificatePresented ? URLError::Code::clientCertificateRejected
                                                               : URLError::Code::clientCertificateRequired);
        if (task->bodyTooLong)
            return fail(task, URLError::Code::dataLengthExceedsMaximum);
        return fail(task, errorCode(code));
    }
    long status = 0;
    curl_easy_getinfo(task->easy, CURLINFO_RESPONSE_CODE, &status);
    const URL& url = *task->currentRequest.url;
    auto response = std::make_shared<HTTPURLResponse>(url, static_cast<int>(status), task->responseHeaders);
    // Stored before a redirect is followed, so that the next hop can already send the cookies. An
    // HTTP error status is no failure here: a 404 finishes with its response and no error.
    if (configuration.httpShouldSetCookies && configuration.httpCookieStorage)
        configuration.httpCookieStorage->storeCookies(response->headers, url);
    if (redirect(task, response))
        return;

    const auto& request = task->currentRequest;
    // Checked before the copy: a body larger than the whole cache would be copied only to go.
    if (configuration.urlCache && request.httpMethod == "GET" && status == 200 &&
        task->responseBody.size() <= configuration.urlCache->memoryCapacity() &&
        !hasDirective(cacheControl(request.headers), "no-store") &&
        !hasDirective(cacheControl(response->headers), "no-store"))
        configuration.urlCache->storeCachedResponse(
            CachedURLResponse{response, task->responseBody, Date::now()}, request);
    // After the cache has taken its copy, because this may move the body out of the task.
    Data body = handedOn(*task);
    finish(task, DataTaskResult{std::move(body), response, std::nullopt});
}

bool NetworkEngine::redirect(const std::shared_ptr<TaskState>& task,
                             const std::shared_ptr<const HTTPURLResponse>& response) {
    // Returns true once it has taken charge of the task. On false the answer goes to the caller as
    // it is, for instance a 304 or a redirect without a usable Location.
    int status = response->statusCode;
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
        return false;
    auto location = response->value("Location");
    if (!location)
        return false;
    auto target = URL::parse(trim(*location), *task->currentRequest.url);
    if (!target)
        return false;
    // A delegate is still asked about a target of another scheme (an app's address): it may refuse
    // the redirect and take the answer itself. Followed, such a target fails below.
    if (auto refused = refusedRedirect(*task->currentRequest.url, *target);
        refused && (!delegate || *refused != URLError::Code::unsupportedURL)) {
        fail(task, *refused, *target);
        return true;
    }

    URLRequest next = task->currentRequest;
    next.url = *target;
    next.headers = headersForHop(*task->currentRequest.url, next);
    // A 303 turns methods other than HEAD into GET, while 301 and 302 do so for POST alone. With
    // 307 and 308 the method and body are kept.
    bool becomesGet = (status == 303 && next.httpMethod != "HEAD") ||
                      ((status == 301 || status == 302) && next.httpMethod == "POST");
    if (becomesGet) {
        next.httpMethod = "GET";
        next.body.reset();
        next.headers.remove("Content-Type");
        next.headers.remove("Content-Length");
    }
    // Sixteen redirects are followed and the seventeenth fails.
    if (++task->redirects > 16) {
        fail(task, URLError::Code::httpTooManyRedirects);
        return true;
    }
    // The order matters: releaseEasy discards the body and clears the handle, so the body is taken
    // out and the map entry erased by that handle first.
    Data body = handedOn(*task);
    running_.erase(task->easy);
    releaseEasy(*task);

    if (!delegate) {
        task->currentRequest = std::move(next);
        startTransfer(task);
        return true;
    }
    // The queued work must not keep the engine alive. Until the decision comes the task has no
    // transfer, so the idle check passes it by, but it stays in the active map where a stop finds
    // it.
    std::weak_ptr<NetworkEngine> weakSelf = weak_from_this();
    delegateQueue->schedule([weakSelf, delegate = delegate, task, response, next = std::move(next),
                             body = std::move(body)]() mutable {
        if (task->finished)
            return;
        auto decision = delegate->willPerformHTTPRedirection(*response, std::move(next));
        auto self = weakSelf.lock();
        if (!self)
            return;
        // The decision is carried back to the network thread, which owns the transfers. If the
        // engine is stopping, the post is refused and the end of run settles the task as
        // cancelled.
        self->post([self = self.get(), task, response, decision = std::move(decision),
                    body = std::move(body)]() mutable {
            if (task->finished)
                return;
            if (task->cancelRequested)
                return self->fail(task, URLError::Code::cancelled);
            // Refusing the redirect makes the redirect answer itself, with its body, the result.
            if (!decision)
                return self->finish(task, DataTaskResult{std::move(body), response, std::nullopt});
            // The delegate may have chosen another target: it meets the same rules.
            if (!decision->url)
                return self->fail(task, URLError::Code::badURL);
            if (auto refused = refusedRedirect(*task->currentRequest.url, *decision->url))
                return self->fail(task, *refused, *decision->url);
            // Applied again because the delegate may have changed the target or put headers back.
            decision->headers = headersForHop(*task->currentRequest.url, *decision);
            task->currentRequest = std::move(*decision);
            self->startTransfer(task);
        });
    });
    return true;
}

TimeInterval NetworkEngine::requestTimeout(const URLRequest& request) const {
    TimeInterval timeout = request.timeoutInterval.value_or(configuration.timeoutIntervalForRequest);
    // Zero or a negative number on the request falls back to the session's value.
    return timeout > 0 ? timeout : configuration.timeoutIntervalForRequest;
}

void NetworkEngine::checkIdleTimeouts() {
    auto now = Clock::now();
    std::vector<std::shared_ptr<TaskState>> expired;
    for (auto& [easy, task] : running_)
        if (now - task->lastActivity > task->idleTimeout)
            expired.push_back(task);
    // Failing a task erases it from the running map, so the expired ones are collected before this
    // loop.
    for (auto& task : expired)
        fail(task, URLError::Code::timedOut);
}

void NetworkEngine::releaseEasy(TaskState& task) {
    if (task.easy) {
        // The handle leaves the multi handle before it is destroyed, and the header list is freed
        // after it, because curl refers to the list during the transfer. The caller removes the
        // entry in the running map.
        curl_multi_remove_handle(multi_, task.easy);
        curl_easy_cleanup(task.easy);
    }
    if (task.headerList)
        curl_slist_free_all(task.headerList);
    task.headerList = nullptr;
    task.easy = nullptr;
    // What a finished answer kept has moved on with its result by now.
    task.releaseBody();
}

void NetworkEngine::fail(const std::shared_ptr<TaskState>& task, URLError::Code code) {
    fail(task, code, task->currentRequest.url);
}

void NetworkEngine::fail(const std::shared_ptr<TaskState>& task, URLError::Code code,
                         const std::optional<URL>& at) {
    DataTaskResult result;
    result.error = URLError{code, origin(at)};
    finish(task, std::move(result));
}

void NetworkEngine::finish(const std::shared_ptr<TaskState>& task, DataTaskResult result) {
    // The exchange lets one caller through when a cancel and a finished transfer meet, so the
    // completion is queued once at most.
    if (task->finished.exchange(true))
        return;
    // Off the network thread (the engine has stopped) the thread itself releases the handles.
    if (std::this_thread::get_id() == threadId_.load() && task->easy) {
        running_.erase(task->easy);
        releaseEasy(*task);
    }
    {
        std::lock_guard lock(mutex_);
        active_.erase(task->id);
    }
    task->state = URLSessionTask::State::completed;
    // Moved out of the task, so that what the completion captured is not held for as long as the
    // task lives.
    auto completion = std::move(task->completion);
    task->completion = nullptr;
    if (!completion)
        return;
    delegateQueue->schedule([completion = std::move(completion), result = std::move(result)]() mutable {
        completion(std::move(result));
    });
}

} // namespace hvk::detail
