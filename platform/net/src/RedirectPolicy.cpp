/*
 * Decides whether a redirect may be followed and which headers may go with it, from the two URLs
 * and the header list alone, without keeping state. Schemes, hosts and header names are compared
 * without regard to ASCII case.
 */
#include "RedirectPolicy.h"

#include "foundation/AsciiText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace hvk::detail {
namespace {

using ascii::lowercased;

std::optional<int> effectivePort(const URL& url, const std::string& scheme) {
    if (auto port = url.port())
        return port;
    if (scheme == "http")
        return 80;
    if (scheme == "https")
        return 443;
    return std::nullopt;
}

// Content negotiation only: what a server at any address may see.
constexpr std::array<std::string_view, 5> neutralHeaders{"Accept", "Accept-Language", "Content-Language",
                                                         "Content-Type", "User-Agent"};

} // namespace

bool isSameOrigin(const URL& a, const URL& b) {
    auto schemeA = lowercased(a.scheme().value_or(""));
    auto schemeB = lowercased(b.scheme().value_or(""));
    return schemeA == schemeB && lowercased(a.host().value_or("")) == lowercased(b.host().value_or("")) &&
           effectivePort(a, schemeA) == effectivePort(b, schemeB);
}

std::optional<URLError::Code> refusedRedirect(const URL& from, const URL& to) {
    auto target = lowercased(to.scheme().value_or(""));
    // A target without a scheme reads as "" and is refused here too.
    if (target != "http" && target != "https")
        return URLError::Code::unsupportedURL;
    if (target == "http" && lowercased(from.scheme().value_or("")) == "https")
        return URLError::Code::secureConnectionRequired;
    return std::nullopt;
}

HTTPHeaders headersForAnotherOrigin(const HTTPHeaders& headers) {
    HTTPHeaders kept;
    // An allowlist: a header not named in neutralHeaders is dropped, so a new one stays behind
    // until it is added there. Repeated fields are each tested and keep their order.
    for (const auto& field : headers.fields())
        if (std::any_of(neutralHeaders.begin(), neutralHeaders.end(),
                        [&](std::string_view neutral) { return equalsIgnoringASCIICase(field.first, neutral); }))
            kept.append(field.first, field.second);
    return kept;
}

} // namespace hvk::detail
