#pragma once
// Answers of a load: `URLResponse` for any URL (file URLs too), `HTTPURLResponse` for HTTP.
#include "foundation/URL.h"
#include "net/HTTPHeaders.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class URLResponse {
public:
    URLResponse(URL url, std::string mimeType, std::int64_t expectedContentLength = -1)
        : url(std::move(url))
        , mimeType(std::move(mimeType))
        , expectedContentLength(expectedContentLength) {}
    virtual ~URLResponse() = default;

    URL url;
    std::string mimeType;
    std::int64_t expectedContentLength = -1;

    /// A safe base name for saving the content: from Content-Disposition when the answer
    /// has one, else the URL's last path component; none when neither gives a usable name.
    virtual std::optional<std::string> suggestedFilename() const;
};

class HTTPURLResponse final : public URLResponse {
public:
    HTTPURLResponse(URL url, int statusCode, HTTPHeaders headers);

    int statusCode = 0;
    HTTPHeaders headers;

    std::optional<std::string> value(std::string_view headerField) const {
        return headers.value(headerField);
    }
    std::optional<std::string> suggestedFilename() const override;
};

/// The file name of a Content-Disposition value ("attachment; filename*=UTF-8''a%20b.pdf"):
/// filename* (RFC 5987) wins over filename; reduced by `safeFileName`.
std::optional<std::string> fileNameFromContentDisposition(std::string_view contentDisposition);

} // namespace hvk
