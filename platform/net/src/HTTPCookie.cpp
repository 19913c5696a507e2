/*
 * Turns Set-Cookie text into cookie records and decides which requests a cookie belongs to.
 * Parsing takes the header value, the URL that answered and the current time, and yields nothing
 * when the text or its domain is unacceptable. The domain text it writes carries the scope: a
 * leading dot means the host and its subdomains, no dot means that one host. The matching side
 * reads the same convention back, then compares path and scheme. Expiry is recorded here as an
 * absolute date but not tested when a URL is matched, so whoever keeps the cookies has to drop the
 * stale ones.
 */
#include "net/HTTPCookie.h"

#include "foundation/AsciiText.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cstdint>

namespace hvk {
namespace {

using ascii::lowercased;

/// Blanks and tabs only, as cookie headers count them.
std::string_view trimmed(std::string_view text) {
    return ascii::trimmed(text, " \t");
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Tells a literal IPv4 or IPv6 address from a name. The 16-byte buffer is as large as the longer
// of the two binary forms, and the parsed bytes themselves are not used.
bool isIPAddress(const std::string& host) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

/// RFC 6265 5.1.3.
bool domainMatches(const std::string& host, const std::string& domain) {
    if (host == domain)
        return true;
    return !domain.empty() && host.size() > domain.size() && host.ends_with(domain) &&
           host[host.size() - domain.size() - 1] == '.' && !isIPAddress(host);
}

// Compares the whole path of the request, unlike defaultPath, which cuts the last segment off to
// give a cookie its scope.
std::string requestPath(const URL& url) {
    auto path = url.percentEncodedPath();
    return path.empty() || path.front() != '/' ? "/" : path;
}

/// RFC 6265 5.1.4.
std::string defaultPath(const URL& url) {
    auto path = url.percentEncodedPath();
    if (path.empty() || path.front() != '/')
        return "/";
    // Drops the last slash and what follows: "/docs/a" and "/docs/" both give "/docs". When the
    // only slash is the first character the result would be empty, so "/" is returned.
    auto last = path.rfind('/');
    return last == 0 ? "/" : path.substr(0, last);
}

bool pathMatches(const std::string& requestPath, const std::string& cookiePath) {
    if (requestPath == cookiePath)
        return true;
    if (!requestPath.starts_with(cookiePath))
        return false;
    // A shared prefix has to end at a segment border: "/foo" covers "/foo/bar" but not "/foobar".
    // The index is in range, because a path that starts with the cookie's path and differs from it
    // is longer.
    return cookiePath.ends_with('/') || requestPath[cookiePath.size()] == '/';
}

// --- cookie dates (RFC 6265 5.1.1) ---

bool isDelimiter(unsigned char c) {
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

/// Reads 1..maxDigits digits at `pos` followed by nothing or a non-digit.
std::optional<int> leadingNumber(std::string_view token, std::size_t& pos, std::size_t minDigits,
                                 std::size_t maxDigits) {
    std::size_t start = pos;
    int value = 0;
    while (pos < token.size() && isDigit(token[pos]) && pos - start < maxDigits)
        value = value * 10 + (token[pos++] - '0');
    std::size_t count = pos - start;
    if (count < minDigits)
        return std::nullopt;
    // A further digit means the number is too long rather than cut short. This keeps "2021" from
    // being read as day 20 when at most two digits are allowed, so it is left for the year.
    if (pos < token.size() && isDigit(token[pos]))
        return std::nullopt;
    return value;
}

// The outputs are written after the whole token has parsed, so a failed attempt leaves the
// caller's values alone. Ranges are not tested here; parseCookieDate does that at its end.
bool parseTime(std::string_view token, int& h, int& m, int& s) {
    std::size_t pos = 0;
    auto hour = leadingNumber(token, pos, 1, 2);
    if (!hour || pos >= token.size() || token[pos++] != ':')
        return false;
    auto minute = leadingNumber(token, pos, 1, 2);
    if (!minute || pos >= token.size() || token[pos++] != ':')
        return false;
    auto second = leadingNumber(token, pos, 1, 2);
    if (!second)
        return false;
    h = *hour, m = *minute, s = *second;
    return true;
}

// Days from 1970-01-01 in the Gregorian calendar. Years are counted from March, which puts the
// leap day last, and grouped in eras of 400 years with 146097 days. For 2000-03-01 the era is 5
// and the day within it 0, so 5 * 146097 - 719468 = 11017.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be 1 to 12, since it indexes the table.
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

} // namespace

// Each token fills the first field still open that it fits, tried as time, day, month, then year.
// In "Wed, 09 Jun 2021 10:18:14 GMT" the tokens "Wed" and "GMT" fit nothing and are skipped, and
// the order of the fields is otherwise free. Hyphens are delimiters, so "09-Jun-2021" reads the
// same.
std::optional<Date> parseCookieDate(std::string_view text) {
    static constexpr std::array<const char*, 12> months{"jan", "feb", "mar", "apr", "may", "jun",
                                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    bool foundTime = false, foundDay = false, foundMonth = false, foundYear = false;
    int hour = 0, minute = 0, second = 0, day = 0, month = 0, year = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isDelimiter(static_cast<unsigned char>(text[i])))
            ++i;
        std::size_t start = i;
        while (i < text.size() && !isDelimiter(static_cast<unsigned char>(text[i])))
            ++i;
        std::string_view token = text.substr(start, i - start);
        if (token.empty())
            continue;
        std::size_t pos = 0;
        if (!foundTime && parseTime(token, hour, minute, second)) {
            foundTime = true;
        } else if (pos = 0; !foundDay && leadingNumber(token, pos, 1, 2)) {
            // The test in the condition has moved the position on, so it goes back to the start
            // before the number is read again.
            pos = 0;
            day = *leadingNumber(token, pos, 1, 2);
            foundDay = true;
        } else if (!foundMonth && token.size() >= 3 &&
                   std::find(months.begin(), months.end(), lowercased(token.substr(0, 3))) != months.end()) {
            month = static_cast<int>(std::find(months.begin(), months.end(), lowercased(token.substr(0, 3))) -
                                     months.begin()) +
                    1;
            foundMonth = true;
        } else if (pos = 0; !foundYear && leadingNumber(token, pos, 2, 4)) {
            pos = 0;
            year = *leadingNumber(token, pos, 2, 4);
            foundYear = true;
        }
    }
    if (!foundTime || !foundDay || !foundMonth || !foundYear)
        return std::nullopt;
    // Two-digit years are widened around 70: 94 becomes 1994 and 21 becomes 2021. Years from 100
    // on stay as written, and those below 1601 are refused next.
    if (year >= 70 && year <= 99)
        year += 1900;
    else if (year >= 0 && year <= 69)
        year += 2000;
    if (day < 1 || day > 31 || year < 1601 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Refuses dates such as 30 February, which the day arithmetic would silently carry into March.
    if (day > daysInMonth(year, month))
        return std::nullopt;
    auto days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    double seconds = static_cast<double>(days) * 86400.0 + hour * 3600 + minute * 60 + second;
    return Date::fromTimeIntervalSince1970(seconds);
}

std::optional<HTTPCookie> HTTPCookie::parse(std::string_view setCookie, const URL& url, Date now) {
    auto host = url.host();
    if (!host || host->empty())
        return std::nullopt;
    std::string requestHost = lowercased(*host);

    auto semicolon = setCookie.find(';');
    std::string_view pair = setCookie.substr(0, semicolon);
    std::string_view attributes =
        semicolon == std::string_view::npos ? std::string_view{} : setCookie.substr(semicolon);
    auto equals = pair.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    HTTPCookie cookie;
    cookie.name = std::string(trimmed(pair.substr(0, equals)));
    cookie.value = std::string(trimmed(pair.substr(equals + 1)));
    if (cookie.name.empty())
        return std::nullopt;
    // Refuses bytes below 0x20 other than a tab, so that a line break cannot reach the Cookie
    // header built from these strings later.
    for (char c : cookie.name + cookie.value)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return std::nullopt;

    std::optional<Date> expires, maxAge;
    std::optional<std::string> domainAttribute;
    std::optional<std::string> pathAttribute;
    while (!attributes.empty()) {
        // The remaining text starts with a semicolon on each pass, because both cuts keep the
        // separator at the front.
        attributes.remove_prefix(1); // the ';'
        auto next = attributes.find(';');
        std::string_view av = attributes.substr(0, next);
        attributes = next == std::string_view::npos ? std::string_view{} : attributes.substr(next);
        auto eq = av.find('=');
        std::string attribute = lowercased(trimmed(av.substr(0, eq)));
        std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : trimmed(av.substr(eq + 1));
        if (attribute == "expires") {
            if (auto date = parseCookieDate(value))
                expires = date;
        } else if (attribute == "max-age") {
            if (value.empty() || !(isDigit(value.front()) || value.front() == '-'))
                continue;
            if (!std::all_of(value.begin() + 1, value.end(), isDigit))
                continue;
            if (value == "-")
                continue;
            bool negative = value.front() == '-';
            double delta = 0;
            for (char c : value.substr(negative ? 1 : 0))
                delta = std::min(delta * 10 + (c - '0'), 1e15);
            // Zero or a negative number ends the cookie at once by dating it to the distant past.
            // Otherwise the date is relative to now; the cap of 1e15 in the loop keeps a long row
            // of digits from growing without bound.
            maxAge = negative || delta <= 0 ? Date::distantPast() : now.addingTimeInterval(delta);
        } else if (attribute == "domain") {
            if (value.empty())
                continue;
            if (value.front() == '.')
                value.remove_prefix(1);
            domainAttribute = lowercased(value);
        } else if (attribute == "path") {
            // An unusable path clears an earlier one too, so the default path applies again.
            pathAttribute =
                value.empty() || value.front() != '/' ? std::nullopt : std::optional(std::string(value));
        } else if (attribute == "secure") {
            cookie.isSecure = true;
        } else if (attribute == "httponly") {
            cookie.isHTTPOnly = true;
        } else if (attribute == "samesite") {
            cookie.sameSitePolicy = std::string(value);
        }
    }

    // Max-Age wins over Expires wherever the two stand in the header. With neither, no expiry date
    // is set.
    cookie.expiresDate = maxAge ? maxAge : expires;
    if (domainAttribute && !domainAttribute->empty()) {
        // Without a public-suffix list, a bare top-level label ("org") stands in for one: such a
        // cookie would reach every site under it, so only the host itself may name it.
        bool isTopLevelLabel = domainAttribute->find('.') == std::string::npos;
        if (isTopLevelLabel && *domainAttribute != requestHost)
            return std::nullopt;
        if (isTopLevelLabel)
            domainAttribute.reset();
    }
    if (domainAttribute && !domainAttribute->empty()) {
        if (!domainMatches(requestHost, *domainAttribute))
            return std::nullopt;
        // An address named as its own domain stays bound to that host, as a leading dot would
        // suggest subdomains it cannot have.
        cookie.domain = requestHost == *domainAttribute && isIPAddress(requestHost) ? requestHost
                                                                                    : "." + *domainAttribute;
    } else {
        cookie.domain = requestHost;
    }
    cookie.path = pathAttribute ? *pathAttribute : defaultPath(url);
    return cookie;
}

// Reads the header's values one at a time: joined by commas they could not be split again, since
// Expires dates contain commas. Cookies that do not parse are skipped.
std::vector<HTTPCookie> HTTPCookie::cookies(const HTTPHeaders& responseHeaders, const URL& url, Date now) {
    std::vector<HTTPCookie> found;
    for (const auto& value : responseHeaders.values("Set-Cookie"))
        if (auto cookie = parse(value, url, now))
            found.push_back(std::move(*cookie));
    return found;
}

HTTPHeaders HTTPCookie::requestHeaderFields(const std::vector<HTTPCookie>& cookies) {
    if (cookies.empty())
        return {};
    std::string header;
    for (const auto& cookie : cookies) {
        if (!header.empty())
            header += "; ";
        header += cookie.name + "=" + cookie.value;
    }
    return HTTPHeaders{{"Cookie", header}};
}

bool HTTPCookie::matches(const URL& url) const {
    auto host = url.host();
    if (!host || host->empty() || domain.empty())
        return false;
    std::string requestHost = lowercased(*host);
    // Drops the leading dot that parse puts before a domain open to subdomains.
    std::string cookieDomain = lowercased(isHostOnly() ? domain : domain.substr(1));
    if (isHostOnly() ? requestHost != cookieDomain : !domainMatches(requestHost, cookieDomain))
        return false;
    if (!pathMatches(requestPath(url), path))
        return false;
    if (isSecure && lowercased(url.scheme().value_or("")) != "https")
        return false;
    return true;
}

} // namespace hvk
