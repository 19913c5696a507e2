/*
 * Starts a login session by handing its request to the one installed presenter, and makes sure the
 * completion handler runs at most once however the session ends. A start passes its checks, moves
 * the handler into a holder shared by two ends, and presents the sheet. One end goes to the
 * presenter for the callback or error, the other stays in the session for cancel(). The recording
 * presenter keeps each completion in a queue under its own mutex until complete(), cancel() or
 * dismiss() takes it out.
 */
#include "authsession/WebAuthenticationSession.h"

#include <utility>

namespace hvk {

namespace {

std::mutex presenterMutex;
// Read and replaced only under presenterMutex; it stays null until setPresenter() runs.
std::shared_ptr<WebAuthenticationPresenter>& installedPresenter() {
    static std::shared_ptr<WebAuthenticationPresenter> presenter;
    return presenter;
}

} // namespace

std::string WebAuthenticationSessionError::description() const {
    switch (code) {
    case Code::canceledLogin:
        return "The user closed the login sheet";
    case Code::presentationContextNotProvided:
        return "No presentation context";
    case Code::presentationContextInvalid:
        return "The presentation context gave no window";
    }
    // Reached only when code holds a value outside the enumerators, since each case returns.
    return "Web authentication failed";
}

WebAuthenticationSession::WebAuthenticationSession(URL url, std::optional<std::string> callbackURLScheme,
                                                   CompletionHandler completionHandler)
    : url_(std::move(url))
    , callbackURLScheme_(std::move(callbackURLScheme))
    , completionHandler_(std::move(completionHandler)) {}

bool WebAuthenticationSession::start() {
    if (started_)
        return false;
    auto provider = presentationContextProvider.lock();
    // The provider is held weakly, so one that has been destroyed counts the same as one never
    // set. The handler is not run for a refusal here; the caller learns of it from the result
    // alone.
    if (!provider || !provider->presentationAnchor(*this))
        return false;
    auto sheet = presenter();
    if (!sheet)
        return false;
    // Set before present(), so a handler that runs inside that call and starts the session again
    // is refused.
    started_ = true;
    auto self = shared_from_this();
    // The handler is taken out on the first call, so a presenter that answers twice changes nothing
    // and whatever the handler holds goes with it.
    auto handler = std::make_shared<std::optional<CompletionHandler>>(std::exchange(completionHandler_, nullptr));
    // Two ends may race on different threads, such as a redirect and a cancel. The lock covers
    // only the exchange; the handler runs after it is released, so it may call back into the
    // session without deadlock.
    auto once = std::make_shared<std::mutex>();
    auto finish = [handler, once](std::optional<URL> callbackURL, std::optional<Error> error) {
        std::optional<CompletionHandler> run;
        {
            std::lock_guard lock(*once);
            run = std::exchange(*handler, std::nullopt);
        }
        // The first test fails for a second end, the second for a session made without a handler.
        if (run && *run)
            (*run)(std::move(callbackURL), std::move(error));
    };
    // The session keeps only the end itself (a cancel runs it); the presenter's copy keeps the
    // session alive until the sheet ends.
    end_ = std::make_shared<std::function<void(std::optional<URL>, std::optional<Error>)>>(finish);
    // Capturing self here and not in end_ avoids a cycle: a session owning a function that owns
    // the session would never be freed.
    const bool presented =
        sheet->present(WebAuthenticationRequest{url_, callbackURLScheme_, prefersEphemeralWebBrowserSession},
                       [self, finish](std::optional<URL> callbackURL, std::optional<Error> error) {
                           finish(std::move(callbackURL), std::move(error));
                       });
    if (!presented) {
        // A refused sheet puts the handler back and clears the started state, so the same session
        // can be started again later.
        completionHandler_ = handler->value_or(nullptr);
        started_ = false;
        end_.reset();
    }
    return presented;
}

void WebAuthenticationSession::cancel() {
    // Taking the end out first makes a repeated cancel, or one before start, return at the next
    // check.
    auto end = std::exchange(end_, nullptr);
    if (!end)
        return;
    if (auto sheet = presenter())
        sheet->dismiss(url_);
    (*end)(std::nullopt,
           Error(WebAuthenticationSessionError{WebAuthenticationSessionError::Code::canceledLogin}));
}

void WebAuthenticationSession::setPresenter(std::shared_ptr<WebAuthenticationPresenter> presenter) {
    std::lock_guard lock(presenterMutex);
    installedPresenter() = std::move(presenter);
}

std::shared_ptr<WebAuthenticationPresenter> WebAuthenticationSession::presenter() {
    std::lock_guard lock(presenterMutex);
    // Returns a copy, so a caller's presenter stays alive even if another is installed while it is
    // in use.
    return installedPresenter();
}

bool RecordingWebAuthenticationPresenter::present(const WebAuthenticationRequest& request, Completion completion) {
    std::lock_guard lock(mutex_);
    if (!acceptsSessions)
        return false;
    requests_.push_back(request);
    open_.emplace_back(request.url, std::move(completion));
    return true;
}

std::vector<WebAuthenticationRequest> RecordingWebAuthenticationPresenter::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t RecordingWebAuthenticationPresenter::openSessions() const {
    std::lock_guard lock(mutex_);
    return open_.size();
}

bool RecordingWebAuthenticationPresenter::complete(std::optional<URL> callbackURL, std::optional<Error> error) {
    Completion completion;
    {
        std::lock_guard lock(mutex_);
        if (open_.empty())
            return false;
        // The completion is moved out and called after the lock is released, because the handler
        // it reaches may call this presenter again and the mutex is not recursive.
        completion = std::move(open_.front().second);
        open_.erase(open_.begin());
    }
    completion(std::move(callbackURL), std::move(error));
    return true;
}

void RecordingWebAuthenticationPresenter::dismiss(const URL& url) {
    std::lock_guard lock(mutex_);
    for (auto it = open_.begin(); it != open_.end(); ++it)
        if (it->first == url) {
            // The completion is dropped uncalled, and with it the presenter's hold on the session.
            // WebAuthenticationSession::cancel() runs the handler itself after this returns.
            open_.erase(it);
            return;
        }
}

bool RecordingWebAuthenticationPresenter::cancel() {
    return complete(std::nullopt, Error(WebAuthenticationSessionError{WebAuthenticationSessionError::Code::canceledLogin}));
}

} // namespace hvk
