#pragma once
// `URLSession`: loads requests on one network thread of its own and delivers completions and
// delegate calls on its delegate queue (the main queue unless another is given).
#include "dispatch/Scheduler.h"
#include "foundation/Data.h"
#include "keychain/SecKey.h"
#include "net/HTTPCookieStorage.h"
#include "net/NWPathMonitor.h"
#include "net/ResponseMemoryBudget.h"
#include "net/URLCache.h"
#include "net/URLError.h"
#include "net/URLRequest.h"
#include "net/URLResponse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct URLSessionConfiguration {
    /// Shared memory cache and shared cookie storage, and the process's added trust anchors.
    static URLSessionConfiguration defaultConfiguration();
    /// A certificate (PEM) that every default configuration made afterwards trusts as well: a
    /// server of the device itself, whose certificate exists only while the process runs.
    static void addDefaultTrustAnchor(std::string certificatePEM);
    /// A cache and a cookie storage of its own.
    static URLSessionConfiguration ephemeral();

    /// The time-out of a request that sets none of its own (see `URLRequest::timeoutInterval`).
    TimeInterval timeoutIntervalForRequest = 60;
    /// Longest time for a whole load, whatever the request's time-out.
    TimeInterval timeoutIntervalForResource = 7 * 24 * 3600;
    /// Sent with every request that does not set the same header itself.
    HTTPHeaders httpAdditionalHeaders;
    URLRequestCachePolicy requestCachePolicy = URLRequestCachePolicy::useProtocolCachePolicy;
    std::shared_ptr<URLCache> urlCache;
    std::shared_ptr<HTTPCookieStorage> httpCookieStorage;
    /// Send stored cookies and store the cookies of answers.
    bool httpShouldSetCookies = true;
    /// Certificates (PEM) trusted in addition to, or instead of, the system's trust store.
    std::vector<std::string> trustAnchorCertificatesPEM;
    bool usesSystemTrustStore = true;
    /// The device network the session loads through; when it is off, loads fail with
    /// `notConnectedToInternet`.
    std::shared_ptr<SimulatedNetwork> network = SimulatedNetwork::shared();
    /// Largest answer body kept in memory (after decoding); a longer one fails the load with
    /// `dataLengthExceedsMaximum` instead of exhausting memory.
    std::size_t maximumResponseBodySize = 64 * 1024 * 1024;
    /// What the answers being received hold together, shared with every session of the same
    /// budget; an answer that finds no room in it fails like one over the maximum size. None: no
    /// bound but the maximum size.
    std::shared_ptr<ResponseMemoryBudget> responseMemoryBudget = ResponseMemoryBudget::shared();
};

enum class URLSessionAuthChallengeDisposition {
    useCredential,
    performDefaultHandling,
    cancelAuthenticationChallenge,
    rejectProtectionSpace,
};

/// The peer of a TLS connection as the ordinary evaluation saw it.
struct ServerTrust {
    std::string host;
    /// DER certificates: the chain as evaluated (leaf first, up to the anchor) when it is
    /// trusted, else as the server presented it.
    std::vector<Data> certificateChain;
    /// Whether the chain is valid for the host against the trust store and anchors.
    bool isTrusted = false;
    /// OpenSSL's reason when it is not.
    std::string evaluationError;
};

struct URLProtectionSpace {
    std::string host;
    int port = 0;
    static constexpr const char* serverTrust = "ServerTrust";
    /// The server asked for a certificate of the client during the handshake.
    static constexpr const char* clientCertificate = "ClientCertificate";
    /// HTTP authentication methods: this layer raises none, but delegates meet them.
    static constexpr const char* httpBasic = "HTTPBasic";
    static constexpr const char* httpDigest = "HTTPDigest";
    std::string authenticationMethod = serverTrust;
    /// For a client-certificate challenge: the DER names of the issuers the server accepts, as it
    /// listed them (often none).
    std::vector<Data> distinguishedNames;
};

struct URLAuthenticationChallenge {
    URLProtectionSpace protectionSpace;
    /// Server-trust challenges only.
    std::optional<ServerTrust> serverTrust;
};

enum class URLCredentialPersistence { none, forSession, permanent };

/// The answer to a challenge: the evaluated trust of a server-trust challenge, or the identity
/// (certificate and private key) presented for a client-certificate challenge.
struct URLCredential {
    URLCredential() = default;
    explicit URLCredential(ServerTrust trust)
        : trust(std::move(trust)) {}

    ServerTrust trust;
    std::optional<SecIdentity> identity;
    /// Sent after the identity's certificate, as the chain up to the server's anchor.
    std::vector<Certificate> certificates;
    URLCredentialPersistence persistence = URLCredentialPersistence::forSession;

