/*
 * Runs a web view whose page is shown in a frame behind the loopback proxy. Each navigation, from
 * the app or from the frame, becomes a Load that passes through a policy decision, a fetch, a
 * response decision and a commit, with redirects going back to the first decision. The commit
 * stores the finished document under its frame path and either answers the waiting request or
 * points the frame at it. Frame requests are moved from the server's thread to the view's queue,
 * where the shared state is used. Since delegates may call back in, steps check that their load is
 * still current.
 */
#include "webview/WebView.h"

#include "foundation/SystemRandom.h"

#include "FrameAddress.h"
#include "PageBridge.h"
#include "dispatch/MainQueue.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include <sys/random.h>

namespace hvk {

using namespace webview_detail;

namespace {

// The count is raised before it is compared, so twenty redirects are followed and the twenty-first
// fails the load.
constexpr int maxRedirects = 20;
// Used for both sessions, and for a document request that brings no time-out of its own.
constexpr TimeInterval defaultLoadTimeout = 60;

std::string nonceText() { return randomHex(12); }

std::string originOf(const URL& url) {
    std::string out = url.scheme().value_or("") + "://" + url.host().value_or("");
    if (auto port = url.port())
        out += ":" + std::to_string(*port);
    return out;
}

/// Calls `act` once; a handler dropped uncalled gives `fallback` (on the queue).
template <class Policy>
std::function<void(Policy)> decideOnce(SchedulerPtr queue, std::function<void(Policy)> act, Policy fallback) {
    // Shared by all copies of the returned function. The first call on any copy or thread wins the
    // exchange and later ones do nothing. When the last copy goes without a call, the destructor
    // schedules the fallback, so a delegate that forgets its handler cannot leave a load hanging.
    struct State {
        std::function<void(Policy)> act;
        SchedulerPtr queue;
        Policy fallback;
        std::atomic<bool> done{false};
        ~State() {
            // Captures by value, because this state is gone by the time the queue runs the task.
            if (!done.exchange(true) && act)
                queue->schedule([act = std::move(act), fallback = fallback] { act(fallback); });
        }
    };
    auto state = std::make_shared<State>();
    state->act = std::move(act);
    state->queue = std::move(queue);
    state->fallback = fallback;
    return [state](Policy policy) {
        if (state->done.exchange(true))
            return;
        auto queue = state->queue;
        queue->schedule([act = state->act, policy] { act(policy); });
    };
}

std::string mimeTypeForFile(const std::filesystem::path& path) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html"}, {".htm", "text/html"},  {".css", "text/css"},      {".js", "application/javascript"},
        {".png", "image/png"},  {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},   {".gif", "image/gif"},
        {".svg", "image/svg+xml"}, {".pdf", "application/pdf"}, {".txt", "text/plain"}, {".json", "application/json"},
        {".woff2", "font/woff2"}, {".webp", "image/webp"},
    };
    // Goes by the extension alone and does not look at the content. The result matters beyond the
    // header: only an HTML type gets the bridge in document().
    auto it = types.find(path.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

/// The file under `root` a relative path names; none outside it (also through links).
std::optional<std::filesystem::path> fileInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code ec;
    // Both paths are resolved first, links and ".." included, and only then compared. With root
    // "/srv/a", the file "/srv/a/../b" resolves to "/srv/b", whose relative path "../b" is
    // refused. A file that does not exist can pass here; readWholeFile then turns it down.
    auto base = std::filesystem::weakly_canonical(root, ec);
    if (ec)
        return std::nullopt;
    auto target = std::filesystem::weakly_canonical(file, ec);
    if (ec)
        return std::nullopt;
    auto rel = target.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..")
        return std::nullopt;
    return target;
}

std::optional<Data> readWholeFile(const std::filesystem::path& path, std::size_t limit) {
    std::error_code ec;
    // Directories end here, including the root itself, which fileInside lets through as ".".
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    auto size = std::filesystem::file_size(path, ec);
    // The size is checked before memory is taken for it; a file of exactly the limit is still
    // read.
    if (ec || size > limit)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    Data data(static_cast<std::size_t>(size));
    // An empty file skips the read and gives empty data, which callers must keep apart from no
    // result. A file that shrank after the size was taken fails the read.
    if (size && !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return data;
}

NavigationType navigationTypeNamed(std::string_view kind) {
    // These words are the ones the bridge script puts in its "kind" field; a new one must be added
    // on both sides, or it counts as other.
    if (kind == "link")
        return NavigationType::linkActivated;
    if (kind == "form")
        return NavigationType::formSubmitted;
    if (kind == "back")
        return NavigationType::backForward;
    if (kind == "reload")
        return NavigationType::reload;
    return NavigationType::other;
}

} // namespace

// Must be owned by a shared_ptr, as callbacks take weak references to it. They can arrive after
// the view is gone and then find nothing to call.
struct WebView::Impl : std::enable_shared_from_this<WebView::Impl> {
    enum class Source { network, htmlString, file };

