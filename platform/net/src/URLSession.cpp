/*
 * The public face of the network engine: sessions and tasks hold little themselves and pass their
 * calls on to it. A configuration is made first, then a session starts an engine with it, and each
 * task pairs that engine with its own state. Sessions and tasks share ownership of the engine, but
 * the end of the session stops it.
 */
#include "net/URLSession.h"

#include "NetworkEngine.h"
#include "dispatch/MainQueue.h"

#include <mutex>

namespace hvk {

namespace {
// Guards the list below, which may be added to while another thread makes a configuration.
std::mutex defaultAnchorsMutex;
std::vector<std::string> defaultAnchors;
} // namespace

// Reaches only default configurations made afterwards, since each takes a copy of the list. The
// shared session makes its own at first use, so an anchor meant for it has to be added before
// that.
void URLSessionConfiguration::addDefaultTrustAnchor(std::string certificatePEM) {
    std::lock_guard lock(defaultAnchorsMutex);
    defaultAnchors.push_back(std::move(certificatePEM));
}

URLSessionConfiguration URLSessionConfiguration::defaultConfiguration() {
    URLSessionConfiguration configuration;
    {
        std::lock_guard lock(defaultAnchorsMutex);
        configuration.trustAnchorCertificatesPEM = defaultAnchors;
    }
    configuration.urlCache = URLCache::shared();
    configuration.httpCookieStorage = HTTPCookieStorage::shared();
    return configuration;
}

// Cache and cookie storage are new for each call, so nothing is shared with the default
// configuration; copies of the returned configuration do share them, as they are held by pointer.
URLSessionConfiguration URLSessionConfiguration::ephemeral() {
    URLSessionConfiguration configuration;
    configuration.urlCache = std::make_shared<URLCache>(4 * 1024 * 1024);
    configuration.httpCookieStorage = std::make_shared<HTTPCookieStorage>();
    return configuration;
}

// A delegate that does not override this answers at once, before returning, and offers no
// credential.
void URLSessionDelegate::didReceiveChallenge(const URLAuthenticationChallenge&,
                                             ChallengeCompletion completion) {
    completion(URLSessionAuthChallengeDisposition::performDefaultHandling, std::nullopt);
}

// Handing the request back unchanged accepts the redirect as proposed.
std::optional<URLRequest> URLSessionDelegate::willPerformHTTPRedirection(const HTTPURLResponse&,
                                                                         URLRequest newRequest) {
    return newRequest;
}

URLSessionTask::URLSessionTask(std::shared_ptr<detail::NetworkEngine> engine,
                               std::shared_ptr<detail::TaskState> state)
    : engine_(std::move(engine))
    , state_(std::move(state)) {}

URLSessionTask::~URLSessionTask() = default;

void URLSessionTask::resume() {
    engine_->resume(state_);
}
void URLSessionTask::cancel() {
    engine_->cancel(state_);
}
URLSessionTask::State URLSessionTask::state() const {
    return state_->state;
}
std::uint64_t URLSessionTask::taskIdentifier() const {
    return state_->id;
}
const URLRequest& URLSessionTask::originalRequest() const {
    return state_->originalRequest;
}

std::shared_ptr<URLSession> URLSession::make(URLSessionConfiguration configuration,
                                             std::shared_ptr<URLSessionDelegate> delegate,
                                             SchedulerPtr delegateQueue) {
    // Without a queue of its own, the delegate is served on the main queue.
    if (!delegateQueue)
        delegateQueue = MainQueue::scheduler();
    auto engine = std::make_shared<detail::NetworkEngine>(std::move(configuration), std::move(delegate),
                                                          std::move(delegateQueue));
    engine->start();
    return std::shared_ptr<URLSession>(new URLSession(std::move(engine)));
}

std::shared_ptr<URLSession> URLSession::shared() {
    // Made once, at the first call, even when several threads arrive together; it then lives until
    // the process ends.
    static auto session = make(URLSessionConfiguration::defaultConfiguration());
    return session;
}

void URLSession::stopAll() {
    detail::NetworkEngine::stopAll();
}

URLSession::URLSession(std::shared_ptr<detail::NetworkEngine> engine)
    : engine_(std::move(engine)) {}

// Stopping has to be explicit: a task still held by a caller keeps the engine object alive, so its
// destructor may run much later.
URLSession::~URLSession() {
    engine_->stop();
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URLRequest request, DataTaskCompletion completion) {
    auto state = engine_->makeTask(std::move(request), std::move(completion));
    return std::shared_ptr<URLSessionDataTask>(new URLSessionDataTask(engine_, std::move(state)));
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URL url, DataTaskCompletion completion) {
    return dataTask(URLRequest(std::move(url)), std::move(completion));
}

// Refers into the engine, so the reference must not be used once the session and its tasks are
// gone.
const URLSessionConfiguration& URLSession::configuration() const {
    return engine_->configuration;
}
const std::shared_ptr<URLSessionDelegate>& URLSession::delegate() const {
    return engine_->delegate;
}
void URLSession::invalidateAndCancel() {
    engine_->cancelAll();
}

} // namespace hvk