    static URLCredential forTrust(ServerTrust trust) { return URLCredential{std::move(trust)}; }
    static URLCredential forIdentity(SecIdentity identity, std::vector<Certificate> certificates,
                                     URLCredentialPersistence persistence) {
        URLCredential credential;
        credential.identity = std::move(identity);
        credential.certificates = std::move(certificates);
        credential.persistence = persistence;
        return credential;
    }
};

class URLSessionTask;

class URLSessionDelegate {
public:
    using ChallengeCompletion =
        std::function<void(URLSessionAuthChallengeDisposition, std::optional<URLCredential>)>;

    virtual ~URLSessionDelegate() = default;

    /// A challenge of a new TLS connection: server trust once the server's chain is evaluated,
    /// client certificate when (and only when) the server asks for one. Answer once, from any
    /// thread; the handshake waits (at most the request's time-out). The default performs default
    /// handling: the ordinary trust decision, or no client certificate.
    ///
    /// For a client certificate, `useCredential` with an identity presents it; default handling,
    /// `rejectProtectionSpace` or a credential without identity go on without one (the server may
    /// then refuse: `clientCertificateRequired`, or `clientCertificateRejected` for a certificate
    /// it refused); cancelling, or no answer in time, ends the task as `cancelled`.
    virtual void didReceiveChallenge(const URLAuthenticationChallenge& challenge,
                                     ChallengeCompletion completion);

    /// A 3xx answer with a Location. Return the request to follow (possibly changed), or none to
    /// finish the task with the 3xx answer itself. The default follows. Targets other than http
    /// and https, and steps from https down to http, fail the task without asking. On the way to
    /// another origin (scheme, host or port) only the neutral headers go along (Accept,
    /// Accept-Language, Content-Language, Content-Type, User-Agent): `newRequest` comes without
    /// the others, and whatever is returned is held to the same rules.
    virtual std::optional<URLRequest> willPerformHTTPRedirection(const HTTPURLResponse& response,
                                                                 URLRequest newRequest);
};

struct DataTaskResult {
    Data data;
    std::shared_ptr<const URLResponse> response;
    std::optional<URLError> error;

    /// The response when it is an HTTP one.
    const HTTPURLResponse* httpResponse() const {
        return dynamic_cast<const HTTPURLResponse*>(response.get());
    }
};

using DataTaskCompletion = std::function<void(DataTaskResult)>;

namespace detail {
struct TaskState;
class NetworkEngine;
} // namespace detail

class URLSessionTask {
public:
    enum class State { running, suspended, canceling, completed };

    ~URLSessionTask();
    URLSessionTask(const URLSessionTask&) = delete;
    URLSessionTask& operator=(const URLSessionTask&) = delete;

    /// Starts the load; later calls do nothing.
    void resume();
    /// Ends the load; the completion gets `URLError::Code::cancelled` unless it already ran or
    /// is on its way. The completion runs exactly once either way.
    void cancel();

    State state() const;
    std::uint64_t taskIdentifier() const;
    const URLRequest& originalRequest() const;

private:
    friend class URLSession;
    URLSessionTask(std::shared_ptr<detail::NetworkEngine> engine, std::shared_ptr<detail::TaskState> state);
    std::shared_ptr<detail::NetworkEngine> engine_;
    std::shared_ptr<detail::TaskState> state_;
};

using URLSessionDataTask = URLSessionTask;

class URLSession {
public:
    /// Without a delegate queue, delivery is on the main queue.
    static std::shared_ptr<URLSession> make(URLSessionConfiguration configuration,
                                            std::shared_ptr<URLSessionDelegate> delegate = nullptr,
                                            SchedulerPtr delegateQueue = nullptr);
    /// A process-wide session with the default configuration and no delegate.
    static std::shared_ptr<URLSession> shared();
    /// For the end of the program, before it exits: cancels every session's tasks and ends their
    /// network threads; sessions made afterwards fail their tasks as cancelled. A thread left in
    /// a handshake would read what the exit handlers have freed.
    static void stopAll();

    /// Cancels the tasks still running and stops the network thread.
    ~URLSession();
    URLSession(const URLSession&) = delete;
    URLSession& operator=(const URLSession&) = delete;

    std::shared_ptr<URLSessionDataTask> dataTask(URLRequest request, DataTaskCompletion completion);
    std::shared_ptr<URLSessionDataTask> dataTask(URL url, DataTaskCompletion completion);

    const URLSessionConfiguration& configuration() const;
    const std::shared_ptr<URLSessionDelegate>& delegate() const;
    /// Cancels every task that has not completed.
    void invalidateAndCancel();

private:
    explicit URLSession(std::shared_ptr<detail::NetworkEngine> engine);
    std::shared_ptr<detail::NetworkEngine> engine_;
};

} // namespace hvk