    // One navigation from its first decision to its commit or failure. Redirects keep the same
    // object and id, so the delegate sees one Navigation throughout.
    struct Load {
        std::uint64_t id = 0;
        bool mainFrame = true;
        // Set at the first redirect. From then on the load has already been announced, so a
        // refusal is reported as a failure and the start is not reported again.
        bool redirected = false;
        Source source = Source::network;
        NavigationAction action;
        // Set when a request of the frame waits for the outcome; empty for a load the app began,
        // which is shown by changing the frame's source.
        std::optional<FrameResponder> responder;
        /// The frame address the browser asked for (a navigation it started itself).
        std::string requestRest;
        std::shared_ptr<URLSessionTask> task;
        int redirects = 0;
        std::set<std::string> visited;
        std::string html;
        std::optional<URL> baseURL;
        std::filesystem::path readAccess;
    };

    // The committed document of the main frame. It stays in place while another load is under way
    // and is replaced in commit.
    struct Page {
        std::uint64_t navigation = 0;
        std::string rest;
        std::optional<URL> url;
        bool finished = false;
        bool insecure = false;
        bool fromString = false;
    };

    class SessionTrust final : public URLSessionDelegate {
    public:
        // The reference is weak because Impl owns the sessions this delegate is given to.
        SessionTrust(std::weak_ptr<Impl> impl, bool followsRedirects)
            : impl_(std::move(impl))
            , followsRedirects_(followsRedirects) {}
        void didReceiveChallenge(const URLAuthenticationChallenge& challenge, ChallengeCompletion completion) override {
            auto impl = impl_.lock();
            auto delegate = impl ? impl->navigationDelegate.lock() : nullptr;
            // Without a delegate, or once the view is being destroyed, the challenge gets the
            // default handling, so the completion is called on either path.
            if (!impl || !delegate || !impl->owner)
                return completion(URLSessionAuthChallengeDisposition::performDefaultHandling, std::nullopt);
            delegate->didReceiveAuthenticationChallenge(*impl->owner, challenge, std::move(completion));
        }
        std::optional<URLRequest> willPerformHTTPRedirection(const HTTPURLResponse& response,
                                                             URLRequest newRequest) override {
            if (!followsRedirects_)
                return std::nullopt; // the web view decides each redirect of a page itself
            return URLSessionDelegate::willPerformHTTPRedirection(response, std::move(newRequest));
        }

    private:
        std::weak_ptr<Impl> impl_;
        bool followsRedirects_;
    };

    std::shared_ptr<WebViewConfiguration> configuration;
    SchedulerPtr queue;
    WebViewProxy* proxy = nullptr;
    std::string prefix;
    std::string nonce = nonceText();
    // A plain pointer, null until make() has built the view and again from its destructor on; test
    // it before each delegate call.
    WebView* owner = nullptr;
    std::weak_ptr<NavigationDelegate> navigationDelegate;
    std::weak_ptr<UIDelegate> uiDelegate;
    // The two sessions share cookies and cache and differ in redirects: this one hands them back
    // so that the delegate can decide each, the other follows them for parts of a page.
    std::shared_ptr<URLSession> documentSession;
    std::shared_ptr<URLSession> resourceSession;

    // Raised before use, so ids start at 1 and a mainLoad of 0 means that no main load is under
    // way.
    std::uint64_t nextNavigation = 0;
    std::uint64_t mainLoad = 0;
    // Being in this map is what makes a load alive. Callbacks that come late find it missing and
    // stop.
    std::map<std::uint64_t, std::shared_ptr<Load>> loads;
    std::optional<Page> page;
    // Pages left behind, the newest last; the page being shown is not in it.
    std::vector<URL> backList;
    // Finished documents by frame path, query included. The frame fetches a document from here
    // after a redirect or a change of source, so the site is not asked twice.
    std::map<std::string, FrameResponse> served;
    std::optional<std::filesystem::path> fileRoot;
    /// The last load the app asked for: a reload repeats it while no page is shown (a first load
    /// that failed is retried, not ignored).
    std::shared_ptr<Load> lastAppLoad;
    Frame frame;
    std::function<void()> frameObserver;

    void setUp() {
        URLSessionConfiguration session = URLSessionConfiguration::ephemeral();
        session.httpCookieStorage = configuration->websiteDataStore->httpCookieStore();
        session.urlCache = configuration->websiteDataStore->urlCache();
        session.trustAnchorCertificatesPEM = configuration->trustAnchorCertificatesPEM;
        session.usesSystemTrustStore = configuration->usesSystemTrustStore;
        session.network = configuration->network;
        session.timeoutIntervalForRequest = defaultLoadTimeout;
        documentSession = URLSession::make(session, std::make_shared<SessionTrust>(weak_from_this(), false), queue);
        resourceSession = URLSession::make(session, std::make_shared<SessionTrust>(weak_from_this(), true), queue);
        // The handler is kept by the proxy and holds the Impl weakly. It does nothing on the
        // server's thread but pass the request on; if the view has gone by the time the queue
        // runs, the frame gets 404.
        std::weak_ptr<Impl> weak = weak_from_this();
        auto scheduler = queue;
        prefix = proxy->addFrame([weak, scheduler](FrameRequest request, FrameResponder responder) {
            scheduler->schedule([weak, request = std::move(request), responder]() mutable {
                if (auto self = weak.lock())
                    self->handleFrame(std::move(request), responder);
                else
                    responder(FrameResponse::text(404, "Not found"));
            });
        });
    }

