/*
 * Turns asynchronous web view work into straight-line test steps. The frame's requests start a
 * task and then run the main queue through pumpUntil until the result is there, so get and post
 * look synchronous to a test. Delegate calls that come through the main queue can run during that
 * same wait, so the recorded events may grow while a request is in progress. The recorded lists
 * have no lock.
 */
#pragma once
// A web view in a test: a proxy of its own, a loopback site, a delegate that records what it is
// told and answers as the test says, and a stand-in for the browser's frame.
#include "dispatch/MainQueue.h"
#include "net/URLSession.h"
#include "net_testing/TestServer.h"
#include "webview/WebView.h"
#include "webview/WebViewProxy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk::webviewtest {

/// Pumps the main queue until `done` or the time is up; by default bounded only against a hang.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(120)) {
    // The condition is tested before the deadline in each round, so one that already holds returns
    // without running the queue, and one met during the last 5 ms slice still counts.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        MainQueue::shared().runFor(std::chrono::milliseconds(5));
    }
    return true;
}

struct RecordingDelegate : NavigationDelegate, UIDelegate {
    std::vector<std::string> events;
    std::vector<NavigationAction> actions;
    std::vector<NavigationResponse> responses;
    std::vector<NavigationAction> newWindows;
    // Set only by a failed provisional navigation; a later failure replaces an earlier one.
    std::optional<Error> failure;
    std::function<NavigationActionPolicy(const NavigationAction&)> actionPolicy;
    std::function<NavigationResponsePolicy(const NavigationResponse&)> responsePolicy;
    std::function<void(const URLAuthenticationChallenge&, URLSessionDelegate::ChallengeCompletion)> challenge;
    int challenges = 0;

    void decidePolicyForNavigationAction(WebView&, const NavigationAction& action,
                                         std::function<void(NavigationActionPolicy)> handler) override {
        actions.push_back(action);
        // An action without a URL is recorded as "action " with nothing after the space.
        events.push_back("action " + (action.request.url ? action.request.url->absoluteString() : std::string()));
        // The action is recorded before the policy function runs, so that function already finds
        // it last in `actions`. The decision is handed over before this method returns.
        handler(actionPolicy ? actionPolicy(action) : NavigationActionPolicy::allow);
    }
    void decidePolicyForNavigationResponse(WebView&, const NavigationResponse& response,
                                           std::function<void(NavigationResponsePolicy)> handler) override {
        responses.push_back(response);
        events.push_back("response");
        handler(responsePolicy ? responsePolicy(response) : NavigationResponsePolicy::allow);
    }
    void didStartProvisionalNavigation(WebView&, const Navigation&) override { events.push_back("start"); }
    void didReceiveServerRedirectForProvisionalNavigation(WebView&, const Navigation&) override {
        events.push_back("redirect");
    }
    void didCommit(WebView&, const Navigation&) override { events.push_back("commit"); }
    void didFinish(WebView&, const Navigation&) override { events.push_back("finish"); }
    void didFailProvisionalNavigation(WebView&, const Navigation&, const Error& error) override {
        events.push_back("fail");
        failure = error;
    }
    void didReceiveAuthenticationChallenge(WebView& webView, const URLAuthenticationChallenge& c,
                                           URLSessionDelegate::ChallengeCompletion completion) override {
        // Counted whether the test's function or the base class's default handling takes the
        // challenge. The completion is moved into whichever one runs.
        ++challenges;
        if (challenge)
            return challenge(c, std::move(completion));
        NavigationDelegate::didReceiveAuthenticationChallenge(webView, c, std::move(completion));
    }
    std::shared_ptr<WebView> createWebView(WebView&, const WebViewConfiguration&, const NavigationAction& a) override {
        newWindows.push_back(a);
        events.push_back("new window");
        // No web view is created for the request; a test can only see that it was made.
        return nullptr;
    }
    bool has(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

struct FrameAnswer {
    // Stays -1 when no HTTP response came, which tells a failed load from any real status.
    int status = -1;
    std::string body;
    std::string finalURL;
    // The comparison is case-sensitive, so `name` must be spelled as the response's fields are.
    // With repeated fields the first one is returned; the others remain in `headers`.
    std::optional<std::string> header(const std::string& name) const {
        for (const auto& [k, v] : headers)
            if (k == name)
                return v;
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;
};

/// The browser's side: loads a frame address (following redirects, as a frame does).
class FakeFrame {
public:
    FakeFrame()
        : session_(URLSession::make(URLSessionConfiguration::ephemeral())) {}

    FrameAnswer get(const std::string& url, bool navigation = true, HTTPHeaders headers = {}) {
        // The address must parse, since the result is dereferenced without a check.
        URLRequest request(*URL::parse(url));
        request.headers = std::move(headers);
        // Set after the caller's headers are assigned, because that assignment replaces the whole
        // collection. With `navigation` false the request goes out without this mark.
        if (navigation)
            request.setValue("navigate", "Sec-Fetch-Mode");
        return send(std::move(request));
    }
    FrameAnswer post(const std::string& url, const std::string& body, HTTPHeaders headers = {}) {
        URLRequest request(*URL::parse(url));
        request.httpMethod = "POST";
        request.headers = std::move(headers);
        request.body = dataFromString(body);
        // Set after the headers for the same reason as in get. No Sec-Fetch-Mode is added here; a
        // caller who needs one passes it in `headers`.
        request.setValue("application/x-www-form-urlencoded", "Content-Type");
        return send(std::move(request));
    }

private:
    FrameAnswer send(URLRequest request) {
        std::optional<DataTaskResult> result;
        auto task = session_->dataTask(std::move(request), [&](DataTaskResult r) { result = std::move(r); });
        task->resume();
        EXPECT_TRUE(pumpUntil([&] { return result.has_value(); })) << "the proxy did not answer";
        FrameAnswer answer;
        // EXPECT_TRUE records a failure but does not stop, so after a timeout the caller gets the
        // default answer with status -1.
        if (!result)
            return answer;
        if (auto* http = result->httpResponse()) {
            answer.status = http->statusCode;
            for (const auto& field : http->headers.fields())
                answer.headers.emplace_back(field.first, field.second);
            // The address is taken from the response, not the request, so it shows where redirects
            // led.
            answer.finalURL = http->url.absoluteString();
        }
        answer.body = stringFromData(result->data);
        // An error does not discard the status, headers or body gathered above; a test may find
        // both.
        if (result->error)
            answer.error = result->error->description();
        return answer;
    }
    std::shared_ptr<URLSession> session_;
};

} // namespace hvk::webviewtest
