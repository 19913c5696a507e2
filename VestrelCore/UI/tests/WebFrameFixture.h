/*
 * Plays the browser for a hosted web view, using real requests to the address the view gives its
 * frame. The view's state is read from "native-" attributes on its element, while send() makes
 * each request and runs the main queue until the answer arrives. Requests under
 * "/w/<token>/<frame>/" fetch pages, and "_/nav" and "_/event" below that prefix stand for tapped
 * links and the page's load report. A test first waits for an address, then shows it, and after
 * that can tap links.
 */
#pragma once
// The browser's side of a web view in a screen test: pumps the main queue, loads what the web
// view's frame shows, reports the page's end as the page's bridge does, and follows its links.
#include "dispatch/MainQueue.h"
#include "net/URLSession.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace hvk::fixtures {

// The condition is tested before the clock, so one that already holds returns true without running
// the queue. Work is run in slices of 5 ms, and false means that the limit passed first.
inline bool pumpMainQueueUntil(const std::function<bool()>& done,
                               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        MainQueue::shared().runFor(std::chrono::milliseconds(5));
    }
    return true;
}

/// The page itself, not the other natively drawn views of the screen (the loading layer's spinner).
inline ElementQuery webViewElement() {
    return byKind(ElementKind::native) && ElementQuery{"web view", [](const Element& e) {
                                                          auto* kind = e.attribute("nativeKind");
                                                          return kind && *kind == "webView";
                                                      }};
}

class WebFrame {
public:
    // Keeps a reference to the host, which must outlive the frame. The ephemeral session keeps its
    // cookies apart from the shared storage.
    explicit WebFrame(TestHost& host)
        : host_(host)
        , session_(URLSession::make(URLSessionConfiguration::ephemeral())) {}

    // An absent attribute and an empty one both give an empty string.
    std::string property(const char* name) {
        auto* value = host_.find(webViewElement()).element().attribute(std::string("native-") + name);
        return value ? *value : std::string();
    }
    /// Waits until the app gave the frame its `count`-th address.
    bool waitForLoad(int count) {
        // Compares for equality, so a counter that has already gone past `count` runs into the
        // time limit.
        return pumpMainQueueUntil([&] { return property("load") == std::to_string(count); });
    }
    /// Loads what the frame shows, and reports its end.
    std::string showAndFinish() { return showAndFinish(property("src")); }
    std::string showAndFinish(const std::string& address) {
        auto answer = send(address, "GET", "", true);
        // The load report is sent for status 200 alone. It uses the address of the answer, which
        // differs from the requested one after a redirect.
        if (answer.status == 200) {
            auto origin = address.substr(0, address.find("/w/"));
            auto path = answer.url.substr(origin.size());
            auto prefix = path.substr(0, prefixLength(path));
            send(origin + prefix + "_/event", "POST", "t=load&href=" + encode(path), false);
        }
        return answer.body;
    }
    /// A tapped link of the page, as its bridge sends it; the status of the frame's answer.
    int tapLink(const std::string& url, bool newWindow = false) {
        // The frame must already have an address containing "/w/", because the prefix of the
        // request is cut from it.
        auto src = property("src");
        auto prefix = src.substr(0, src.find("/w/") + prefixLength(src.substr(src.find("/w/"))));
        auto answer = send(prefix + "_/nav?u=" + encode(url) + "&kind=link&blank=" + (newWindow ? "1" : "0"), "GET", "",
                           true);
        // With another status, such as 204, the frame keeps its page, so no load is reported.
        if (answer.status == 200) {
            auto origin = src.substr(0, src.find("/w/"));
            auto path = answer.url.substr(origin.size());
            send(origin + path.substr(0, prefixLength(path)) + "_/event", "POST", "t=load&href=" + encode(path), false);
        }
        return answer.status;
    }

private:
    struct Answer {
        // Stays -1 when no HTTP answer came.
        int status = -1;
        std::string body;
        std::string url;
    };
    static std::size_t prefixLength(const std::string& path) {
        // "/w/<token>/<frame>/"
        std::size_t at = 0;
        // Finds the fourth slash, starting one past the previous one. In "/w/ab/cd/x" the slashes
        // are at 0, 2, 5 and 8, so the result is 9, the length of "/w/ab/cd/". With fewer than
        // four slashes the whole path counts as prefix.
        for (int slashes = 0; slashes < 4 && at != std::string::npos; ++slashes)
            at = path.find('/', at + (slashes ? 1 : 0));
        return at == std::string::npos ? path.size() : at + 1;
    }
    static std::string encode(const std::string& text) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        // Unsigned, because a negative char would be invalid for isalnum() and would give a wrong
        // index into `hex`. A colon, 0x3A, becomes "%3A": 3 from the upper four bits, 10 from the
        // lower.
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
        return out;
    }
    Answer send(const std::string& url, const std::string& method, const std::string& body, bool navigation) {
        URLRequest request(*URL::parse(url));
        request.httpMethod = method;
        if (navigation)
            request.setValue("navigate", "Sec-Fetch-Mode");
        if (!body.empty()) {
            request.body = dataFromString(body);
            request.setValue("application/x-www-form-urlencoded", "Content-Type");
        }
        std::optional<DataTaskResult> result;
        auto task = session_->dataTask(std::move(request), [&](DataTaskResult r) { result = std::move(r); });
        task->resume();
        // Makes the asynchronous task look synchronous. A timeout fails the test but does not stop
        // it, and the caller then gets status -1.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); })) << "no answer from the web view";
        Answer answer;
        if (result && result->httpResponse()) {
            answer.status = result->httpResponse()->statusCode;
            answer.url = result->httpResponse()->url.absoluteString();
            answer.body = stringFromData(result->data);
        }
        return answer;
    }

    TestHost& host_;
    std::shared_ptr<URLSession> session_;
};

} // namespace hvk::fixtures
