/*
 * Parses, takes apart, edits and rebuilds URLs. The uriparser library decides whether text is a
 * valid URI reference; after that a URL holds its text, and the getters split it afresh on each
 * call. Edits go through URLComponents, which copies the parts into separate strings that stay
 * percent-encoded; string() joins them and validates the result before url() wraps it in a new
 * URL. Where a getter decodes, it does so after splitting, so an encoded delimiter such as %2F is
 * not taken for a real one.
 */
#include "foundation/URL.h"

#include "foundation/AsciiText.h"
#include "foundation/PercentEncoding.h"

#include <uriparser/Uri.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>

namespace hvk {

namespace {

// The five parts of a URI reference (RFC 3986, appendix B). Only applied to validated text.
struct Parts {
    // The optional parts tell absent from empty: "a?" has an empty query, "a" has none. All parts
    // are views into the text given to split, which must outlive them.
    std::optional<std::string_view> scheme;
    std::optional<std::string_view> authority;
    std::string_view path;
    std::optional<std::string_view> query;
    std::optional<std::string_view> fragment;
};

Parts split(std::string_view text) {
    Parts parts;
    if (const auto hash = text.find('#'); hash != std::string_view::npos) {
        parts.fragment = text.substr(hash + 1);
        text = text.substr(0, hash);
    }
    if (const auto question = text.find('?'); question != std::string_view::npos) {
        parts.query = text.substr(question + 1);
        text = text.substr(0, question);
    }
    // A colon after a slash belongs to the path, so "a/b:c" has no scheme.
    if (const auto colon = text.find(':'); colon != std::string_view::npos && colon > 0 &&
                                           text.substr(0, colon).find('/') == std::string_view::npos) {
        parts.scheme = text.substr(0, colon);
        text = text.substr(colon + 1);
    }
    if (text.starts_with("//")) {
        text.remove_prefix(2);
        const auto slash = text.find('/');
        // Without a slash the whole rest is the authority, and the path is left empty.
        parts.authority = text.substr(0, slash);
        text = slash == std::string_view::npos ? std::string_view{} : text.substr(slash);
    }
    parts.path = text;
    return parts;
}

struct Authority {
    std::optional<std::string_view> user;
    std::string_view host; // brackets kept
    std::optional<std::string_view> port;
};

// Splits "u@[::1]:80" into user "u", host "[::1]" and port "80". The views point into the
// argument.
Authority splitAuthority(std::string_view authority) {
    Authority result;
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        result.user = authority.substr(0, at);
        authority = authority.substr(at + 1);
    }
    const auto closing = authority.rfind(']');
    const auto colon = authority.rfind(':');
    // Colons inside brackets belong to an IPv6 address, so only one after the closing bracket
    // starts a port: "[::1]" has none.
    if (colon != std::string_view::npos && (closing == std::string_view::npos || colon > closing)) {
        result.port = authority.substr(colon + 1);
        authority = authority.substr(0, colon);
    }
    result.host = authority;
    return result;
}

// Gives nothing for an absent or empty port, as in "h:", and for a number above 65535. The check
// on the end pointer refuses text with anything after the digits.
std::optional<int> portNumber(std::optional<std::string_view> text) {
    if (!text || text->empty())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size() || value > 65535)
        return std::nullopt;
    return value;
}

// The library allocates memory for the members, which has to be released before the struct that
// points to it.
struct UriDeleter {
    void operator()(UriUriA* uri) const {
        uriFreeUriMembersA(uri);
        delete uri;
    }
};
using UriHandle = std::unique_ptr<UriUriA, UriDeleter>;

// Returns null for invalid text, and for empty text without asking the library. The parsed
// structure points into the text instead of copying it, so the text must outlive the handle.
UriHandle parseUri(std::string_view text) {
    auto* uri = new UriUriA{};
    UriHandle handle(uri);
    const char* errorPos = nullptr;
    if (text.empty() ||
        uriParseSingleUriExA(uri, text.data(), text.data() + text.size(), &errorPos) != URI_SUCCESS)
        return nullptr;
    return handle;
}

std::optional<std::string> uriText(const UriUriA& uri) {
    int required = 0;
    if (uriToStringCharsRequiredA(&uri, &required) != URI_SUCCESS)
        return std::nullopt;
    // The required count leaves out the terminating NUL while the written count includes it, hence
    // one more here and one less in the resize below.
    std::string out(static_cast<std::size_t>(required) + 1, '\0');
    int written = 0;
    if (uriToStringA(out.data(), &uri, required + 1, &written) != URI_SUCCESS)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(std::max(written - 1, 0)));
    return out;
}

bool isSubDelimiter(unsigned char c) {
    return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}

