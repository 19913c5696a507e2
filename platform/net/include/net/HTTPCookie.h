#pragma once
// `HTTPCookie`: one cookie, and RFC 6265 parsing of Set-Cookie fields for the URL of the answer.
#include "foundation/Date.h"
#include "foundation/URL.h"
#include "net/HTTPHeaders.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct HTTPCookie {
    std::string name;
    std::string value;
    /// The host for a host-only cookie ("www.example.org"); a domain cookie starts with a dot
    /// (".example.org") and also goes to every subdomain.
    std::string domain;
    std::string path = "/";
    /// None for a session cookie.
    std::optional<Date> expiresDate;
    bool isSecure = false;
    bool isHTTPOnly = false;
    /// "Lax", "Strict" or "None" as the server wrote it (case kept); none without the attribute.
    std::optional<std::string> sameSitePolicy;

    bool isSessionOnly() const { return !expiresDate.has_value(); }
    bool isHostOnly() const { return domain.empty() || domain.front() != '.'; }
    /// Whether a request to `url` carries this cookie (domain, path and Secure rules;
    /// expiry is the storage's business).
    bool matches(const URL& url) const;

    /// The cookies that the Set-Cookie fields of an answer from `url` set. Fields that do not
    /// make a cookie, or that name a domain `url` is not in, are dropped.
    static std::vector<HTTPCookie> cookies(const HTTPHeaders& responseHeaders, const URL& url,
                                           Date now = Date::now());
    /// One Set-Cookie value; none when it makes no cookie for `url`.
    static std::optional<HTTPCookie> parse(std::string_view setCookie, const URL& url,
                                           Date now = Date::now());
    /// {"Cookie": "a=1; b=2"} in the given order; empty for no cookies.
    static HTTPHeaders requestHeaderFields(const std::vector<HTTPCookie>& cookies);

    bool operator==(const HTTPCookie&) const = default;
};

/// The cookie-date algorithm of RFC 6265 (5.1.1); none for text that holds no valid date.
std::optional<Date> parseCookieDate(std::string_view text);

} // namespace hvk
