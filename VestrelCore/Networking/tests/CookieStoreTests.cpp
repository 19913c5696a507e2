#include "VestrelCore/Networking/CookieStore.h"
#include "foundation/Locale.h"
#include "net/HTTPCookieStorage.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

HTTPCookie cookie(std::string name, std::string value, std::string domain = "ebanking.example") {
    HTTPCookie c;
    c.name = std::move(name);
    c.value = std::move(value);
    c.domain = std::move(domain);
    return c;
}

class CookieStoreTest : public ::testing::Test {
protected:
    void SetUp() override { HTTPCookieStorage::shared()->removeAll(); }
    void TearDown() override {
        HTTPCookieStorage::shared()->removeAll();
        Locale::setCurrent(std::nullopt);
    }
};

TEST_F(CookieStoreTest, CookieValueTakesTheFirstExactNameWithoutQuotes) {
    struct Row {
        std::vector<HTTPCookie> stored;
        const char* name;
        const char* expected;
    };
    const Row rows[] = {
        {{cookie("CSRF-TOKEN", "\"a\"b\"")}, "CSRF-TOKEN", "ab"},
        {{cookie("CSRF-TOKEN", "plain-value")}, "CSRF-TOKEN", "plain-value"},
        {{cookie("CSRF-TOKEN", "")}, "CSRF-TOKEN", ""},
        {{}, "CSRF-TOKEN", ""},
        {{cookie("csrf-token", "lower")}, "CSRF-TOKEN", ""},
        {{cookie("CSRF-TOKEN", "first", "a.example"), cookie("CSRF-TOKEN", "second", "b.example")},
         "CSRF-TOKEN",
         "first"},
    };
    for (const auto& row : rows) {
        HTTPCookieStorage::shared()->removeAll();
        for (const auto& c : row.stored)
            CookieStore::setCookie(c);
        EXPECT_EQ(CookieStore::cookieValue(row.name), row.expected);
    }
}

TEST_F(CookieStoreTest, StoresWhatAnAnswerSetsAndSendsItBack) {
    const URL url = *URL::parse("https://ebanking.example/api/authenticate");
    CookieStore::storeCookies(HTTPURLResponse(url, 200,
                                              {{"Set-Cookie", "CSRF-TOKEN=\"t0k3n\"; Path=/; Secure"},
                                               {"Set-Cookie", "SESSION=s1; Path=/api; HttpOnly"},
                                               {"Content-Type", "application/json"}}));
    EXPECT_EQ(CookieStore::allCookies().size(), 2u);
    EXPECT_EQ(CookieStore::cookieValue("CSRF-TOKEN"), "t0k3n");
    EXPECT_EQ(CookieStore::cookies(*URL::parse("https://ebanking.example/api/x")).size(), 2u);
    EXPECT_EQ(CookieStore::cookies(*URL::parse("https://ebanking.example/other")).size(), 1u);
    EXPECT_TRUE(CookieStore::cookies(*URL::parse("https://elsewhere.example/")).empty());

    CookieStore::storeCookies(HTTPURLResponse(url, 200, {{"Content-Type", "text/plain"}}));
    EXPECT_EQ(CookieStore::allCookies().size(), 2u);
}

TEST_F(CookieStoreTest, DeleteAllEmptiesTheStorageAndToleratesEmpty) {
    CookieStore::deleteAllCookies();
    EXPECT_TRUE(CookieStore::allCookies().empty());
    CookieStore::setCookies({cookie("a", "1"), cookie("b", "2"), cookie("c", "3", "other.example")},
                            std::nullopt, std::nullopt);
    EXPECT_EQ(CookieStore::allCookies().size(), 3u);
    CookieStore::deleteAllCookies();
    EXPECT_TRUE(CookieStore::allCookies().empty());
}

TEST_F(CookieStoreTest, FinTicketEscapesTheUserName) {
    struct Row {
        const char* username;
        const char* value;
    };
    const Row rows[] = {
        {"anna", "ADS_LANG%3Dde%3Busername%3Danna%3BMANDATOR%3D42"},
        {"a;MANDATOR=1", "ADS_LANG%3Dde%3Busername%3Da%253BMANDATOR%253D1%3BMANDATOR%3D42"},
        {"x%3By", "ADS_LANG%3Dde%3Busername%3Dx%25253By%3BMANDATOR%3D42"},
        {"b c\"; Domain=evil",
         "ADS_LANG%3Dde%3Busername%3Db%2520c%2522%253B%2520Domain%253Devil%3BMANDATOR%3D42"},
    };
    Locale::setCurrent(Locale("de_CH"));
    for (const auto& row : rows) {
        HTTPCookieStorage::shared()->removeAll();
        CookieStore::setFinTicket(row.username, *URL::parse("https://pfm.example/app/"), 42);
        const auto all = CookieStore::allCookies();
        ASSERT_EQ(all.size(), 1u) << row.username;
        EXPECT_EQ(all[0].name, "FIN_TICKET");
        EXPECT_EQ(all[0].domain, "pfm.example");
        EXPECT_EQ(all[0].path, "/");
        EXPECT_TRUE(all[0].isSecure);
        EXPECT_TRUE(all[0].isSessionOnly());
        EXPECT_EQ(all[0].value, CookieStore::finTicketValue(row.username, "de", 42));
        // Decoded once, the value holds exactly three assignments.
        const auto decoded = removingPercentEncoding(all[0].value);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(std::count(decoded->begin(), decoded->end(), ';'), 2) << *decoded;
        EXPECT_EQ(std::count(decoded->begin(), decoded->end(), '='), 3) << *decoded;
    }
}

TEST_F(CookieStoreTest, FinTicketValueMatchesTheBackEndForm) {
    EXPECT_EQ(CookieStore::finTicketValue("anna", "de", 42),
              "ADS_LANG%3Dde%3Busername%3Danna%3BMANDATOR%3D42");
    EXPECT_EQ(CookieStore::finTicketValue("a;b=c%", "en", -1),
              "ADS_LANG%3Den%3Busername%3Da%253Bb%253Dc%2525%3BMANDATOR%3D-1");
}

TEST_F(CookieStoreTest, FinTicketNeedsAHost) {
    CookieStore::setFinTicket("anna", URL::fileURL("/tmp/x"), 1);
    CookieStore::setFinTicket("anna", *URL::parse("relative/path"), 1);
    EXPECT_TRUE(CookieStore::allCookies().empty());
}

} // namespace
} // namespace hvk
