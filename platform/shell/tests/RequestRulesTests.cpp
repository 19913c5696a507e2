/*
 * Checks the pure functions that judge a request by its text (escapes, target, query, cookies,
 * host, origin and token comparison) and the generator of tokens. No server runs: each function
 * gets strings and answers with a value, nullopt or a bool.
 */
#include "RequestRules.h"
#include "Token.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace hvk::shell {
namespace {

TEST(RequestRules, PercentDecodeAcceptsWellFormedEscapesOnly) {
    struct Case {
        std::string input;
        std::optional<std::string> expected;
    };
    // Decoding does not resolve dots, so "/%2e%2e/x" comes out as "/../x" for the caller to deal
    // with. A NUL is refused both escaped and raw; the raw one needs the explicit length 3, or the
    // string would end at "a".
    const Case cases[] = {
        {"/plain/path", "/plain/path"},
        {"/%2e%2e/x", "/../x"},
        {"/%2E%2E%2Fx", "/../x"},
        {"a%20b", "a b"},
        {"%c3%a9", "\xc3\xa9"},
        {"", ""},
        {"%", std::nullopt},
        {"%2", std::nullopt},
        {"abc%4", std::nullopt},
        {"%zz", std::nullopt},
        {"%00", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentDecode(c.input), c.expected) << "input: " << c.input;
}

TEST(RequestRules, SplitTargetTakesOriginFormOnly) {
    // The fragment belongs to neither part and is dropped.
    auto t = splitTarget("/a/b?token=1&x=2#frag");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->path, "/a/b");
    EXPECT_EQ(t->query, "token=1&x=2");
    EXPECT_FALSE(splitTarget("http://127.0.0.1:1/"));
    EXPECT_FALSE(splitTarget("*"));
    EXPECT_FALSE(splitTarget(""));
    auto bare = splitTarget("/");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->query, "");
}

TEST(RequestRules, QueryAndCookieValues) {
    EXPECT_EQ(queryValue("token=abc", "token"), "abc");
    // The first match wins over "zzz", and its value is decoded: %63 is "c".
    EXPECT_EQ(queryValue("x=1&token=ab%63&token=zzz", "token"), "abc");
    EXPECT_EQ(queryValue("xtoken=abc", "token"), std::nullopt);
    // A name without "=" is present with an empty value, unlike an absent name, which gives
    // nullopt.
    EXPECT_EQ(queryValue("token", "token"), "");
    EXPECT_EQ(queryValue("token=%zz", "token"), std::nullopt);
    EXPECT_EQ(queryValue("", "token"), std::nullopt);

    EXPECT_EQ(cookieValue("a=1; hvk_token_80=xyz; b=2", "hvk_token_80"), "xyz");
    // The whole cookie name has to match: "hvk_token_80" is also the start of "hvk_token_8080".
    EXPECT_EQ(cookieValue("hvk_token_8080=xyz", "hvk_token_80"), std::nullopt);
    EXPECT_EQ(cookieValue("  hvk_token_80 = xyz  ", "hvk_token_80"), "xyz");
    EXPECT_EQ(cookieValue("garbage;;=;", "hvk_token_80"), std::nullopt);
}

TEST(RequestRules, HostAndOriginMustNameLoopbackAndThisPort) {
    struct Case {
        std::string value;
        bool host;
        bool origin;
    };
    // No row is true for both: a host has no scheme and an origin needs one. Ports 40000 and 400
    // catch a comparison by prefix, and the localhost.evil.example row does the same for the name.
    const Case cases[] = {
        {"127.0.0.1:4000", true, false},
        {"localhost:4000", true, false},
        {"LocalHost:4000", true, false},
        {"127.0.0.1", false, false},
        {"127.0.0.1:40000", false, false},
        {"127.0.0.1:400", false, false},
        {"evil.example:4000", false, false},
        {"localhost.evil.example:4000", false, false},
        {"127.0.0.2:4000", false, false},
        {"[::1]:4000", false, false},
        {":4000", false, false},
        {"", false, false},
        {"http://127.0.0.1:4000", false, true},
        {"http://localhost:4000", false, true},
        {"https://127.0.0.1:4000", false, false},
        {"http://127.0.0.1:4001", false, false},
        {"http://evil.example:4000", false, false},
        {"http://127.0.0.1:4000/", false, false},
        {"null", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isAllowedHost(c.value, 4000), c.host) << "host: " << c.value;
        EXPECT_EQ(isAllowedOrigin(c.value, 4000), c.origin) << "origin: " << c.value;
    }
}

TEST(RequestRules, TokensCompareExactly) {
    EXPECT_TRUE(tokensEqual("abcdef", "abcdef"));
    EXPECT_FALSE(tokensEqual("abcdef", "abcdeg"));
    // A token that is only the beginning of the other is not equal.
    EXPECT_FALSE(tokensEqual("abcdef", "abcde"));
    EXPECT_FALSE(tokensEqual("", "a"));
}

TEST(Token, Is128RandomBitsInHex) {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const auto token = makeToken();
        // 32 hex digits of 4 bits each make the 128 bits.
        ASSERT_EQ(token.size(), 32u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
        seen.insert(token);
    }
    // The set drops duplicates, so 64 entries mean that no token came twice.
    EXPECT_EQ(seen.size(), 64u);
}

} // namespace
} // namespace hvk::shell