bool allowedInPath(unsigned char c) {
    return isUnreservedURLCharacter(c) || isSubDelimiter(c) || c == ':' || c == '@' || c == '/';
}
bool allowedInSegment(unsigned char c) {
    // An extension encoded with this test cannot start a new path segment, because '/' is not
    // kept.
    return allowedInPath(c) && c != '/';
}
bool allowedInHost(unsigned char c) {
    // The colon and brackets are kept so that a bracketed IPv6 literal passes through unchanged.
    return isUnreservedURLCharacter(c) || isSubDelimiter(c) || c == ':' || c == '[' || c == ']';
}
// What a query item name or value keeps as it is; "&", "=" and "#" would change the query's structure.
bool allowedInQueryItem(unsigned char c) {
    return (isUnreservedURLCharacter(c) || isSubDelimiter(c) || c == ':' || c == '@' || c == '/' ||
            c == '?') &&
           c != '&' && c != '=';
}

// Text with a malformed escape is returned as it stands, so the getters built on this have a value
// to give.
std::string decodedOrRaw(std::string_view text) {
    return removingPercentEncoding(text).value_or(std::string(text));
}

// The path without a trailing slash, except the root.
std::string_view trimmedPath(std::string_view path) {
    if (path.size() > 1 && path.ends_with('/'))
        path.remove_suffix(1);
    return path;
}

// Rebuilds a URL with a new path, keeping everything else.
URL withPath(const URL& url, std::string path) {
    URLComponents components(url);
    if (components.percentEncodedHost && !path.empty() && !path.starts_with('/'))
        path = std::string(1, '/').append(path);
    components.percentEncodedPath = std::move(path);
    return components.url().value_or(url);
}

} // namespace