    void tearDown() {
        // The frame is removed first so that no new request reaches it. Clearing the loads then
        // makes any completion that still arrives fail the isCurrent check.
        proxy->removeFrame(prefix);
        for (auto& [_, load] : loads)
            if (load->task)
                load->task->cancel();
        loads.clear();
        documentSession->invalidateAndCancel();
        resourceSession->invalidateAndCancel();
    }

    std::shared_ptr<NavigationDelegate> delegate() const { return navigationDelegate.lock(); }

    void notifyFrame() {
        if (frameObserver)
            frameObserver();
    }

    BridgeSettings bridgeSettings(const std::optional<URL>& pageURL) const {
        // Put together anew for each document, so handlers or preferences changed by the app take
        // effect with the next page.
        return BridgeSettings{
            .prefix = prefix,
            .pageURL = pageURL ? std::optional<std::string>(pageURL->absoluteString()) : std::nullopt,
            .handlerNames = configuration->userContentController->names(),
            .canOpenWindowsAutomatically = configuration->preferences.javaScriptCanOpenWindowsAutomatically,
            .nonce = nonce,
        };
    }

    bool pageScriptsOn() const {
        return configuration->defaultWebpagePreferences.allowsContentJavaScript;
    }

    /// The answer the frame gets for a document: the bridge first in it, under our policy.
    FrameResponse document(const std::string& mimeType, const std::optional<std::string>& contentType, const Data& body,
                           const std::optional<URL>& pageURL, const std::optional<std::string>& baseHref) {
        FrameResponse response;
        // The frame gets 200 whatever the site's status was. Of the site's headers only the
        // content type is passed on, and the policy is the view's own.
        response.status = 200;
        response.headers.set("Content-Type", contentType.value_or(mimeType));
        response.headers.set("Content-Security-Policy", contentSecurityPolicy(pageScriptsOn(), nonce));
        if (isHTMLMimeType(mimeType)) {
            std::string html = injectBridge(stringFromData(body), bridgeSettings(pageURL));
            if (baseHref) { // just after the bridge, before anything of the page resolves an address
                // scriptString leaves no literal "<" in the bridge's settings, so this search
                // cannot stop inside the bridge.
                const std::string marker = "</script>";
                auto at = html.find(marker);
                if (at != std::string::npos)
                    html.insert(at + marker.size(), "<base href=\"" + *baseHref + "\">");
            }
            response.body = dataFromString(html);
        } else {
            response.body = body;
        }
        return response;
    }

    // --- Navigations ---

    Navigation begin(std::shared_ptr<Load> load) {
        // The load must be in the map before the decision is asked for, since actionDecided drops
        // a load it cannot find there. The delegate is asked before the caller receives the
        // returned Navigation.
        load->id = ++nextNavigation;
        loads[load->id] = load;
        decideAction(load);
        return Navigation{load->id};
    }

    bool isCurrent(const std::shared_ptr<Load>& load) const {
        auto it = loads.find(load->id);
        return it != loads.end() && it->second == load;
    }

    void end(const std::shared_ptr<Load>& load) {
        loads.erase(load->id);
        // A main load that was refused before it started does not hold mainLoad, so ending it
        // leaves the one in progress untouched.
        if (load->mainFrame && mainLoad == load->id)
            mainLoad = 0;
    }

    void cancelMain(const Error& error) {
        auto it = loads.find(mainLoad);
        if (it == loads.end())
            return;
        // A copy of the pointer, as fail() erases the map entry the iterator stands on.
        auto load = it->second;
        if (load->task)
            load->task->cancel();
        fail(load, error);
    }

    void decideAction(const std::shared_ptr<Load>& load) {
        std::weak_ptr<Impl> weak = weak_from_this();
        auto act = [weak, load](NavigationActionPolicy policy) {
            if (auto self = weak.lock())
                self->actionDecided(load, policy);
        };
        // Cancel is the fallback for a handler dropped without an answer, while a missing delegate
        // means allow. The callback keeps the load alive but not the Impl.
        auto handler = decideOnce<NavigationActionPolicy>(queue, act, NavigationActionPolicy::cancel);
        auto d = delegate();
        if (!d || !owner)
            return handler(NavigationActionPolicy::allow);
        d->decidePolicyForNavigationAction(*owner, load->action, handler);
    }

