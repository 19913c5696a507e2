#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppProtocol.h"
#include "ZezizodTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace hvk {
namespace {

using fixtures::awaitOutcome;
using fixtures::IamBackend;

/// The two-app client over a session that trusts the back-end's test CA.
class TwoAppCalls : public ::testing::Test {
protected:
    ZezizodTwoAppAPI client() const {
        auto configuration = URLSessionConfiguration::defaultConfiguration();
        configuration.trustAnchorCertificatesPEM = {backend.server.certificates().rootCertificatePEM};
        configuration.usesSystemTrustStore = false;
        configuration.httpShouldSetCookies = false;
        configuration.network = backend.network;
        return ZezizodTwoAppAPI(
            std::make_shared<URLSessionZezizodPublishers>(URLSession::make(std::move(configuration))));
    }
    void answer(const std::string& method, const std::string& path, int status, std::string body) {
        backend.server.route(method, IamBackend::serverPath(path),
                             TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)});
    }
    IamBackend backend;
};

TEST_F(TwoAppCalls, EveryOperationSendsItsMethodPathHeadersAndBody) {
    struct Row {
        const char* name;
        std::function<bool(const ZezizodTwoAppAPI&)> call;
        std::string method;
        std::string path;
        std::string body;
    };
    auto done = [](const auto& publisher) { return awaitOutcome(publisher).done(); };
    RegisterDeviceTokenBody registration{RegisterDeviceTokenBodyData{
        "my.token.device-token.add",
        RegisterDeviceTokenBodyAttributes{std::nullopt,
                                          PublicKeyJwkAttributes{"P-256", "eA==", "eQ==", "EC", std::nullopt},
                                          std::nullopt}}};
    const std::vector<Row> rows = {
        {"activationAccess", [&](const auto& c) { return done(c.activationAccess("login-token")); }, "POST",
         "/public/authentication/applications/vesl_activation/access", ""},
        {"registerDeviceToken", [&](const auto& c) { return done(c.registerDeviceToken(registration)); },
         "POST", "/protected/my/tokens/device-tokens",
         R"({"data":{"type":"my.token.device-token.add","attributes":{"publicJwk":{"crv":"P-256","x":"eA==","y":"eQ==","kty":"EC"}}}})"},
        {"deleteOldDeviceToken", [&](const auto& c) { return done(c.deleteOldDeviceToken("abc")); }, "DELETE",
         "/protected/my/tokens/device-tokens/abc/", ""},
        {"appPinAccess", [&](const auto& c) { return done(c.appPinAccess()); }, "POST",
         "/public/authentication/applications/vesl_app_pin/access", ""},
        {"setAppPin", [&](const auto& c) { return done(c.setAppPin(SetAppPinBody{"1357"})); }, "POST",
         "/public/authentication/password/set", R"({"newPassword":"1357"})"},
        {"retrieveDeviceToken", [&](const auto& c) { return done(c.retrieveDeviceToken("abc")); }, "POST",
         "/public/authentication/device-token/abc/challenge/retrieve/", ""},
        {"deviceTokenCheck",
         [&](const auto& c) { return done(c.deviceTokenCheck(DeviceTokenCheckBody{"a.b.c"})); }, "POST",
         "/public/authentication/device-token/check/", R"({"jwt":"a.b.c"})"},
        {"biometricsFallback", [&](const auto& c) { return done(c.biometricsFallback()); }, "POST",
         "/public/authentication/goto-targets/device_token_check/goto/", ""},
        {"appPinFallback", [&](const auto& c) { return done(c.appPinFallback()); }, "POST",
         "/public/authentication/goto-targets/app_pin_fallback/goto/", ""},
        {"passwordCheck",
         [&](const auto& c) {
             return done(c.passwordCheck(AppPinCheckBody{"anna", "1357"}));
         },
         "POST", "/public/authentication/password/check", R"({"username":"anna","password":"1357"})"},
    };
    const auto api = client();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        backend.server.clearRequests();
        answer(row.method, row.path, 200, "{}");
        ASSERT_TRUE(row.call(api));
        const auto requests = backend.server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, row.method);
        EXPECT_EQ(requests[0].path, IamBackend::serverPath(row.path));
        EXPECT_EQ(requests[0].body, row.body);
        EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
        EXPECT_EQ(requests[0].header("X-Same-Domain"), "1");
        // Only the activation carries the login token, and only in its header.
        EXPECT_EQ(requests[0].header("X-Login-Token").has_value(),
                  std::string(row.name) == "activationAccess");
    }
    EXPECT_EQ(backend.server.requests().size(), 1u);
}

