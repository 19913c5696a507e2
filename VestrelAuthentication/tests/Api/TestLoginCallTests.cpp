// The test back-end's "login": the body for the screen's choices, the live call against a
// loopback back-end (a fresh start without cookies, a refusal as its `APIError`) and the offline
// answer that sends nothing.
#include "VestrelAuthentication/Api/VeslApiAuthenticationProtocol.h"
#include "VestrelAuthentication/Login/TestLoginSettings.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hvk::testlogin {
namespace {

constexpr const char* fixedPart =
    R"("devicesPreset":"ALL","pwdNeeded":"N","pelvaro":"TRUE","serverDisplayStatus":"ACTIVE",)";

TEST(TestLoginBody, TheScreensChoicesBecomeTheBodyTheTestServerReads) {
    struct Case {
        const char* what;
        std::optional<std::string> tenant;
        SignAction sign;
        TransactionVerificationType verification;
        TokenType token;
        std::string deviceId;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"defaults: accept, no verification type, no tenant", std::nullopt, SignAction::default_,
         TransactionVerificationType::default_, TokenType::opticalChallenge,
         "6B29FC40-CA47-1067-B31D-00DD010662DA",
         std::string(R"({"contract":"UJC459","deviceId":"6B29FC40-CA47-1067-B31D-00DD010662DA",)") +
             fixedPart +
             R"("signAction":"ACCEPT","tokenType":"OPTICAL_CHALLENGE","tokenImpl":"FUTURAE_PUSH_TWO_APP"})"},
        {"every choice made", "42", SignAction::reject, TransactionVerificationType::mobile,
         TokenType::pushWithOpticalChallenge, "D",
         std::string(R"({"contract":"UJC459","tenant":"42","deviceId":"D",)") + fixedPart +
             R"("signAction":"REJECT","tokenType":"PUSH_WITH_OPTICAL_CHALLENGE","tokenImpl":"FUTURAE_PUSH_TWO_APP","transactionVerificationType":"MOBILE"})"},
        {"a device without identifier", std::nullopt, SignAction::timeout,
         TransactionVerificationType::pushWithOpticalChallenge, TokenType::opticalChallenge, "",
         std::string(R"({"contract":"UJC459","deviceId":"",)") + fixedPart +
             R"("signAction":"TIMEOUT","tokenType":"OPTICAL_CHALLENGE","tokenImpl":"FUTURAE_PUSH_TWO_APP","transactionVerificationType":"PUSH_WITH_OPTICAL_CHALLENGE"})"},
    };
    for (const auto& c : cases) {
        const auto body =
            makeAuthenticationRequestBody("UJC459", c.tenant, c.sign, c.verification, c.token, c.deviceId);
        EXPECT_EQ(JSONEncoder::shared().encode(body), c.expected) << c.what;
    }
}

TEST(TestLoginBody, ThePickersListEveryCaseInOrderAndEachReadsBackFromItsRawText) {
    std::vector<std::string> texts;
    for (auto value : allTransactionVerificationTypes)
        texts.emplace_back(json::rawValue(value));
    for (auto value : allSignActions)
        texts.emplace_back(json::rawValue(value));
    for (auto value : allTokenTypes)
        texts.emplace_back(json::rawValue(value));
    EXPECT_EQ(texts, (std::vector<std::string>{"default", "PUSH_WITH_OPTICAL_CHALLENGE", "MOBILE", "default",
                                               "ACCEPT", "TIMEOUT", "CANCEL", "REJECT",
                                               "PUSH_WITH_OPTICAL_CHALLENGE", "OPTICAL_CHALLENGE"}));
    EXPECT_EQ(json::enumFromRawValue<TokenImplementation>("CRONTO_SIGN"), TokenImplementation::crontoSign);
    EXPECT_EQ(json::enumFromRawValue<SignAction>("accept"), std::nullopt) << "raw texts are case-sensitive";
}

TEST(TestLoginSettings, TheTestAccountIsASettingWithTheDemonstrationAccountAsDefault) {
    const auto environment = [](std::optional<std::string> value) {
        return Environment([value](const std::string& name) {
            return name == testLoginUsernameVariable ? value : std::nullopt;
        });
    };
    EXPECT_EQ(testLoginUsername(environment(std::nullopt)), "UJC459");
    EXPECT_EQ(testLoginUsername(environment("")), "UJC459");
    EXPECT_EQ(testLoginUsername(environment("tester7")), "tester7");
}

HTTPCookie loginTestCookie(const std::string& name) {
    HTTPCookie cookie;
    cookie.name = name;
    cookie.value = "1";
    cookie.domain = "127.0.0.1";
    cookie.path = "/";
    return cookie;
}

TEST(TestLoginCall, TheLiveCallStartsWithoutCookiesAndPostsTheBody) {
    CookieStore::deleteAllCookies();
    resttest::Backend backend;
    backend.server.route("POST", "/api/v1/login",
                         TestResponse{200, {{"Content-Type", "application/json"}}, "{}"});
    const VeslApiAuthentication api(backend.api(), [] { return std::string("DEV-1"); });
    CookieStore::setCookie(loginTestCookie("SESSION"));

    const auto call = api.login("UJC459", std::nullopt, SignAction::default_,
                                TransactionVerificationType::default_, TokenType::opticalChallenge);
    EXPECT_TRUE(CookieStore::allCookies().empty()) << "the cookies go when the login is asked for";
    EXPECT_TRUE(backend.server.requests().empty()) << "the request goes on subscription";
    const auto outcome = resttest::await(call);
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.values.size(), 1u);
    const auto requests = backend.server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/v1/login");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(
        requests[0].body,
        std::string(R"({"contract":"UJC459","deviceId":"DEV-1",)") + fixedPart +
            R"("signAction":"ACCEPT","tokenType":"OPTICAL_CHALLENGE","tokenImpl":"FUTURAE_PUSH_TWO_APP"})");
}

TEST(TestLoginCall, ARefusalFailsWithTheAnswersAPIError) {
    resttest::Backend backend;
    backend.server.route(
        "POST", "/api/v1/login",
        TestResponse{401, {{"Content-Type", "application/json"}}, R"({"status":401,"title":"no"})"});
    const VeslApiAuthentication api(backend.api(), [] { return std::string(); });
    const auto outcome = resttest::await(api.login(
        "nobody", "7", SignAction::accept, TransactionVerificationType::mobile, TokenType::opticalChallenge));
    ASSERT_TRUE(outcome.error);
    const auto* apiError = outcome.error->as<APIError>();
    ASSERT_NE(apiError, nullptr);
    EXPECT_EQ(apiError->status, 401);
    EXPECT_EQ(apiError->title, "no");
}

TEST(TestLoginCall, OfflineTheLoginSucceedsAtOnceAndKeepsTheCookies) {
    CookieStore::deleteAllCookies();
    CookieStore::setCookie(loginTestCookie("KEPT"));
    const VeslOfflineMocksAuthentication offline(
        std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:1"));
    std::vector<Void> values;
    bool finished = false;
    auto subscription =
        offline
            .login("UJC459", std::nullopt, SignAction::default_, TransactionVerificationType::default_,
                   TokenType::opticalChallenge)
            .sink([&](const Completion<Error>& completion) { finished = completion.isFinished(); },
                  [&](const Void& value) { values.push_back(value); });
    EXPECT_TRUE(finished) << "without waiting for any queue";
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(CookieStore::allCookies().size(), 1u);
    CookieStore::deleteAllCookies();
}

} // namespace
} // namespace hvk::testlogin