    void actionDecided(const std::shared_ptr<Load>& load, NavigationActionPolicy policy) {
        // The answer may come long after the question, when the load has been stopped or replaced.
        if (!isCurrent(load))
            return;
        if (policy == NavigationActionPolicy::cancel) {
            // After a redirect the delegate has already been told of the start, so the refusal
            // must end in a reported failure. A first refusal ends quietly, with 204 for a waiting
            // frame.
            if (load->redirected)
                return fail(load, WebViewError{.code = WebViewError::Code::frameLoadInterruptedByPolicyChange,
                                               .failingOrigin = load->action.request.url
                                                                    ? originOf(*load->action.request.url)
                                                                    : std::string()});
            end(load);
            if (load->responder)
                (*load->responder)(FrameResponse::noContent());
            return;
        }
        if (!load->action.targetFrame && !load->redirected) {
            // A new window: none opens; the owner may load it here.
            end(load);
            if (load->responder)
                (*load->responder)(FrameResponse::noContent());
            if (auto ui = uiDelegate.lock(); ui && owner)
                ui->createWebView(*owner, *configuration, load->action);
            return;
        }
        if (!load->redirected && load->mainFrame) {
            // An allowed navigation replaces the one in progress; a refused one leaves it alone.
            if (mainLoad != 0 && mainLoad != load->id)
                cancelMain(URLError{.code = URLError::Code::cancelled, .failingOrigin = {}});
            mainLoad = load->id;
            if (auto d = delegate(); d && owner)
                d->didStartProvisionalNavigation(*owner, Navigation{load->id});
        }
        // The delegate calls above may have stopped this load or begun another.
        if (!isCurrent(load))
            return;
        fetch(load);
    }

    void fetch(const std::shared_ptr<Load>& load) {
        // The text is already here, yet it goes through respond() like a fetched one, so the
        // response policy is asked for it too.
        if (load->source == Source::htmlString) {
            auto mime = std::string("text/html");
            auto response = std::make_shared<URLResponse>(load->baseURL.value_or(*URL::parse("about:blank")), mime,
                                                          static_cast<std::int64_t>(load->html.size()));
            return respond(load, response, dataFromString(load->html));
        }
        const auto& url = load->action.request.url;
        if (!url)
            return fail(load, WebViewError{.code = WebViewError::Code::cannotShowURL, .failingOrigin = {}});
        if (load->source == Source::file) {
            // A path outside the allowed folder, a missing file and one that is too large all give
            // the same error.
            auto path = fileInside(load->readAccess, url->path());
            auto data = path ? readWholeFile(*path, configuration->maxContentBytes) : std::nullopt;
            if (!data)
                return fail(load, WebViewError{.code = WebViewError::Code::fileAccessDenied, .failingOrigin = {}});
            auto response = std::make_shared<URLResponse>(*url, mimeTypeForFile(*path),
                                                          static_cast<std::int64_t>(data->size()));
            return respond(load, response, std::move(*data));
        }
        auto scheme = url->scheme();
        if (!scheme || (*scheme != "http" && *scheme != "https"))
            return fail(load, WebViewError{.code = WebViewError::Code::cannotShowURL, .failingOrigin = originOf(*url)});
        // A copy, so that the default time-out does not become part of the action shown to the
        // delegate after a redirect.
        URLRequest request = load->action.request;
        if (!request.timeoutInterval)
            request.timeoutInterval = defaultLoadTimeout;
        std::weak_ptr<Impl> weak = weak_from_this();
        load->task = documentSession->dataTask(request, [weak, load](DataTaskResult result) {
            if (auto self = weak.lock())
                self->fetched(load, std::move(result));
        });
        // Noted before sending, so a redirect straight back to the same address is caught as a
        // loop.
        load->visited.insert(request.httpMethod + " " + url->absoluteString());
        load->task->resume();
    }

    void fetched(const std::shared_ptr<Load>& load, DataTaskResult result) {
        if (!isCurrent(load))
            return;
        // The task is finished; dropping it means fail() has nothing to cancel.
        load->task.reset();
        if (result.error)
            return fail(load, *result.error);
        auto* http = result.httpResponse();
        if (http) {
            int status = http->statusCode;
            auto location = http->value("Location");
            // A redirect status without a Location header is not followed; its body is shown like
            // any other document.
            if ((status == 301 || status == 302 || status == 303 || status == 307 || status == 308) && location)
                return redirect(load, *http, *location);
        }
        if (result.data.size() > configuration->maxContentBytes)
            return fail(load, WebViewError{.code = WebViewError::Code::contentTooLarge,
                                           .failingOrigin = originOf(result.response->url)});
        respond(load, result.response, std::move(result.data));
    }

