#pragma once
// The network thread of a session: one curl multi handle, commands posted to it from any
// thread, results handed to the delegate queue.
#include "net/URLSession.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

typedef void CURL;
typedef void CURLM;
struct curl_slist;
struct x509_store_st;

namespace hvk::detail {

class NetworkEngine;

struct TaskState : std::enable_shared_from_this<TaskState> {
    using Clock = std::chrono::steady_clock;

    std::uint64_t id = 0;
    NetworkEngine* engine = nullptr;
    URLRequest originalRequest;
    DataTaskCompletion completion;
    std::atomic<URLSessionTask::State> state{URLSessionTask::State::suspended};
    std::atomic<bool> cancelRequested{false};
    std::atomic<bool> finished{false};

    // Owned by the network thread.
    URLRequest currentRequest;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    Data requestBody;
    Data responseBody;
    HTTPHeaders responseHeaders;
    Clock::time_point lastActivity;
    Clock::duration idleTimeout{};
    /// When the whole load, redirects included, has taken too long; set as its first transfer
    /// starts.
    std::optional<Clock::time_point> deadline;
    long long lastUploaded = 0, lastDownloaded = 0;
    int redirects = 0;
    /// Why a TLS handshake was refused, when it was refused by the trust check.
    std::optional<URLError::Code> trustFailure;
    /// The handshake of this transfer: whether the server asked for a client certificate, whether
    /// one was presented, and the last TLS alert the server sent.
    bool clientCertificateRequested = false;
    bool clientCertificatePresented = false;
    std::optional<int> receivedAlert;
    std::size_t maximumBodySize = 0;
    bool bodyTooLong = false;
    /// Where the room that `responseBody` holds is taken from, and how much it has taken.
    std::shared_ptr<ResponseMemoryBudget> budget;
    std::size_t budgetTaken = 0;
    /// The body's room is its whole cap, reserved ahead for an answer without a length; the
    /// budget then counts what is written rather than the room.
    bool roomReservedAhead = false;

    // The trust challenge that the network thread waits on.
    std::mutex challengeMutex;
    std::condition_variable challengeChanged;
    std::uint64_t challengeSerial = 0;
    std::optional<std::pair<URLSessionAuthChallengeDisposition, std::optional<URLCredential>>>
        challengeAnswer;

    void requestCancel();
    /// Frees the answer's body and gives its room back to the budget.
    void releaseBody();
    ~TaskState();
};

class NetworkEngine : public std::enable_shared_from_this<NetworkEngine> {
public:
    NetworkEngine(URLSessionConfiguration configuration, std::shared_ptr<URLSessionDelegate> delegate,
                  SchedulerPtr delegateQueue);
    ~NetworkEngine();

    void start();
    /// Ends the thread after cancelling every unfinished task; waits for it unless called on it.
    void stop();
    /// Stops every engine started and every one made later, before the program exits.
    static void stopAll();

    std::shared_ptr<TaskState> makeTask(URLRequest request, DataTaskCompletion completion);
    void resume(const std::shared_ptr<TaskState>& task);
    void cancel(const std::shared_ptr<TaskState>& task);
    void cancelAll();

    const URLSessionConfiguration configuration;
    const std::shared_ptr<URLSessionDelegate> delegate;
    const SchedulerPtr delegateQueue;

    // Called from curl's callbacks on the network thread.
    bool verifyPeer(TaskState& task, void* storeContext);
    /// The server asked for a client certificate: asks the delegate and sets the one it gives on
    /// `ssl`. False ends the handshake.
    bool presentClientCertificate(TaskState& task, void* ssl);

private:
    using ChallengeAnswer = std::pair<URLSessionAuthChallengeDisposition, std::optional<URLCredential>>;
    /// Hands `challenge` to the delegate on its queue and waits, on the network thread, for the
    /// answer; none when the task was cancelled (`trustFailure` then says so) or no answer came
    /// within the request's time-out (`trustFailure` is set to `onTimeout`).
    std::optional<ChallengeAnswer> askDelegate(TaskState& task, URLAuthenticationChallenge challenge,
                                               URLError::Code onTimeout);
    bool post(std::function<void()> command);
    void run();
    void startTransfer(const std::shared_ptr<TaskState>& task);
    bool configureEasy(TaskState& task);
    void loadFile(const std::shared_ptr<TaskState>& task);
    void transferDone(const std::shared_ptr<TaskState>& task, int code);
    bool redirect(const std::shared_ptr<TaskState>& task,
                  const std::shared_ptr<const HTTPURLResponse>& response);
    void checkIdleTimeouts();
    /// The request's own time-out, else the session's.
    TimeInterval requestTimeout(const URLRequest& request) const;
    std::optional<CachedURLResponse> usableCachedResponse(const URLRequest& request) const;
    void finish(const std::shared_ptr<TaskState>& task, DataTaskResult result);
    void fail(const std::shared_ptr<TaskState>& task, URLError::Code code);
    /// Fails naming another URL than the current one (a refused redirect target).
    void fail(const std::shared_ptr<TaskState>& task, URLError::Code code, const std::optional<URL>& at);
    void releaseEasy(TaskState& task);
    void releaseHandles();
    /// The session's anchors with the system's, made when a handshake first needs them; null when
    /// the system's could not be loaded.
    x509_store_st* systemTrustStore();

    CURLM* multi_ = nullptr;
    x509_store_st* anchorStore_ = nullptr; // the configured anchors only
    std::once_flag systemStoreOnce_;
    x509_store_st* systemStore_ = nullptr;
    std::thread thread_;
    std::atomic<std::thread::id> threadId_{};

    std::mutex mutex_;
    std::vector<std::function<void()>> commands_;
    bool stopping_ = false;
    std::map<std::uint64_t, std::shared_ptr<TaskState>> active_;
    std::atomic<std::uint64_t> nextTaskId_{1};

    // Network thread only.
    std::map<CURL*, std::shared_ptr<TaskState>> running_;
};

} // namespace hvk::detail
