#pragma once
// The system's web-authentication browser: a login page opened in a sheet of its own that ends
// when the page redirects to the app's callback scheme or the user closes the sheet. The device
// shell (or a test) presents the sheet; without a presenter no session can start.
#include "foundation/Error.h"
#include "foundation/URL.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

inline constexpr const char* WebAuthenticationSessionErrorDomain = "WebAuthenticationSessionErrorDomain";

/// The errors a session ends with, in the web-authentication error domain.
struct WebAuthenticationSessionError {
    enum class Code { canceledLogin = 1, presentationContextNotProvided = 2, presentationContextInvalid = 3 };
    Code code;

    std::string domain() const { return WebAuthenticationSessionErrorDomain; }
    std::string description() const;
};

/// The window a session's sheet is shown over.
class PresentationAnchor {};

class WebAuthenticationSession;

class WebAuthenticationPresentationContextProviding {
public:
    virtual ~WebAuthenticationPresentationContextProviding() = default;
    virtual std::shared_ptr<PresentationAnchor> presentationAnchor(const WebAuthenticationSession& session) = 0;
};

/// What the sheet opens.
struct WebAuthenticationRequest {
    URL url;
    std::optional<std::string> callbackURLScheme;
    /// No cookies or browser data shared with the user's browser or kept afterwards.
    bool prefersEphemeralWebBrowserSession = false;
};

/// The device's browser sheet.
class WebAuthenticationPresenter {
public:
    using Completion = std::function<void(std::optional<URL> callbackURL, std::optional<Error> error)>;
    virtual ~WebAuthenticationPresenter() = default;
    /// Opens the sheet; false when it cannot. The completion runs at most once, on any thread.
    virtual bool present(const WebAuthenticationRequest& request, Completion completion) = 0;
    /// Closes the sheet opened for `url` without running its completion; nothing when none shows.
    virtual void dismiss(const URL& url) { (void)url; }
};

class WebAuthenticationSession : public std::enable_shared_from_this<WebAuthenticationSession> {
public:
    using CompletionHandler = WebAuthenticationPresenter::Completion;

    /// Make it shared: a started session keeps itself alive until its handler has run.
    WebAuthenticationSession(URL url, std::optional<std::string> callbackURLScheme, CompletionHandler completionHandler);

    std::weak_ptr<WebAuthenticationPresentationContextProviding> presentationContextProvider;
    bool prefersEphemeralWebBrowserSession = false;

    const URL& url() const { return url_; }
    const std::optional<std::string>& callbackURLScheme() const { return callbackURLScheme_; }

    /// False when the session already started, has no presentation context or no presenter takes it.
    bool start();
    /// Closes a started session's sheet and ends it as the user's cancel does; nothing afterwards.
    void cancel();

    /// The device's presenter (the shell's browser sheet); none leaves every start refused.
    static void setPresenter(std::shared_ptr<WebAuthenticationPresenter> presenter);
    static std::shared_ptr<WebAuthenticationPresenter> presenter();

private:
    URL url_;
    std::optional<std::string> callbackURLScheme_;
    CompletionHandler completionHandler_;
    bool started_ = false;
    /// The presenter's completion of a started session, taken out by whichever end comes first.
    std::shared_ptr<std::function<void(std::optional<URL>, std::optional<Error>)>> end_;
};

/// Takes every session and keeps it open until a test or a demonstration page ends it.
class RecordingWebAuthenticationPresenter final : public WebAuthenticationPresenter {
public:
    /// Refuses every sheet while false.
    bool acceptsSessions = true;

    bool present(const WebAuthenticationRequest& request, Completion completion) override;

    std::vector<WebAuthenticationRequest> requests() const;
    /// Sessions presented and not yet ended.
    std::size_t openSessions() const;
    /// Ends the oldest open session; false when none is open.
    bool complete(std::optional<URL> callbackURL, std::optional<Error> error = std::nullopt);
    /// Ends the oldest open session as the user closing the sheet does.
    bool cancel();
    void dismiss(const URL& url) override;

private:
    mutable std::mutex mutex_;
    std::vector<WebAuthenticationRequest> requests_;
    std::vector<std::pair<URL, Completion>> open_;
};

} // namespace hvk
