/*
 * Turns text from product and account data into URLs, giving nullopt unless each test passes.
 * Icons must resolve to https on the host and port of the base URL, while actions must be routes
 * without a scheme that the app can handle.
 */
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"

#include "VestrelCore/App/AppCore.h"

#include <algorithm>
#include <cctype>

namespace hvk {

namespace {

std::string lowerCased(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<URL> productIconUrl(const Product& product, const URL& contovistaBaseUrl) {
    if (product.icon.empty())
        return std::nullopt;
    auto url = URL::parse(product.icon, contovistaBaseUrl);
    if (!url)
        return std::nullopt;
    const auto scheme = url->scheme();
    const auto host = url->host();
    const auto baseHost = contovistaBaseUrl.host();
    // Tested after resolving, since an absolute icon text brings its own host instead of the
    // base's.
    if (!scheme || lowerCased(*scheme) != "https" || !host || !baseHost ||
        lowerCased(*host) != lowerCased(*baseHost) || url->port() != contovistaBaseUrl.port() || url->user())
        return std::nullopt;
    return url;
}

std::optional<URL> actionRoute(const MultiBankingAccount& account) {
    return answeredInternalRoute(account.action);
}

std::optional<URL> answeredInternalRoute(std::string_view text) {
    if (!text.starts_with("//"))
        return std::nullopt;
    auto url = URL::parse(text);
    if (!url || url->scheme() || !url->host() || url->host()->empty() || url->user() || url->port())
        return std::nullopt;
    if (!AppCore::canHandle(*url))
        return std::nullopt;
    return url;
}

} // namespace hvk
