/*
 * Joins a base URL and a link as text, parses the result, and returns it only if scheme, host and
 * port still match the base and no user information appears; otherwise the optional is empty.
 */
#include "VestrelCore/Networking/DocumentsHostAddress.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace hvk {

namespace {

bool documentsHostTextEqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test must come first: std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// User information (even an empty one) in front of the host: "https://@host/", "https://a@host/".
bool documentsHostAddressHasUserInformation(std::string_view address) {
    const auto start = address.find("://");
    if (start == std::string_view::npos)
        return false;
    const auto authority = address.substr(start + 3);
    // Cuts the authority at the first slash, question mark or hash, so an @ in a path such as /a@b
    // does not count.
    return authority.substr(0, authority.find_first_of("/?#")).find('@') != std::string_view::npos;
}

} // namespace

std::optional<URL> addressOnDocumentsHost(const URL& documentsBase, std::string_view downloadPath) {
    auto joined = URL::parse(documentsBase.absoluteString() + std::string(downloadPath));
    if (!joined)
        return std::nullopt;
    const auto scheme = joined->scheme();
    const auto host = joined->host();
    if (!scheme || !host || host->empty() || !documentsBase.scheme() || !documentsBase.host())
        return std::nullopt;
    if (!documentsHostTextEqualsIgnoringCase(*scheme, *documentsBase.scheme()) ||
        !documentsHostTextEqualsIgnoringCase(*host, *documentsBase.host()) ||
        joined->port() != documentsBase.port())
        return std::nullopt;
    // Needed besides the host test: with host docs and link @docs/x, the first docs turns into
    // user information while the host still matches.
    if (documentsHostAddressHasUserInformation(joined->absoluteString()))
        return std::nullopt;
    return joined;
}

} // namespace hvk