    void redirect(const std::shared_ptr<Load>& load, const HTTPURLResponse& response, const std::string& location) {
        // A copy, since the load's request is replaced further down while this address is still
        // needed.
        const URL from = *load->action.request.url;
        auto target = URL::parse(location, from);
        if (!target || !target->scheme() || !target->host())
            return fail(load, URLError{.code = URLError::Code::badServerResponse, .failingOrigin = originOf(from)});
        if (*target->scheme() != "http" && *target->scheme() != "https")
            return fail(load, WebViewError{.code = WebViewError::Code::cannotShowURL, .failingOrigin = {}});
        if (isSecureURL(from) && !isSecureURL(*target))
            return fail(load,
                        URLError{.code = URLError::Code::secureConnectionRequired, .failingOrigin = originOf(*target)});
        URLRequest next = load->action.request;
        next.url = *target;
        const int status = response.statusCode;
        // A POST answered with 301, 302 or 303 goes on as a GET without its body, while 307 and
        // 308 repeat it as it was. 303 turns other methods into GET too, except HEAD.
        if (status == 303 ? next.httpMethod != "HEAD" : (status <= 302 && next.httpMethod == "POST")) {
            next.httpMethod = "GET";
            next.body.reset();
            next.headers.remove("Content-Type");
            next.headers.remove("Content-Length");
        }
        // Credentials meant for one origin are not sent on to another.
        if (originOf(*target) != originOf(from))
            next.headers.remove("Authorization");
        // The method is part of the key, after the change above: a POST to "/login" answered by
        // 303 to "/login" becomes a GET that was not yet made, so it is not a loop.
        if (++load->redirects > maxRedirects || load->visited.count(next.httpMethod + " " + target->absoluteString()))
            return fail(load, WebViewError{.code = WebViewError::Code::tooManyRedirects, .failingOrigin = originOf(from)});
        load->action.request = std::move(next);
        // A redirect is the server's doing, whatever started the load.
        load->action.navigationType = NavigationType::other;
        load->redirected = true;
        if (load->mainFrame)
            if (auto d = delegate(); d && owner)
                d->didReceiveServerRedirectForProvisionalNavigation(*owner, Navigation{load->id});
        if (isCurrent(load))
            decideAction(load);
    }

    void respond(const std::shared_ptr<Load>& load, std::shared_ptr<const URLResponse> response, Data body) {
        NavigationResponse answer;
        answer.isForMainFrame = load->mainFrame;
        answer.response = response;
        answer.canShowMIMEType = WebView::canShowMIMEType(response->mimeType);
        answer.body = std::move(body);
        // Shared so that copies of the callback do not copy the body, and so that the object given
        // to the delegate lives as long as its handler.
        auto shared = std::make_shared<NavigationResponse>(std::move(answer));
        std::weak_ptr<Impl> weak = weak_from_this();
        auto act = [weak, load, shared](NavigationResponsePolicy policy) {
            auto self = weak.lock();
            // Between question and answer the load may have been stopped, or the view destroyed.
            if (!self || !self->isCurrent(load))
                return;
            if (policy == NavigationResponsePolicy::cancel)
                return self->fail(load, WebViewError{.code = WebViewError::Code::frameLoadInterruptedByPolicyChange,
                                                     .failingOrigin = originOf(shared->response->url)});
            self->commit(load, *shared);
        };
        auto handler = decideOnce<NavigationResponsePolicy>(queue, act, NavigationResponsePolicy::cancel);
        auto d = delegate();
        if (!d || !owner)
            return handler(NavigationResponsePolicy::allow);
        d->decidePolicyForNavigationResponse(*owner, *shared, handler);
    }

    void commit(const std::shared_ptr<Load>& load, const NavigationResponse& answer) {
        const auto& response = *answer.response;
        std::optional<URL> pageURL;
        // The address inside the frame for a document without one of its own, such as an HTML
        // string.
        std::string rest = "_/doc";
        std::optional<std::string> baseHref;
        if (load->source == Source::network) {
            pageURL = response.url;
            if (auto path = framePathFor(response.url))
                rest = *path;
        } else if (load->source == Source::file) {
            pageURL = response.url;
            fileRoot = load->readAccess;
            // With access to "/docs", the page "/docs/a/b.html" is shown at "_/file/a/b.html", so
            // its relative links arrive in serveFile below the same root.
            auto rel = std::filesystem::path(response.url.path()).lexically_relative(load->readAccess);
            rest = "_/file/" + rel.generic_string();
        } else if (load->baseURL && load->baseURL->isFileURL()) {
            fileRoot = std::filesystem::path(load->baseURL->path());
            // An HTML string sits at "_/doc", so without this base its relative addresses would
            // not lead to the files of its base folder.
            baseHref = prefix + "_/file/";
        }
        std::optional<std::string> contentType;
        if (auto* http = dynamic_cast<const HTTPURLResponse*>(&response))
            contentType = http->value("Content-Type");
        if (load->source == Source::htmlString)
            contentType = "text/html; charset=utf-8";
        auto doc = document(response.mimeType, contentType, answer.body,
                            load->source == Source::network ? pageURL : std::nullopt, baseHref);
        const bool isHTML = isHTMLMimeType(response.mimeType);
        // Ended before the delegate is told: from here on stopLoading can no longer cancel it, and
        // a load begun in didCommit does not see it as in progress.
        end(load);

        if (!load->mainFrame) {
            served[rest] = doc;
            // A frame that asked for this very path gets the document at once. Otherwise it is
            // redirected to the path, so that relative addresses resolve there, and the next
            // request finds the document in served. Loads from the navigation endpoint have no
            // requestRest and take the redirect.
            if (load->responder)
                (*load->responder)(load->requestRest == rest ? doc : FrameResponse::redirect(prefix + rest));
            return;
        }
        const auto type = load->action.navigationType;
        // Records the page being left, so it must run before page is replaced. A reload or a step
        // back adds nothing, and an HTML string has no address to return to.
        if (page && page->url && !page->fromString && type != NavigationType::reload &&
            type != NavigationType::backForward)
            backList.push_back(*page->url);
        // The entry is removed at the commit and not in goBack: on page B with the list holding A,
        // going back leaves the list empty once A is shown, and unchanged if A fails to load.
        if (type == NavigationType::backForward && !backList.empty())
            backList.pop_back();
        // Documents of the old page, nested frames included, are dropped together before the new
        // one goes in.
        served.clear();
        served[rest] = doc;
        page = Page{.navigation = load->id,
                    .rest = rest,
                    .url = load->source == Source::htmlString ? std::nullopt : pageURL,
                    .finished = false,
                    .insecure = false,
                    .fromString = load->source == Source::htmlString};
        if (auto d = delegate(); d && owner)
            d->didCommit(*owner, Navigation{load->id});
        if (load->responder) {
            (*load->responder)(load->requestRest == rest ? doc : FrameResponse::redirect(prefix + rest));
        } else {
            frame.source = proxy->origin() + prefix + rest;
            // Lets the observer notice a new load even when the source text has not changed.
            ++frame.loadCount;
            notifyFrame();
        }
        // Only a page of HTML has the bridge that reports its end.
        if (!isHTML)
            finish(load->id);
    }

