#pragma once
// `URL`: an RFC 3986 URI reference (absolute or relative), kept as its text.
// `URLComponents`: the pieces of a URL, with query items, for building URLs.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct URLQueryItem;

class URL {
public:
    /// None for text that is not a URI reference ("ht tp://x", "http://[::1", "%zz", "").
    static std::optional<URL> parse(std::string_view text);
    /// `text` resolved against `base`, as a browser resolves a link.
    static std::optional<URL> parse(std::string_view text, const URL& base);
    /// A file URL for a path (made absolute against the working directory when relative).
    static URL fileURL(std::string_view path, bool isDirectory = false);

    const std::string& absoluteString() const { return text_; }
    std::optional<std::string> scheme() const;
    std::optional<std::string> user() const;
    /// Without brackets for IPv6 literals, percent-decoded.
    std::optional<std::string> host() const;
    std::optional<int> port() const;
    /// Percent-decoded, without a trailing slash (except the root "/").
    std::string path() const;
    std::string percentEncodedPath() const;
    /// As written (percent-encoded); none without "?".
    std::optional<std::string> query() const;
    std::optional<std::string> fragment() const;
    bool isFileURL() const;
    bool hasDirectoryPath() const;

    std::string lastPathComponent() const;
    std::string pathExtension() const;
    std::vector<std::string> pathComponents() const;

    /// Adds segments to the path; "/" inside `component` separates segments, other characters the
    /// path may not hold are percent-encoded.
    URL appendingPathComponent(std::string_view component, bool isDirectory = false) const;
    URL deletingLastPathComponent() const;
    URL appendingPathExtension(std::string_view extension) const;
    URL appendingQueryItems(const std::vector<URLQueryItem>& items) const;

    bool operator==(const URL& other) const { return text_ == other.text_; }

private:
    explicit URL(std::string text)
        : text_(std::move(text)) {}
    friend class URLComponents;
    std::string text_;
};

struct URLQueryItem {
    std::string name;
    std::optional<std::string> value;
    bool operator==(const URLQueryItem&) const = default;
};

class URLComponents {
public:
    URLComponents() = default;
    explicit URLComponents(const URL& url);
    /// None when `text` is not a URI reference.
    static std::optional<URLComponents> parse(std::string_view text);

    std::optional<std::string> scheme;
    std::optional<std::string> percentEncodedUser;
    /// As written in the URL: IPv6 literals keep their brackets.
    std::optional<std::string> percentEncodedHost;
    std::optional<int> port;
    std::string percentEncodedPath;
    std::optional<std::string> percentEncodedQuery;
    std::optional<std::string> percentEncodedFragment;

    std::optional<std::string> host() const;
    std::string path() const;
    void setPath(std::string_view decoded);
    void setHost(std::optional<std::string_view> decoded);

    /// The query split at "&" and "=", percent-decoded; none without a query.
    std::optional<std::vector<URLQueryItem>> queryItems() const;
    /// Encodes names and values like the platform: "+" and most sub-delimiters stay, while space, "&",
    /// "=", "#" and non-ASCII bytes are percent-encoded. None removes the query.
    void setQueryItems(const std::optional<std::vector<URLQueryItem>>& items);

    /// The assembled text; none when the pieces do not make a URI reference.
    std::optional<std::string> string() const;
    std::optional<URL> url() const;
};

/// Percent-decodes `text`; none for a malformed escape.
std::optional<std::string> removingPercentEncoding(std::string_view text);

} // namespace hvk

template <> struct std::hash<hvk::URL> {
    std::size_t operator()(const hvk::URL& url) const noexcept {
        return std::hash<std::string>{}(url.absoluteString());
    }
};