// Turns "%2F" into "/" and leaves '+' alone. One bad or cut-off escape makes the whole call fail.
// The result is raw bytes, which need not be valid UTF-8 and may include NUL.
std::optional<std::string> removingPercentEncoding(std::string_view text) {
    constexpr auto nibble = ascii::hexDigitValue;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist before they are read: in "%4" the index is 0 and 0 + 2 reaches
        // the size of 2, so it is refused.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = nibble(text[i + 1]), low = nibble(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The parse result serves only as a check; the URL keeps the text exactly as given.
std::optional<URL> URL::parse(std::string_view text) {
    if (!parseUri(text))
        return std::nullopt;
    return URL(std::string(text));
}

std::optional<URL> URL::parse(std::string_view text, const URL& base) {
    const auto relative = parseUri(text);
    const auto baseUri = parseUri(base.text_);
    if (!relative || !baseUri)
        return std::nullopt;
    // The resolved structure may still point into the texts and structures of both inputs, so it
    // is written out as text while they are alive. Strict resolution treats a reference with its
    // own scheme as absolute, even when the base has the same one.
    UriHandle resolved(new UriUriA{});
    if (uriAddBaseUriExA(resolved.get(), relative.get(), baseUri.get(), URI_RESOLVE_STRICTLY) != URI_SUCCESS)
        return std::nullopt;
    auto resolvedText = uriText(*resolved);
    if (!resolvedText)
        return std::nullopt;
    // A path that begins with "//" where there is no authority would be read back as one
    // ("s:" and "/..//h" give the path "//h"): "/." keeps it a path, as browsers write it.
    if (!resolved->hostText.first && !resolved->hostData.ip4 && !resolved->hostData.ip6 &&
        !resolved->hostData.ipFuture.first) {
        const std::size_t pathStart = resolved->scheme.first ? resolvedText->find(':') + 1 : 0;
        if (resolvedText->compare(pathStart, 2, "//") == 0)
            resolvedText->insert(pathStart, "/.");
    }
    return URL(std::move(*resolvedText));
}

URL URL::fileURL(std::string_view path, bool isDirectory) {
    // A relative path is taken from the current working directory. Normalizing works on the text
    // alone, so symbolic links are not followed and the path need not exist; the caller says
    // whether it is a directory.
    std::string absolute = std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
    if (isDirectory && !absolute.ends_with('/'))
        absolute += '/';
    return URL("file://" + percentEncoded(absolute, allowedInPath));
}

std::optional<std::string> URL::scheme() const {
    const auto scheme = split(text_).scheme;
    return scheme ? std::optional<std::string>(*scheme) : std::nullopt;
}

// Returns everything before the '@', including a password if there is one: "u:p@h" gives "u:p".
std::optional<std::string> URL::user() const {
    const auto authority = split(text_).authority;
    if (!authority)
        return std::nullopt;
    const auto user = splitAuthority(*authority).user;
    return user ? std::optional<std::string>(decodedOrRaw(*user)) : std::nullopt;
}

std::optional<std::string> URL::host() const {
    return URLComponents(*this).host();
}

std::optional<int> URL::port() const {
    const auto authority = split(text_).authority;
    return authority ? portNumber(splitAuthority(*authority).port) : std::nullopt;
}

// Decoded and without a trailing slash: "/a%20b/" gives "/a b". percentEncodedPath keeps both the
// escapes and the slash.
std::string URL::path() const {
    return decodedOrRaw(trimmedPath(split(text_).path));
}

std::string URL::percentEncodedPath() const {
    return std::string(split(text_).path);
}

std::optional<std::string> URL::query() const {
    const auto query = split(text_).query;
    return query ? std::optional<std::string>(*query) : std::nullopt;
}

std::optional<std::string> URL::fragment() const {
    const auto fragment = split(text_).fragment;
    return fragment ? std::optional<std::string>(*fragment) : std::nullopt;
}

bool URL::isFileURL() const {
    const auto scheme = split(text_).scheme;
    // The size is checked first because the comparison reads four characters of "file". Setting
    // bit 0x20 lowercases ASCII letters, so "FILE" matches too.
    return scheme && scheme->size() == 4 &&
           std::equal(scheme->begin(), scheme->end(), "file", [](char a, char b) { return (a | 0x20) == b; });
}

bool URL::hasDirectoryPath() const {
    return split(text_).path.ends_with('/');
}

// Splits first and decodes each piece afterwards, so "/a%2Fb//c/" gives "/", "a/b" and "c". Empty
// pieces between slashes are skipped.
std::vector<std::string> URL::pathComponents() const {
    const std::string_view path = trimmedPath(split(text_).path);
    std::vector<std::string> components;
    if (path.starts_with('/'))
        components.emplace_back("/");
    std::size_t start = 0;
    while (start <= path.size()) {
        // At the last piece the position is clamped to the path size, so the next start lies past
        // it and the loop ends.
        const auto slash = std::min(path.find('/', start), path.size());
        if (slash > start)
            components.push_back(decodedOrRaw(path.substr(start, slash - start)));
        start = slash + 1;
    }
    return components;
}

// For the root path this is "/", and for an empty path an empty string.
std::string URL::lastPathComponent() const {
    const auto components = pathComponents();
    return components.empty() ? std::string() : components.back();
}

// "a.tar.gz" gives "gz"; ".profile" and "a." give an empty string.
std::string URL::pathExtension() const {
    const std::string last = lastPathComponent();
    const auto dot = last.rfind('.');
    // A leading dot names a hidden file, not an extension.
    if (dot == std::string::npos || dot == 0 || dot + 1 == last.size())
        return {};
    return last.substr(dot + 1);
}

URL URL::appendingPathComponent(std::string_view component, bool isDirectory) const {
    std::string path(split(text_).path);
    // A slash inside the component is kept as a separator, so "b/c" adds two segments.
    std::string addition = percentEncoded(component, allowedInPath);
    // The next two steps leave one slash at the joint, whether both sides, one or neither brought
    // it: "/a/" and "/b" become "/a/b", as do "/a" and "b".
    if (path.ends_with('/') && addition.starts_with('/'))
        addition.erase(0, 1);
    if (!path.empty() && !path.ends_with('/') && !addition.empty() && !addition.starts_with('/'))
        path += '/';
    path += addition;
    if (isDirectory && !path.ends_with('/'))
        path += '/';
    return withPath(*this, std::move(path));
}

URL URL::appendingPathExtension(std::string_view extension) const {
    std::string path(split(text_).path);
    if (extension.empty() || path.empty() || path == "/")
        return *this;
    // The extension belongs before a trailing slash, so the slash is taken off and put back: "/a/"
    // with "txt" becomes "/a.txt/".
    const bool directory = path.ends_with('/');
    if (directory)
        path.pop_back();
    path += '.' + percentEncoded(extension, allowedInSegment);
    if (directory)
        path += '/';
    return withPath(*this, std::move(path));
}

URL URL::deletingLastPathComponent() const {
    std::string path(trimmedPath(split(text_).path));
    if (path.empty() || path == "/")
        return *this;
    const auto slash = path.rfind('/');
    // The slash before the removed part stays: "/a/b/" becomes "/a/" and "/a" becomes "/". A
    // relative path of one segment, such as "a", becomes "./".
    path = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    return withPath(*this, std::move(path));
}

URL URL::appendingQueryItems(const std::vector<URLQueryItem>& items) const {
    if (items.empty())
        return *this;
    URLComponents components(*this);
    // Existing items are decoded here and encoded again along with the new ones, so their escapes
    // may come out spelled differently. "a=1" plus an item "b" without a value gives "a=1&b".
    auto all = components.queryItems().value_or(std::vector<URLQueryItem>{});
    all.insert(all.end(), items.begin(), items.end());
    components.setQueryItems(all);
    return components.url().value_or(*this);
}

URLComponents::URLComponents(const URL& url) {
    const Parts parts = split(url.text_);
    if (parts.scheme)
        scheme = std::string(*parts.scheme);
    if (parts.authority) {
        const Authority authority = splitAuthority(*parts.authority);
        if (authority.user)
            percentEncodedUser = std::string(*authority.user);
        percentEncodedHost = std::string(authority.host);
        port = portNumber(authority.port);
    }
    percentEncodedPath = std::string(parts.path);
    if (parts.query)
        percentEncodedQuery = std::string(*parts.query);
    if (parts.fragment)
        percentEncodedFragment = std::string(*parts.fragment);
}

std::optional<URLComponents> URLComponents::parse(std::string_view text) {
    const auto url = URL::parse(text);
    if (!url)
        return std::nullopt;
    return URLComponents(*url);
}

std::optional<std::string> URLComponents::host() const {
    if (!percentEncodedHost)
        return std::nullopt;
    std::string_view host = *percentEncodedHost;
    // The brackets are URL syntax and not part of the address: "[::1]" is returned as "::1".
    if (host.starts_with('[') && host.ends_with(']'))
        host = host.substr(1, host.size() - 2);
    return decodedOrRaw(host);
}

std::string URLComponents::path() const {
    // Unlike URL::path, this keeps a trailing slash.
    return decodedOrRaw(percentEncodedPath);
}

void URLComponents::setPath(std::string_view decoded) {
    percentEncodedPath = percentEncoded(decoded, allowedInPath);
}

void URLComponents::setHost(std::optional<std::string_view> decoded) {
    if (!decoded) {
        percentEncodedHost.reset();
        return;
    }
    // An IPv6 literal needs its brackets in the URL text.
    if (decoded->find(':') != std::string_view::npos && !decoded->starts_with('['))
        percentEncodedHost = std::string(1, '[').append(*decoded).append(1, ']');
    else
        percentEncodedHost = percentEncoded(*decoded, allowedInHost);
}

// No query gives nullopt, an empty one an empty list. "a&b=&c=1=2" gives "a" without a value, "b"
// with an empty value and "c" with "1=2", since only the first '=' separates.
std::optional<std::vector<URLQueryItem>> URLComponents::queryItems() const {
    if (!percentEncodedQuery)
        return std::nullopt;
    std::vector<URLQueryItem> items;
    const std::string_view query = *percentEncodedQuery;
    if (query.empty())
        return items;
    std::size_t start = 0;
    while (start <= query.size()) {
        const auto end = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, end - start);
        const auto equals = pair.find('=');
        URLQueryItem item{decodedOrRaw(pair.substr(0, equals)), std::nullopt};
        if (equals != std::string_view::npos)
            item.value = decodedOrRaw(pair.substr(equals + 1));
        items.push_back(std::move(item));
        start = end + 1;
    }
    return items;
}

