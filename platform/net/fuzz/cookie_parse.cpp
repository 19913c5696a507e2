// Set-Cookie fields of an answer from the bank, and the cookie dates inside them. A date that
// parses is written back in the usual form and parses to the same instant; a cookie that is kept
// belongs to the answering host and makes a Cookie header.
// Input: Set-Cookie values, one per line.
#include "FuzzRequire.h"
#include "net/HTTPCookie.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Adds this target's name to each report; `text` is the input, or the part of it, that broke the
// rule.
void require(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "cookie_parse", what, text);
}

// "Sun, 06 Nov 1994 08:49:37 GMT" for seconds since 1970 (days to civil date after H. Hinnant).
std::string httpDate(std::int64_t seconds) {
    std::int64_t days = seconds / 86400, rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 leave a negative rest: -1 becomes day
    // -1 with 86399 seconds, 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Counts days from 1 March of year 0, so that a leap day is the last day of its year. For 6
    // Nov 1994, day 9075 gives z 728543, era 4, doe 144155, yoe 394, doy 250 and mp 8, hence day
    // 6, month 11.
    const std::int64_t z = days + 719468;
    // Rounds down for negative z as well, which keeps doe within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a year that began in March, so they belong to the next civil
    // year.
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%02d %s %04lld %02d:%02d:%02d GMT", static_cast<int>(day),
                  months[month - 1], static_cast<long long>(year), static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return text;
}

const hvk::URL& answeringURL() {
    // The host must stay equal to the literal in `checkCookie`.
    static const hvk::URL url = *hvk::URL::parse("https://www.bank.example/app/login");
    return url;
}

void checkCookie(const hvk::HTTPCookie& cookie, std::string_view field) {
    const std::string host = "www.bank.example";
    if (cookie.isHostOnly()) {
        require(cookie.domain == host, "a host-only cookie of another host", field);
    } else {
        // A cookie that is not host-only has a domain starting with a dot, so there is a character
        // to drop.
        const std::string_view domain = std::string_view(cookie.domain).substr(1);
        // The size test keeps the index from wrapping. "bank.example" passes because host[3] is a
        // dot; "ank.example" fails on the 'b' before it.
        const bool inHost = domain == host || (host.size() > domain.size() &&
                                               host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.');
        require(inHost, "a domain cookie for a domain the host is not in", field);
    }
    require(!cookie.path.empty() && cookie.path.front() == '/', "a cookie path that is not absolute", field);
    const auto header = hvk::HTTPCookie::requestHeaderFields({cookie});
    require(header.value("Cookie").has_value(), "a cookie makes no Cookie header", field);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // A fixed time makes expiry, and so each run, repeatable.
    const hvk::Date now = hvk::Date::fromTimeIntervalSince1970(1765000000);

    if (const auto date = hvk::parseCookieDate(input)) {
        const double seconds = date->timeIntervalSince1970();
        // Must hold before the cast below, which would silently drop a fraction.
        require(std::floor(seconds) == seconds, "a cookie date with a fraction of a second", input);
        const std::string written = httpDate(static_cast<std::int64_t>(seconds));
        const auto again = hvk::parseCookieDate(written);
        require(again && *again == *date, "a cookie date written out parses to another instant", input);
    }

    hvk::HTTPHeaders headers;
    std::size_t start = 0;
    // With `<=`, empty input and the text after a final newline still count as one empty field.
    while (start <= input.size()) {
        const auto end = std::min(input.find('\n', start), input.size());
        const std::string_view field = input.substr(start, end - start);
        // `append` keeps one line per field; `add` would join them with commas.
        headers.append("Set-Cookie", field);
        if (const auto cookie = hvk::HTTPCookie::parse(field, answeringURL(), now))
            checkCookie(*cookie, field);
        start = end + 1;
    }
    const auto cookies = hvk::HTTPCookie::cookies(headers, answeringURL(), now);
    // These cookies are no longer tied to one field, so the whole input is reported.
    for (const auto& cookie : cookies)
        checkCookie(cookie, input);
    (void)hvk::HTTPCookie::requestHeaderFields(cookies);
    return 0;
}