    void finish(std::uint64_t navigation) {
        // Ignores a report for a page that has since been replaced, and a second one for the same
        // page, so didFinish comes at most once per page.
        if (!page || page->navigation != navigation || page->finished)
            return;
        page->finished = true;
        if (auto d = delegate(); d && owner)
            d->didFinish(*owner, Navigation{navigation});
    }

    void fail(const std::shared_ptr<Load>& load, const Error& error) {
        if (!isCurrent(load))
            return;
        if (load->task)
            load->task->cancel();
        // The load is taken out before the delegate hears of it, so the delegate can start another
        // from the callback.
        end(load);
        // 204 makes the browser keep the document it shows. Failures in nested frames stop here,
        // as only main loads are reported below.
        if (load->responder)
            (*load->responder)(FrameResponse::noContent());
        if (load->mainFrame)
            if (auto d = delegate(); d && owner)
                d->didFailProvisionalNavigation(*owner, Navigation{load->id}, error);
    }

    // --- The frame's requests ---

    void handleFrame(FrameRequest request, FrameResponder responder) {
        // Both views point into request.rest, so the request must stay untouched while they are
        // used.
        auto [path, query] = splitQuery(request.rest);
        if (path == "_/nav")
            return frameNavigation(request, decodeForm(query), responder);
        if (path == "_/event") {
            auto fields = decodeForm(stringFromData(request.body));
            if (formValue(fields, "t") == std::optional<std::string>("load") && page)
                if (formValue(fields, "href") == std::optional<std::string>(prefix + page->rest))
                    finish(page->navigation);
            return responder(FrameResponse::noContent());
        }
        if (path == "_/message")
            return scriptMessage(decodeForm(stringFromData(request.body)), responder);
        // Must come before the file and address cases: a committed file page also lives under
        // "_/file/", and only the stored copy has the bridge in it.
        if (auto it = served.find(request.rest); it != served.end())
            return responder(it->second);
        if (path.substr(0, 7) == "_/file/")
            return serveFile(std::string(path.substr(7)), responder);
        if (path.substr(0, 2) == "_/")
            return responder(FrameResponse::text(404, "Not found"));
        auto url = urlForFramePath(request.rest);
        if (!url)
            return responder(FrameResponse::text(404, "Not found"));
        // Documents go through the policy decision; parts of a page are fetched without one.
        if (request.isNavigation)
            return frameDocument(*url, request, responder);
        resource(*url, request, responder);
    }

    void frameNavigation(const FrameRequest& request, const FormFields& fields, const FrameResponder& responder) {
        auto target = formValue(fields, "u");
        auto url = target ? URL::parse(*target) : std::nullopt;
        if (!url)
            return responder(FrameResponse::noContent());
        auto load = std::make_shared<Load>();
        load->action.navigationType = navigationTypeNamed(formValue(fields, "kind").value_or("other"));
        load->action.request = URLRequest(*url);
        // Both the field and the real method must say POST. The browser has already encoded the
        // form, so its body is passed on as it came.
        if (formValue(fields, "m") == std::optional<std::string>("POST") && request.method == "POST") {
            load->action.request.httpMethod = "POST";
            load->action.request.body = request.body;
            load->action.request.setValue("application/x-www-form-urlencoded", "Content-Type");
        }
        const bool blank = formValue(fields, "blank") == std::optional<std::string>("1");
        const bool sub = formValue(fields, "sub") == std::optional<std::string>("1");
        if (blank)
            load->action.targetFrame = std::nullopt;
        else
            load->action.targetFrame = FrameInfo{.isMainFrame = !sub};
        load->mainFrame = !blank && !sub;
        load->responder = responder;
        begin(load);
    }

