/*
 * Converts a page's http or https address to the path that stands for it inside a frame and back,
 * and reads and writes the form fields the frame exchanges with the app. Both directions check the
 * authority with the same function, so a path built here is accepted when it returns. Decoding and
 * encoding are plain string work with no shared state, and input that does not fit gives an empty
 * optional or is kept as it stands.
 */
#include "FrameAddress.h"

#include <cctype>

namespace hvk::webview_detail {

namespace {

bool isWebScheme(std::string_view scheme) {
    return scheme == "http" || scheme == "https";
}

bool isHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

/// host[:port] with a name or IPv4 address, or [v6][:port].
bool isValidAuthority(std::string_view authority) {
    if (authority.empty())
        return false;
    std::size_t i = 0;
    // A bracketed address needs at least one character inside, so "[]" (close at 1) is refused.
    // Its characters are only checked to be hex digits, colons or dots; the grouping is not parsed
    // here.
    if (authority[0] == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos || close == 1)
            return false;
        for (std::size_t k = 1; k < close; ++k) {
            char c = authority[k];
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
                return false;
        }
        i = close + 1;
    } else {
        while (i < authority.size() && authority[i] != ':') {
            if (!isHostChar(authority[i]))
                return false;
            ++i;
        }
        if (i == 0)
            return false;
    }
    if (i == authority.size())
        return true;
    // What follows the host must be a colon and one to five digits: ":8443" leaves four and
    // passes, while a bare ":" or "[::1]x" is refused.
    if (authority[i] != ':' || i + 1 == authority.size() || authority.size() - i - 1 > 5)
        return false;
    for (std::size_t k = i + 1; k < authority.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(authority[k])))
            return false;
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> framePathFor(const URL& url) {
    auto scheme = url.scheme();
    auto host = url.host();
    if (!scheme || !isWebScheme(*scheme) || !host || host->empty())
        return std::nullopt;
    std::string out = *scheme + "/";
    // Colons inside an IPv6 host would read as the start of a port, so it gets its brackets back.
    if (host->find(':') != std::string::npos)
        out += "[" + *host + "]";
    else
        out += *host;
    if (auto port = url.port())
        out += ":" + std::to_string(*port);
    // Checks the text after "<scheme>/", so a host with characters urlForFramePath would refuse
    // gets no frame path at all.
    if (!isValidAuthority(std::string_view(out).substr(scheme->size() + 1)))
        return std::nullopt;
    auto path = url.percentEncodedPath();
    out += path.empty() || path[0] != '/' ? "/" + path : path;
    if (auto query = url.query())
        out += "?" + *query;
    return out;
}

std::optional<URL> urlForFramePath(std::string_view rest) {
    auto slash = rest.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    auto scheme = rest.substr(0, slash);
    if (!isWebScheme(scheme))
        return std::nullopt;
    auto afterScheme = rest.substr(slash + 1);
    auto end = afterScheme.find_first_of("/?");
    auto authority = afterScheme.substr(0, end);
    if (!isValidAuthority(authority))
        return std::nullopt;
    std::string text = std::string(scheme) + "://" + std::string(authority);
    if (end == std::string_view::npos)
        text += "/";
    else if (afterScheme[end] == '?')
        text += "/" + std::string(afterScheme.substr(end));
    else
        text += std::string(afterScheme.substr(end));
    auto hash = text.find('#');
    if (hash != std::string::npos)
        text.erase(hash);
    return URL::parse(text);
}

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1" || host == "[::1]")
        return true;
    if (host.substr(0, 4) != "127.")
        return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return dots == 3;
}

bool isSecureURL(const URL& url) {
    auto scheme = url.scheme();
    if (!scheme)
        return false;
    if (*scheme == "https")
        return true;
    auto host = url.host();
    return *scheme == "http" && host && isLoopbackHost(*host);
}

std::string percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

FormFields decodeForm(std::string_view text) {
    FormFields fields;
    while (!text.empty()) {
        auto amp = text.find('&');
        auto pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        // Empty pairs, as in "a=1&&b=2", are skipped. A pair without "=" becomes a name with an
        // empty value, and repeated names stay in their order, of which formValue returns the
        // first.
        if (pair.empty())
            continue;
        auto eq = pair.find('=');
        if (eq == std::string_view::npos)
            fields.emplace_back(percentDecode(pair, true), std::string());
        else
            fields.emplace_back(percentDecode(pair.substr(0, eq), true), percentDecode(pair.substr(eq + 1), true));
    }
    return fields;
}

std::string encodeForm(const FormFields& fields) {
    static const char* hex = "0123456789ABCDEF";
    auto encode = [](std::string& out, std::string_view text) {
        // The bytes are unsigned so that the shift below gives an index from 0 to 15: the byte
        // 0xC3 becomes "%C3".
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each field writes at least its "=", so an empty result means that no field came before.
        if (!out.empty())
            out += '&';
        encode(out, name);
        out += '=';
        encode(out, value);
    }
    return out;
}

std::optional<std::string> formValue(const FormFields& fields, std::string_view name) {
    for (const auto& [k, v] : fields)
        if (k == name)
            return v;
    return std::nullopt;
}

std::pair<std::string_view, std::string_view> splitQuery(std::string_view target) {
    // The views point into the caller's text, which must outlive them. Later question marks stay
    // in the query part.
    auto q = target.find('?');
    if (q == std::string_view::npos)
        return {target, {}};
    return {target.substr(0, q), target.substr(q + 1)};
}

} // namespace hvk::webview_detail
