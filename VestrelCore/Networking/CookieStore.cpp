/*
 * Each method works directly on the process's shared cookie storage and keeps no copy, so a change
 * made here is seen by every other user of that storage. The FIN_TICKET path goes from the server
 * settings to a base URL, takes the host from it, builds the escaped value with the current
 * language code, and stores a session cookie for that host.
 */
#include "VestrelCore/Networking/CookieStore.h"

#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Networking/LocaleCodes.h"
#include "VestrelCore/Networking/TestBackendSettings.h"
#include "net/HTTPCookieStorage.h"

#include <algorithm>

namespace hvk {
namespace {

HTTPCookieStorage& storage() {
    return *HTTPCookieStorage::shared();
}

// Everything but the unreserved characters of RFC 3986 is escaped.
std::string percentEncoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so a multi-byte UTF-8 character becomes several escapes. The unsigned
    // type matters: a negative char would give a negative index into hex. A space, 0x20, becomes
    // %20.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

} // namespace

std::vector<HTTPCookie> CookieStore::allCookies() {
    return storage().allCookies();
}

std::vector<HTTPCookie> CookieStore::cookies(const URL& url) {
    return storage().cookies(url);
}

std::string CookieStore::cookieValue(std::string_view name) {
    const auto all = allCookies();
    // The match looks at the name alone, so with the same cookie name on two hosts the storage's
    // order decides which one is read.
    auto found =
        std::find_if(all.begin(), all.end(), [&](const HTTPCookie& cookie) { return cookie.name == name; });
    if (found == all.end())
        return {};
    std::string value = found->value;
    value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
    return value;
}

void CookieStore::setCookie(const HTTPCookie& cookie) {
    storage().setCookie(cookie);
}

void CookieStore::setCookies(const std::vector<HTTPCookie>& cookies, const std::optional<URL>& url,
                             const std::optional<URL>& mainDocumentURL) {
    storage().setCookies(cookies, url, mainDocumentURL);
}

void CookieStore::storeCookies(const HTTPURLResponse& response) {
    const auto parsed = HTTPCookie::cookies(response.headers, response.url);
    if (parsed.empty())
        return;
    storage().setCookies(parsed, response.url, response.url);
}

void CookieStore::deleteAllCookies() {
    // The loop runs over the returned vector, not the live storage, so deleting does not disturb
    // the iteration.
    for (const auto& cookie : allCookies())
        storage().deleteCookie(cookie);
}

// A user name of "a;b" is first a%3Bb and, after the outer pass, a%253Bb; one decoding gives back
// a%3Bb, whose semicolon is still escaped.
std::string CookieStore::finTicketValue(std::string_view username, std::string_view languageCode,
                                        std::int64_t tenant) {
    // The value is the escaped form of "ADS_LANG=..;username=..;MANDATOR=..", and each assigned
    // value is escaped once more, so that the reader's one decoding step cannot split a user name.
    return percentEncoded("ADS_LANG=" + percentEncoded(languageCode) +
                          ";username=" + percentEncoded(username) + ";MANDATOR=" + std::to_string(tenant));
}

void CookieStore::setFinTicket(std::string_view username, const URL& financeManagerBaseURL,
                               std::int64_t tenant) {
    const auto host = financeManagerBaseURL.host();
    if (!host || host->empty())
        return;
    HTTPCookie cookie;
    cookie.name = std::string(finTicketCookie);
    cookie.value = finTicketValue(username, currentLanguageCode(), tenant);
    cookie.domain = *host;
    cookie.path = "/";
    cookie.isSecure = true;
    cookie.expiresDate = std::nullopt; // discarded with the session
    storage().setCookie(cookie);
}

void CookieStore::setFinTicket(std::string_view username, const ServerConfig& serverConfig) {
    setFinTicket(username, serverConfig.contovistaBaseUrl(), TestBackendSettings::current().tenant);
}

} // namespace hvk
