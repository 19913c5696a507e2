#pragma once
// What a web view asks its owner about and tells it: navigation actions and responses with
// their policies, the navigation handle of its events, and the web view's own errors.
#include "foundation/Data.h"
#include "net/URLRequest.h"
#include "net/URLResponse.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

enum class NavigationType { linkActivated, formSubmitted, backForward, reload, formResubmitted, other };

struct FrameInfo {
    bool isMainFrame = true;
};

struct NavigationAction {
    NavigationType navigationType = NavigationType::other;
    URLRequest request;
    /// None: the navigation would open a new window.
    std::optional<FrameInfo> targetFrame = FrameInfo{};
};

enum class NavigationActionPolicy { cancel, allow };
enum class NavigationResponsePolicy { cancel, allow };

struct NavigationResponse {
    bool isForMainFrame = true;
    std::shared_ptr<const URLResponse> response;
    bool canShowMIMEType = false;
    /// The answer's body, already loaded through the web view's own session (its cookies, its
    /// trust evaluation): what the page would show.
    Data body;

    const HTTPURLResponse* httpResponse() const { return dynamic_cast<const HTTPURLResponse*>(response.get()); }
};

/// Names one main-frame navigation in the events that follow it.
struct Navigation {
    std::uint64_t identifier = 0;
    bool operator==(const Navigation&) const = default;
};

/// Failures of the web view itself (load failures of the network are `URLError`s).
struct WebViewError {
    enum class Code {
        /// The URL's scheme is none the web view loads (tel:, mailto:, ...).
        cannotShowURL = 101,
        /// A policy decision stopped the load (a refused redirect, a refused answer).
        frameLoadInterruptedByPolicyChange = 102,
        /// The page redirects more than 20 times or back to an address it came through.
        tooManyRedirects = 103,
        /// The answer is larger than a page may be.
        contentTooLarge = 104,
        /// A file outside the folder the web view may read.
        fileAccessDenied = 105,
    };
    Code code = Code::cannotShowURL;
    /// Scheme, host and port of the address concerned (never its path or query).
    std::string failingOrigin;

    /// A sentence for the user.
    std::string description() const;
    bool operator==(const WebViewError&) const = default;
};

} // namespace hvk