    /// A document the browser loads by itself (a nested frame, its own history): decided like
    /// any navigation, shown without changing the page's state.
    void frameDocument(const URL& url, const FrameRequest& request, const FrameResponder& responder) {
        auto load = std::make_shared<Load>();
        load->action.navigationType = NavigationType::other;
        load->action.request = URLRequest(url);
        load->action.targetFrame = FrameInfo{.isMainFrame = false};
        load->mainFrame = false;
        // The browser already stands at this path, so commit can answer with the document itself
        // if the address did not change on the way.
        load->requestRest = request.rest;
        load->responder = responder;
        begin(load);
    }

    void resource(const URL& url, const FrameRequest& request, const FrameResponder& responder) {
        // Noted when the part is requested, whatever its outcome, and kept until the next page is
        // committed.
        if (page && !isSecureURL(url))
            page->insecure = true;
        URLRequest out(url);
        out.httpMethod = request.method == "POST" ? "POST" : "GET";
        // Only the body, its type and Accept are carried over. The frame's other headers stay
        // behind, among them a Referer that would hold the proxy's address and token.
        if (request.method == "POST") {
            out.body = request.body;
            if (auto type = request.headers.value("Content-Type"))
                out.setValue(*type, "Content-Type");
        }
        if (auto accept = request.headers.value("Accept"))
            out.setValue(*accept, "Accept");
        const std::size_t limit = configuration->maxContentBytes;
        // Holds the responder and the limit but not the Impl, so it can answer without the view.
        auto task = resourceSession->dataTask(out, [responder, limit](DataTaskResult result) {
            if (result.error || !result.response)
                return responder(FrameResponse::text(502, "Bad gateway"));
            if (result.data.size() > limit)
                return responder(FrameResponse::text(502, "Too large"));
            FrameResponse answer;
            auto* http = result.httpResponse();
            answer.status = http ? http->statusCode : 200;
            if (http) {
                if (auto type = http->value("Content-Type"))
                    answer.headers.set("Content-Type", *type);
            } else {
                answer.headers.set("Content-Type", result.response->mimeType);
            }
            answer.body = std::move(result.data);
            responder(std::move(answer));
        });
        task->resume();
    }

    void serveFile(const std::string& relative, const FrameResponder& responder) {
        if (!fileRoot)
            return responder(FrameResponse::text(404, "Not found"));
        // Decoded before the check, so "%2e%2e/" is judged as "../". A plus sign in a file name
        // stays a plus.
        auto decoded = percentDecode(relative, false);
        // Joining an absolute path replaces the root altogether; fileInside then refuses the
        // result unless it lies under the root after all.
        auto path = fileInside(*fileRoot, *fileRoot / decoded);
        auto data = path ? readWholeFile(*path, configuration->maxContentBytes) : std::nullopt;
        if (!data)
            return responder(FrameResponse::text(404, "Not found"));
        FrameResponse answer;
        answer.headers.set("Content-Type", mimeTypeForFile(*path));
        answer.body = std::move(*data);
        responder(std::move(answer));
    }

