#pragma once
// `URLRequest`: what a task loads: URL, method, headers, body, cache policy and time-out.
#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/URL.h"
#include "net/HTTPHeaders.h"

#include <optional>
#include <string>

namespace hvk {

enum class URLRequestCachePolicy {
    useProtocolCachePolicy = 0,
    reloadIgnoringLocalCacheData = 1,
    returnCacheDataElseLoad = 2,
};

struct URLRequest {
    URLRequest() = default;
    explicit URLRequest(URL url,
                        URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::useProtocolCachePolicy,
                        std::optional<TimeInterval> timeoutInterval = std::nullopt)
        : url(std::move(url))
        , cachePolicy(cachePolicy)
        , timeoutInterval(timeoutInterval) {}

    std::optional<URL> url;
    std::string httpMethod = "GET";
    HTTPHeaders headers;
    std::optional<Data> body;
    URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::useProtocolCachePolicy;
    /// In seconds: the longest wait for the next bytes, and the longest time for the whole load,
    /// redirects included. None takes the session's `timeoutIntervalForRequest`.
    std::optional<TimeInterval> timeoutInterval;

    std::optional<std::string> value(std::string_view headerField) const {
        return headers.value(headerField);
    }
    void setValue(std::string_view value, std::string_view headerField) { headers.set(headerField, value); }
    void addValue(std::string_view value, std::string_view headerField) { headers.add(headerField, value); }
};

} // namespace hvk