// Mirrors queryItems: nullopt removes the query, while an empty list leaves an empty one, which
// string() writes as a lone "?". An item without a value gets no '='.
void URLComponents::setQueryItems(const std::optional<std::vector<URLQueryItem>>& items) {
    if (!items) {
        percentEncodedQuery.reset();
        return;
    }
    std::string query;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const URLQueryItem& item = (*items)[i];
        if (i > 0)
            query += '&';
        query += percentEncoded(item.name, allowedInQueryItem);
        if (item.value)
            query += '=' + percentEncoded(*item.value, allowedInQueryItem);
    }
    percentEncodedQuery = std::move(query);
}

std::optional<std::string> URLComponents::string() const {
    std::string text;
    if (scheme)
        text += *scheme + ':';
    if (percentEncodedHost) {
        text += "//";
        if (percentEncodedUser)
            text += *percentEncodedUser + '@';
        text += *percentEncodedHost;
        if (port)
            text += ':' + std::to_string(*port);
        // With an authority, a path must be empty or absolute.
        if (!percentEncodedPath.empty() && !percentEncodedPath.starts_with('/'))
            return std::nullopt;
    }
    text += percentEncodedPath;
    if (percentEncodedQuery)
        text += '?' + *percentEncodedQuery;
    if (percentEncodedFragment)
        text += '#' + *percentEncodedFragment;
    if (!parseUri(text))
        return std::nullopt;
    return text;
}

std::optional<URL> URLComponents::url() const {
    auto text = string();
    if (!text)
        return std::nullopt;
    return URL(std::move(*text));
}

} // namespace hvk
