#pragma once
// Ids in request paths. An id comes from outside (a list answer, an external link) and goes into
// the path as exactly one segment: everything but the unreserved characters is percent-encoded,
// so "/", "?", "#", "%" and spaces cannot change the path, and the whole ids "." and ".." are
// refused. Request builders throw the refusal; the request helpers of `VeslApi` turn it into the
// failure of the call before anything is sent.
#include "foundation/Error.h"
#include "foundation/URL.h"

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

/// An id that cannot be one path segment; the call fails with it and nothing is sent.
struct InvalidPathSegmentError {
    std::string id;
    std::string description() const { return "The id \"" + id + "\" cannot be sent as a path segment"; }
    friend bool operator==(const InvalidPathSegmentError&, const InvalidPathSegmentError&) = default;
};

/// `id` escaped as one path segment; throws `Error(InvalidPathSegmentError)` for "." and "..".
inline std::string encodedPathSegment(std::string_view id) {
    // Escaped dots would still be read as "." or ".." by servers that decode before they route.
    if (id == "." || id == "..")
        throw Error(InvalidPathSegmentError{std::string(id)});
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(id.size());
    for (const char ch : id) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

/// One piece of a request path: a fixed part as written, or an id escaped as one segment.
class PathPart {
public:
    /// Fixed parts are written in the source: an id cannot slip in unescaped this way.
    consteval PathPart(const char* literal) // NOLINT: a literal is a fixed part
        : literal_(literal) {}
    static PathPart id(std::string_view id) { return PathPart(encodedPathSegment(id)); }
    std::string_view encoded() const { return encoded_ ? std::string_view(*encoded_) : literal_; }

private:
    explicit PathPart(std::string encoded)
        : encoded_(std::move(encoded)) {}
    std::string_view literal_;
    std::optional<std::string> encoded_;
};

/// `base` with the parts appended, joined by "/".
inline URL appendingPathParts(const URL& base, std::initializer_list<PathPart> parts) {
    URLComponents components(base);
    std::string path = components.percentEncodedPath;
    bool first = true;
    for (const auto& part : parts) {
        if (!first || !path.ends_with('/'))
            path += '/';
        path += part.encoded();
        first = false;
    }
    components.percentEncodedPath = std::move(path);
    auto url = components.url();
    if (!url)
        throw std::invalid_argument("the request path does not make a URL");
    return *url;
}

} // namespace hvk
