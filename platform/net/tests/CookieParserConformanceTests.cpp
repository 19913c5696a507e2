// The RFC 6265 parser cases of the http-state suite: Set-Cookie fields received at one URL,
// and the Cookie header expected at another.
#include "net/HTTPCookieStorage.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace hvk {
namespace {

// The suite was written around 2011; its Expires dates are judged from then.
Date suiteNow() {
    return Date::fromTimeIntervalSince1970(1300000000);
}

struct Case {
    std::string id;
    std::vector<std::string> received;
    std::string sentTo;
    std::vector<std::pair<std::string, std::string>> sent;
};

std::vector<Case> loadCases(const std::string& path) {
    simdjson::dom::parser parser;
    simdjson::dom::element root = parser.load(path);
    std::vector<Case> cases;
    for (simdjson::dom::element entry : root.get_array()) {
        Case c;
        c.id = std::string(std::string_view(entry["test"]));
        for (auto header : entry["received"].get_array())
            c.received.emplace_back(std::string_view(header));
        std::string_view sentTo;
        if (entry["sent-to"].get(sentTo) == simdjson::SUCCESS)
            c.sentTo = std::string(sentTo);
        for (auto cookie : entry["sent"].get_array())
            c.sent.emplace_back(std::string(std::string_view(cookie["name"])),
                                std::string(std::string_view(cookie["value"])));
        cases.push_back(std::move(c));
    }
    return cases;
}

TEST(CookieParserConformance, MatchesTheHttpStateSuite) {
    const std::string path = std::string(hvk::testDataDir()) + "/cookies/parser.json";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "test data not present: " << path;
    auto cases = loadCases(path);
    ASSERT_EQ(cases.size(), 222u);

    const auto origin = *URL::parse("http://home.example.org:8888/cookie-parser?");
    int passed = 0;
    std::vector<std::string> failures;
    for (const auto& c : cases) {
        HTTPCookieStorage storage(&suiteNow);
        auto receivedAt = *URL::parse(origin.absoluteString() + c.id);
        for (const auto& header : c.received)
            storage.storeCookies(HTTPHeaders{{"Set-Cookie", header}}, receivedAt);

        std::string target =
            c.sentTo.empty() ? "http://home.example.org:8888/cookie-parser-result?" + c.id : c.sentTo;
        auto sentTo = URL::parse(target, receivedAt);
        ASSERT_TRUE(sentTo) << c.id << ": " << target;
        std::vector<std::pair<std::string, std::string>> sent;
        for (const auto& cookie : storage.cookies(*sentTo))
            sent.emplace_back(cookie.name, cookie.value);
        if (sent == c.sent)
            ++passed;
        else
            failures.push_back(c.id);
    }
    // Intentional differences, all cases the suite itself keeps disabled:
    // - a NUL or CR inside the value makes the whole field invalid (as RFC 6265bis has it)
    //   instead of cutting the value short;
    // - paths compare as sent, so "/f%6Fo" is not "/foo" (as browsers do).
    const std::vector<std::string> intended{"DISABLED_CHROMIUM0022", "DISABLED_CHROMIUM0023",
                                            "DISABLED_PATH0029"};
    std::cout << "cookie parser cases passed: " << passed << " of " << cases.size() << "\n";
    EXPECT_EQ(failures, intended);
}

TEST(CookieDateConformance, ParsesTheSuiteExamples) {
    for (const char* file : {"/cookies/dates-examples.json", "/cookies/dates-bsd-examples.json"}) {
        const std::string path = std::string(hvk::testDataDir()) + file;
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "test data not present: " << path;
        // One of the files opens with a comment block, which JSON does not allow.
        std::ifstream in(path);
        std::string text, line;
        while (std::getline(in, line))
            if (!line.starts_with("//"))
                text += line + "\n";
        simdjson::dom::parser parser;
        simdjson::dom::element root = parser.parse(simdjson::padded_string(text));
        int checked = 0;
        for (simdjson::dom::element entry : root.get_array()) {
            std::string input{std::string_view(entry["test"])};
            auto parsed = parseCookieDate(input);
            std::string_view expected;
            if (entry["expected"].get(expected) != simdjson::SUCCESS) {
                EXPECT_FALSE(parsed) << file << ": " << input;
            } else {
                auto reference = parseCookieDate(expected);
                ASSERT_TRUE(reference) << expected;
                ASSERT_TRUE(parsed) << file << ": " << input;
                EXPECT_EQ(parsed->timeIntervalSince1970(), reference->timeIntervalSince1970()) << input;
            }
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
}

} // namespace
} // namespace hvk