    void scriptMessage(const FormFields& fields, const FrameResponder& responder) {
        // Answered first, so the page's request does not wait for the app's handler. An unknown
        // name is dropped without a sign to the page.
        responder(FrameResponse::noContent());
        auto name = formValue(fields, "name");
        if (!name)
            return;
        auto controller = configuration->userContentController;
        auto handler = controller->handler(*name);
        if (!handler)
            return;
        handler->didReceiveScriptMessage(
            *controller,
            ScriptMessage{.name = *name,
                          .body = formValue(fields, "body").value_or("null"),
                          .frameURL = page ? page->url : std::nullopt,
                          .isMainFrame = formValue(fields, "sub") != std::optional<std::string>("1")},
            owner);
    }
};

std::shared_ptr<WebView> WebView::make(std::shared_ptr<WebViewConfiguration> configuration, SchedulerPtr queue,
                                       WebViewProxy* proxy) {
    auto impl = std::make_shared<Impl>();
    impl->configuration = configuration ? std::move(configuration) : std::make_shared<WebViewConfiguration>();
    impl->queue = queue ? std::move(queue) : MainQueue::scheduler();
    // The pointer is not owned: a proxy passed in must outlive the view, whose destructor still
    // calls it.
    impl->proxy = proxy ? proxy : &WebViewProxy::shared();
    // Needs the shared_ptr made above, as setUp takes weak references to the Impl; a constructor
    // could not do this.
    impl->setUp();
    auto view = std::shared_ptr<WebView>(new WebView(impl));
    impl->owner = view.get();
    return view;
}

WebView::WebView(std::shared_ptr<Impl> impl)
    : impl_(std::move(impl)) {}

WebView::~WebView() {
    // Cleared first, so that nothing set off by the teardown hands a half-destroyed view to a
    // delegate.
    impl_->owner = nullptr;
    impl_->tearDown();
}

const std::shared_ptr<WebViewConfiguration>& WebView::configuration() const {
    return impl_->configuration;
}

void WebView::setNavigationDelegate(std::weak_ptr<NavigationDelegate> delegate) {
    // Held weakly: the app must keep the delegate alive, and one that has gone counts as none.
    impl_->navigationDelegate = std::move(delegate);
}

void WebView::setUIDelegate(std::weak_ptr<UIDelegate> delegate) {
    impl_->uiDelegate = std::move(delegate);
}

Navigation WebView::load(URLRequest request) {
    auto load = std::make_shared<Impl::Load>();
    load->action.request = std::move(request);
    // Copied before begin() gives the load its id and redirects rewrite its request, so a later
    // reload starts from what the app asked for.
    impl_->lastAppLoad = std::make_shared<Impl::Load>(*load);
    return impl_->begin(load);
}

Navigation WebView::loadHTMLString(std::string html, std::optional<URL> baseURL) {
    auto load = std::make_shared<Impl::Load>();
    load->source = Impl::Source::htmlString;
    load->html = std::move(html);
    load->baseURL = std::move(baseURL);
    // Gives the delegate an address to judge; without a base it is about:blank.
    load->action.request = URLRequest(load->baseURL.value_or(*URL::parse("about:blank")));
    impl_->lastAppLoad = std::make_shared<Impl::Load>(*load);
    return impl_->begin(load);
}

Navigation WebView::loadFileURL(URL url, URL readAccessURL) {
    auto load = std::make_shared<Impl::Load>();
    load->source = Impl::Source::file;
    load->readAccess = readAccessURL.path();
    load->action.request = URLRequest(std::move(url));
    impl_->lastAppLoad = std::make_shared<Impl::Load>(*load);
    return impl_->begin(load);
}

std::optional<Navigation> WebView::reload() {
    const auto& page = impl_->page;
    const auto& last = impl_->lastAppLoad;
    auto load = std::make_shared<Impl::Load>();
    // A page made from a string has no address, so it is repeated from the app's last load, if
    // that was a string too; otherwise there is nothing to reload.
    if (page && page->fromString && last && last->source == Impl::Source::htmlString) {
        *load = *last;
    } else if (page && page->url) {
        // Asks for the address anew; the body and headers of the first request are not repeated.
        load->action.request = URLRequest(*page->url);
        if (page->url->isFileURL() && impl_->fileRoot) {
            load->source = Impl::Source::file;
            load->readAccess = *impl_->fileRoot;
        }
    } else if (!page && last) {
        *load = *last;
    } else {
        return std::nullopt;
    }
    // The copied load may carry its earlier type and progress, so these are set back before it
    // runs again; begin() gives it a new id.
    load->action.navigationType = NavigationType::reload;
    load->action.targetFrame = FrameInfo{};
    load->responder.reset();
    load->task.reset();
    load->redirected = false;
    load->redirects = 0;
    load->visited.clear();
    return impl_->begin(load);
}

std::optional<Navigation> WebView::goBack() {
    if (impl_->backList.empty())
        return std::nullopt;
    auto load = std::make_shared<Impl::Load>();
    load->action.navigationType = NavigationType::backForward;
    // The entry stays in the list until the page commits, so a refused or failed step back can be
    // tried again.
    load->action.request = URLRequest(impl_->backList.back());
    return impl_->begin(load);
}

bool WebView::canGoBack() const {
    return !impl_->backList.empty();
}

bool WebView::isLoading() const {
    // Covers the time from an allowed start to the commit, then on to the page's load event. A
    // load still waiting for its first decision does not count.
    return impl_->mainLoad != 0 || (impl_->page && !impl_->page->finished);
}

std::optional<URL> WebView::url() const {
    // While a main load is under way this is its current target, redirects included; otherwise the
    // address of the shown page, which an HTML string does not have.
    if (auto it = impl_->loads.find(impl_->mainLoad); it != impl_->loads.end())
        return it->second->action.request.url;
    return impl_->page ? impl_->page->url : std::nullopt;
}

bool WebView::hasOnlySecureContent() const {
    const auto& page = impl_->page;
    if (!page)
        return false;
    // One insecure part is enough, however the page itself was loaded.
    if (page->insecure)
        return false;
    return page->fromString || (page->url && (isSecureURL(*page->url) || page->url->isFileURL()));
}

void WebView::evaluateJavaScript(std::string script) {
    impl_->frame.script = std::move(script);
    // The count marks each call as new, even when the same script is run twice in a row.
    ++impl_->frame.scriptCount;
    impl_->notifyFrame();
}

void WebView::stopLoading() {
    // Stops a main load that has not been committed and reports it as cancelled. With none under
    // way nothing happens, and the page being shown stays.
    impl_->cancelMain(URLError{.code = URLError::Code::cancelled, .failingOrigin = {}});
}

WebView::Frame WebView::frame() const {
    return impl_->frame;
}

void WebView::setFrameObserver(std::function<void()> observer) {
    impl_->frameObserver = std::move(observer);
}

} // namespace hvk