TEST_F(TwoAppCalls, ActivationAccessCarriesTheTokenOnlyInItsHeader) {
    answer("POST", "/public/authentication/applications/vesl_activation/access", 200,
           R"({"meta":{"type":"t","nextAuthStep":"APP_VERSION_DATA_REQUIRED"}})");
    auto outcome = awaitOutcome(client().activationAccess("secret-login-token"));
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0].nextAuthStep(), NextAuthStep::APP_VERSION_DATA_REQUIRED);
    const auto request = backend.server.requests().at(0);
    EXPECT_EQ(request.header("X-Login-Token"), "secret-login-token");
    EXPECT_TRUE(request.body.empty());
    EXPECT_EQ(request.target.find("secret-login-token"), std::string::npos);
}

TEST_F(TwoAppCalls, FailuresMapThroughThePipelineAndOtherCodesArriveAsValues) {
    struct Row {
        int status;
        std::string body;
        std::optional<ZezizodAPIError::Case> failure;
    };
    const std::vector<Row> rows = {
        {200, R"({"errors":[{"code":"PIN_POLICY_VIOLATED"}]})", ZezizodAPIError::Case::pinPolicyViolated},
        {200, R"({"errors":[{"code":"USER_LOCKED"}]})", ZezizodAPIError::Case::userLocked},
        {200, R"({"errors":[{"code":"UPDATE_REQUIRED"}]})", ZezizodAPIError::Case::appUpdate},
        {200, R"({"errors":[{"code":"DEVICE_TOKEN_VERIFICATION_FAILED"}]})",
         ZezizodAPIError::Case::deactivated},
        {500, "{}", ZezizodAPIError::Case::technicalPermanent},
        {200, R"({"meta": 5})", ZezizodAPIError::Case::technicalTemporary},
        {200, R"({"errors":[{"code":"PASSWORD_POLICY_VIOLATED"}]})", std::nullopt},
    };
    const auto api = client();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        answer("POST", "/public/authentication/password/set", row.status, row.body);
        auto outcome = awaitOutcome(api.setAppPin(SetAppPinBody{"1357"}));
        if (row.failure) {
            ASSERT_TRUE(outcome.error.has_value());
            EXPECT_EQ(outcome.error->kind(), *row.failure);
        } else {
            ASSERT_EQ(outcome.values.size(), 1u);
            EXPECT_EQ(outcome.values[0].firstErrorCode(), "PASSWORD_POLICY_VIOLATED");
        }
    }
}

TEST_F(TwoAppCalls, DeviceTokenAnswersDecode) {
    answer(
        "POST", "/public/authentication/device-token/t-1/challenge/retrieve/", 200,
        R"({"data":{"id":"t-1","type":"device-token","attributes":{"validTo":"2030-01-01","challenge":"c-9"}}})");
    auto outcome = awaitOutcome(client().retrieveDeviceToken("t-1"));
    ASSERT_EQ(outcome.values.size(), 1u);
    ASSERT_TRUE(outcome.values[0].data.has_value());
    EXPECT_EQ(outcome.values[0].data->id, "t-1");
    EXPECT_EQ(outcome.values[0].data->attributes->challenge, "c-9");
    EXPECT_EQ(outcome.values[0].data->attributes->label, std::nullopt);
}

} // namespace
} // namespace hvk
