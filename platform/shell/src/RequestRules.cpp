/*
 * Takes apart the text of an HTTP request and decides whether its host and origin name this
 * machine at the right port. The functions keep no state; the smaller ones work on views into the
 * caller's text and copy only what they return. queryValue relies on percentDecode for its result,
 * and isAllowedOrigin strips the scheme and leaves the rest to isAllowedHost. Input that does not
 * fit yields nullopt, false or a shorter list, not an error.
 */
#include "RequestRules.h"

#include "foundation/AsciiText.h"
#include "foundation/URL.h"

#include <algorithm>
#include <cctype>

namespace hvk::shell {

namespace {

using ascii::equalsIgnoringCase;
using ascii::trimmed;

// "<name>:<port>" with exactly this port; the name is checked by the caller.
std::optional<std::string_view> hostNameFor(std::string_view hostAndPort, std::uint16_t port) {
    // The colon is part of the suffix, so the port must match as a whole: for port 8080
    // "localhost:8080" gives "localhost", while "localhost:18080" does not end in ":8080". A bare
    // ":8080" is refused for its empty name.
    const std::string suffix = std::string(1, ':').append(std::to_string(port));
    if (hostAndPort.size() <= suffix.size() || !hostAndPort.ends_with(suffix))
        return std::nullopt;
    return hostAndPort.substr(0, hostAndPort.size() - suffix.size());
}

bool isLoopbackName(std::string_view name) {
    return name == "127.0.0.1" || equalsIgnoringCase(name, "localhost");
}

} // namespace

std::optional<std::string> percentDecode(std::string_view text) {
    // A NUL byte never names a file.
    auto decoded = removingPercentEncoding(text);
    if (!decoded || decoded->find('\0') != std::string::npos)
        return std::nullopt;
    return decoded;
}

// Both views point into `target`, so its text must outlive the result. Nothing is decoded here.
std::optional<SplitTarget> splitTarget(std::string_view target) {
    if (target.empty() || target.front() != '/')
        return std::nullopt;
    // The fragment goes first, so that a '?' behind it starts no query: "/a#b?c" has the path "/a"
    // and an empty query.
    const auto fragment = target.find('#');
    if (fragment != std::string_view::npos)
        target = target.substr(0, fragment);
    const auto question = target.find('?');
    if (question == std::string_view::npos)
        return SplitTarget{target, {}};
    return SplitTarget{target.substr(0, question), target.substr(question + 1)};
}

// `key` is compared with the name as it is written, before any decoding. A name without '=' gives
// an empty string, which differs from the nullopt of a missing key; a first match with a malformed
// escape gives nullopt too, and later repeats are not tried.
std::optional<std::string> queryValue(std::string_view query, std::string_view key) {
    while (!query.empty()) {
        const auto amp = query.find('&');
        const auto pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const auto eq = pair.find('=');
        const auto name = pair.substr(0, eq);
        if (name != key)
            continue;
        if (eq == std::string_view::npos)
            return std::string();
        return percentDecode(pair.substr(eq + 1));
    }
    return std::nullopt;
}

// Splits at the first '=', so a value may contain more of them. The value is returned without
// decoding, and of repeated cookies the first one counts.
std::optional<std::string> cookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        const auto semi = header.find(';');
        const auto pair = trimmed(header.substr(0, semi));
        header = semi == std::string_view::npos ? std::string_view{} : header.substr(semi + 1);
        const auto eq = pair.find('=');
        if (eq == std::string_view::npos)
            continue;
        if (trimmed(pair.substr(0, eq)) == name)
            return std::string(trimmed(pair.substr(eq + 1)));
    }
    return std::nullopt;
}

bool isAllowedHost(std::string_view host, std::uint16_t port) {
    const auto name = hostNameFor(host, port);
    return name && isLoopbackName(*name);
}

bool isAllowedOrigin(std::string_view origin, std::uint16_t port) {
    constexpr std::string_view scheme = "http://";
    if (origin.size() <= scheme.size() || !equalsIgnoringCase(origin.substr(0, scheme.size()), scheme))
        return false;
    return isAllowedHost(origin.substr(scheme.size()), port);
}

std::vector<std::string> acceptedLanguages(std::string_view header) {
    struct Weighted {
        std::string tag;
        int weight; // thousandths
    };
    std::vector<Weighted> found;
    // The header is shortened before an item is judged, so each `continue` below moves on to the
    // next item. Only items that were kept count toward the 32.
    while (!header.empty() && found.size() < 32) {
        const auto comma = header.find(',');
        auto item = trimmed(header.substr(0, comma));
        header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
        const auto semicolon = item.find(';');
        const auto tag = trimmed(item.substr(0, semicolon));
        int weight = 1000;
        if (semicolon != std::string_view::npos) {
            auto parameter = trimmed(item.substr(semicolon + 1));
            if (parameter.size() < 3 || (parameter[0] != 'q' && parameter[0] != 'Q') || parameter[1] != '=')
                continue;
            // "q=" 0 or 1 with up to three decimals.
            auto value = parameter.substr(2);
            if (value.empty() || (value[0] != '0' && value[0] != '1'))
                continue;
            // Whole thousandths avoid floating point: "0.85" is 0 + 8 * 100 + 5 * 10 = 850.
            weight = (value[0] - '0') * 1000;
            if (value.size() > 1) {
                if (value[1] != '.' || value.size() > 5)
                    continue;
                int scale = 100;
                bool digits = true;
                for (char c : value.substr(2)) {
                    digits = digits && c >= '0' && c <= '9';
                    weight += (c - '0') * scale;
                    scale /= 10;
                }
                // A character that is no digit has already distorted `weight`, so the item is
                // dropped whole. The upper bound catches "1.001", which adds up to 1001.
                if (!digits || weight > 1000)
                    continue;
            }
        }
        const bool plain = !tag.empty() && tag.size() <= 35 && std::all_of(tag.begin(), tag.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
        });
        if (plain && weight > 0)
            found.push_back({std::string(tag), weight});
    }
    // The sort must be stable to keep header order among equal weights: "de;q=0.8, en, fr" gives
    // en, fr, de.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.weight > b.weight; });
    std::vector<std::string> tags;
    for (auto& item : found)
        if (tags.size() < 8)
            tags.push_back(std::move(item.tag));
    return tags;
}

bool tokensEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // Each differing pair of bytes leaves a bit set in `diff`, and the loop runs to the end
    // regardless. It indexes both strings by the length of `a`, which the size check above allows.
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::string tokenCookieName(std::uint16_t port) {
    return "hvk_token_" + std::to_string(port);
}

} // namespace hvk::shell
