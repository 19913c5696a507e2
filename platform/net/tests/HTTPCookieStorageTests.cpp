/*
 * Checks cookie storage mostly from the outside: Set-Cookie text goes in for one URL, and the
 * Cookie header built for another URL is compared as a string. The fixture holds the storage
 * together with the clock it reads, so a test moves time by assigning a field. The later plain
 * tests skip the storage and check field parsing and date parsing directly.
 */
#include "net/HTTPCookieStorage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hvk {
namespace {

// The text must be a valid URL, because the parse result is dereferenced unchecked.
URL url(const char* text) {
    return *URL::parse(text);
}

HTTPCookie cookie(const char* name, const char* value, const char* domain) {
    HTTPCookie c;
    c.name = name;
    c.value = value;
    c.domain = domain;
    return c;
}

struct Jar : ::testing::Test {
    // The storage's clock reads this field on each call, so changing it mid-test ages cookies
    // already stored.
    Date now = Date::fromTimeIntervalSince1970(1'700'000'000);
    HTTPCookieStorage storage{[this] { return now; }};

    void receive(const char* setCookie, const char* at) {
        storage.storeCookies({{"Set-Cookie", setCookie}}, url(at));
    }
    std::string sent(const char* to) {
        auto fields = HTTPCookie::requestHeaderFields(storage.cookies(url(to)));
        // When no Cookie field is produced this gives "", which is how the tests express that
        // nothing is sent.
        return fields.value("Cookie").value_or("");
    }
};

TEST_F(Jar, SameNameDomainAndPathIsReplacedInPlaceAndKeepsStorageOrder) {
    receive("a=1", "https://bank.example/");
    receive("b=2", "https://bank.example/");
    receive("a=3", "https://bank.example/");
    auto all = storage.allCookies();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "a");
    EXPECT_EQ(all[0].value, "3");
    EXPECT_EQ(all[1].name, "b");
}

TEST_F(Jar, HostOnlyAndDomainCookiesReachTheRightHosts) {
    receive("host=1", "https://www.bank.example/");
    receive("dom=2; Domain=bank.example", "https://www.bank.example/");
    // "notbank.example" ends in the same letters as the cookie's domain but not at a dot, and the
    // last host merely begins with it, so neither gets a cookie.
    struct Row {
        const char* to;
        const char* expected;
    } rows[] = {
        {"https://www.bank.example/", "host=1; dom=2"}, {"https://bank.example/", "dom=2"},
        {"https://api.bank.example/x", "dom=2"},        {"https://notbank.example/", ""},
        {"https://www.bank.example.evil/", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(sent(row.to), row.expected) << row.to;
}

TEST_F(Jar, DomainThatTheAnswerIsNotInIsRefused) {
    receive("a=1; Domain=other.example", "https://bank.example/");
    // A textual suffix of the host, but one that cuts through a label.
    receive("b=1; Domain=ank.example", "https://bank.example/");
    receive("c=1; Domain=example", "https://bank.example/"); // a whole top-level domain
    EXPECT_TRUE(storage.allCookies().empty());
    // A single-label domain is accepted when it equals the host itself, yet the cookie becomes
    // host-only, so the subdomain below gets nothing.
    receive("d=1; Domain=localhost", "http://localhost/");
    ASSERT_EQ(storage.allCookies().size(), 1u);
    EXPECT_TRUE(storage.allCookies()[0].isHostOnly());
    EXPECT_EQ(sent("http://sub.localhost/"), "");
}

TEST_F(Jar, SecureCookiesGoOnlyOverHTTPSAndAttributesAreKept) {
    receive("s=1; Secure; HttpOnly; SameSite=Strict; Path=/", "https://bank.example/login");
    EXPECT_EQ(sent("http://bank.example/"), "");
    EXPECT_EQ(sent("https://bank.example/"), "s=1");
    auto cookie = storage.allCookies().at(0);
    EXPECT_TRUE(cookie.isSecure);
    EXPECT_TRUE(cookie.isHTTPOnly);
    EXPECT_EQ(cookie.sameSitePolicy, "Strict");
    EXPECT_TRUE(cookie.isHostOnly());
    EXPECT_TRUE(cookie.isSessionOnly());
}

TEST_F(Jar, LongerPathsComeFirstThenOlderCookies) {
    receive("root=1; Path=/", "https://bank.example/");
    receive("deep=2; Path=/api/v1", "https://bank.example/");
    receive("mid=3; Path=/api", "https://bank.example/");
    receive("root2=4; Path=/", "https://bank.example/");
    // Path length decides first (7, 4, then 1 character); the two "/" cookies tie and keep the
    // order they were stored in.
    EXPECT_EQ(sent("https://bank.example/api/v1/accounts"), "deep=2; mid=3; root=1; root2=4");
    // "/api" is a prefix of "/apix" but does not end at a slash there, so that cookie stays out.
    EXPECT_EQ(sent("https://bank.example/apix"), "root=1; root2=4");
}

TEST_F(Jar, DefaultPathIsTheDirectoryOfTheRequest) {
    receive("a=1", "https://bank.example/api/v1/login?x=1");
    // The query is dropped and the path is cut before its last slash: "/api/v1/login" gives
    // "/api/v1".
    EXPECT_EQ(storage.allCookies().at(0).path, "/api/v1");
    EXPECT_EQ(sent("https://bank.example/api/v1/other"), "a=1");
    EXPECT_EQ(sent("https://bank.example/api/"), "");
}

TEST_F(Jar, ExpiryFollowsMaxAgeBeforeExpiresAndTheStorageClock) {
    // Max-Age wins over the Expires date, which has long passed on the fixture's clock; otherwise
    // this cookie would never be sent.
    receive("a=1; Max-Age=60; Expires=Wed, 01 Jan 2000 00:00:00 GMT", "https://bank.example/");
    receive("b=1; Expires=Wed, 01 Jan 2100 00:00:00 GMT", "https://bank.example/");
    receive("c=1; Expires=Wed, 01 Jan 2000 00:00:00 GMT", "https://bank.example/");
    EXPECT_EQ(sent("https://bank.example/"), "a=1; b=1");
    // One second past the 60 of Max-Age; the expired cookie then also disappears from the list of
    // all cookies.
    now = now.addingTimeInterval(61);
    EXPECT_EQ(sent("https://bank.example/"), "b=1");
    EXPECT_EQ(storage.allCookies().size(), 1u);
}

TEST_F(Jar, AnExpiredCookieDeletesTheStoredOne) {
    receive("session=abc", "https://bank.example/");
    // Same name, host and default path as the stored cookie, so it removes that one instead of
    // storing an empty value.
    receive("session=; Max-Age=0", "https://bank.example/");
    EXPECT_TRUE(storage.allCookies().empty());
}

TEST_F(Jar, SetDeleteAndRemoveAll) {
    HTTPCookie ticket = cookie("FIN_TICKET", "x", "pfm.example");
    storage.setCookie(ticket);
    // The leading dot lets this cookie reach pfm.example, a subdomain of the host it is set for.
    storage.setCookies({cookie("b", "2", ".example")}, url("https://example/"), url("https://example/"));
    EXPECT_EQ(sent("https://pfm.example/"), "FIN_TICKET=x; b=2");
    storage.deleteCookie(ticket);
    EXPECT_EQ(sent("https://pfm.example/"), "b=2");
    storage.removeAll();
    EXPECT_TRUE(storage.allCookies().empty());
    // Clearing an already empty storage must be harmless.
    storage.removeAll();
    EXPECT_TRUE(storage.allCookies().empty());
}

TEST(HTTPCookieParse, SeveralFieldsOfOneAnswer) {
    HTTPHeaders headers;
    headers.append("Set-Cookie", "CSRF-TOKEN=\"t0k\"; Path=/");
    headers.append("Set-Cookie", "id=1; Expires=Thu, 01 Jan 2099 00:00:00 GMT");
    // Without an equals sign the field yields no cookie, hence two results from three fields.
    headers.append("Set-Cookie", "novalue");
    auto cookies = HTTPCookie::cookies(headers, url("https://bank.example/"));
    ASSERT_EQ(cookies.size(), 2u);
    // The quotes belong to the value and are kept.
    EXPECT_EQ(cookies[0].value, "\"t0k\"");
    ASSERT_TRUE(cookies[1].expiresDate);
    EXPECT_EQ(cookies[1].expiresDate->timeIntervalSince1970(), 4070908800.0);
}

// Three spellings of one instant must agree, including the two-digit year 94 as 1994. An
// impossible day, hour 24, the year 1600, a missing time and empty text give no date. The 1970 row
// expects 0, a real date, so 0 cannot mark failure.
TEST(CookieDate, Table) {
    struct Row {
        const char* text;
        double expected; // seconds since 1970; NaN for none
    } rows[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
        {"Sunday, 06-Nov-94 08:49:37 GMT", 784111777},
        {"Sun Nov  6 08:49:37 1994", 784111777},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"29 Feb 2024 12:00:00", 1709208000},
        {"30 Feb 2024 12:00:00", NAN},
        {"Sun, 06 Nov 1994 24:00:00 GMT", NAN},
        {"Sun, 06 Nov 1600 08:49:37 GMT", NAN},
        {"06 Nov 1994", NAN},
        {"", NAN},
    };
    for (const auto& row : rows) {
        auto parsed = parseCookieDate(row.text);
        // NaN compares unequal even to itself, so such rows need this test rather than an equality
        // check.
        if (std::isnan(row.expected)) {
            EXPECT_FALSE(parsed) << row.text;
        } else {
            ASSERT_TRUE(parsed) << row.text;
            EXPECT_EQ(parsed->timeIntervalSince1970(), row.expected) << row.text;
        }
    }
}

} // namespace
} // namespace hvk
