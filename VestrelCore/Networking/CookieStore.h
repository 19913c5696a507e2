#pragma once
// `CookieStore`: the one place that reads and writes the process's shared cookie storage.
#include "net/HTTPCookie.h"
#include "net/URLResponse.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class ServerConfig;

struct CookieStore {
    CookieStore() = delete;

    /// The back-end's CSRF token, copied after each login and sent as "X-CSRF-TOKEN".
    static constexpr std::string_view csrfTokenCookie = "CSRF-TOKEN";
    /// The authentication back-end's CSRF token, sent as "X-CSRFT759".
    static constexpr std::string_view authenticationCsrfTokenCookie = "CSRFT759-S";
    static constexpr std::string_view finTicketCookie = "FIN_TICKET";

    static std::vector<HTTPCookie> allCookies();
    static std::vector<HTTPCookie> cookies(const URL& url);
    /// The value of the first cookie of that exact name with every '"' taken out; "" when none.
    static std::string cookieValue(std::string_view name);
    static void setCookie(const HTTPCookie& cookie);
    static void setCookies(const std::vector<HTTPCookie>& cookies, const std::optional<URL>& url,
                           const std::optional<URL>& mainDocumentURL);
    /// Stores what the answer's Set-Cookie fields set, for the answer's URL.
    static void storeCookies(const HTTPURLResponse& response);
    static void deleteAllCookies();

    /// The test back-end's session cookie "FIN_TICKET" for the host of the finance-manager base
    /// URL; nothing is stored when that URL has no host. The user name is percent-encoded, so
    /// ";", "=" and "%" in it cannot add assignments or attributes.
    static void setFinTicket(std::string_view username, const URL& financeManagerBaseURL,
                             std::int64_t tenant);
    /// The same with the configured finance-manager base URL and the test back-end's tenant.
    static void setFinTicket(std::string_view username, const ServerConfig& serverConfig);

    /// The FIN_TICKET value: the ADS_LANG, username and MANDATOR assignments joined by ";",
    /// percent-encoded, with each assigned value percent-encoded before ("anna" gives
    /// "ADS_LANG%3Dde%3Busername%3Danna%3BMANDATOR%3D42").
    static std::string finTicketValue(std::string_view username, std::string_view languageCode,
                                      std::int64_t tenant);
};

} // namespace hvk
