#pragma once
// The checks every request to the shell passes, kept free of the network code so they can be
// tested on their own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk::shell {

/// Decodes %XX escapes. Refuses malformed escapes and NUL bytes (nullopt).
std::optional<std::string> percentDecode(std::string_view text);

struct SplitTarget {
    std::string_view path;
    std::string_view query;
};
/// Splits an origin-form request target ("/a/b?x=1"); nullopt for any other form.
std::optional<SplitTarget> splitTarget(std::string_view target);

/// The decoded value of `key` in a query string, the first one when repeated.
std::optional<std::string> queryValue(std::string_view query, std::string_view key);
/// The value of cookie `name` in a Cookie header.
std::optional<std::string> cookieValue(std::string_view cookieHeader, std::string_view name);

/// "127.0.0.1:<port>" or "localhost:<port>" (host name case-insensitive), nothing else: a page of
/// another site that got its name resolved to loopback still sends its own host name.
bool isAllowedHost(std::string_view host, std::uint16_t port);
/// "http://127.0.0.1:<port>" or "http://localhost:<port>".
bool isAllowedOrigin(std::string_view origin, std::uint16_t port);

/// The language tags of an Accept-Language header, most preferred first (by weight, then by
/// order); "*", tags of weight 0 and anything that is no plain tag are left out, at most eight.
std::vector<std::string> acceptedLanguages(std::string_view header);

/// Compares in time independent of where the strings differ.
bool tokensEqual(std::string_view a, std::string_view b);

/// The cookie that carries the token for static files; named by port because browsers share
/// cookies of one host across its ports.
std::string tokenCookieName(std::uint16_t port);

} // namespace hvk::shell
