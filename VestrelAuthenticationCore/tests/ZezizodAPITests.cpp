/*
 * Checks the authentication API from its tables up to real requests. The first tests need no
 * server: they compare endpoints, status rules, error codes, error conversions and the
 * configuration with expected rows. The fixture then starts a loopback backend and a client for
 * it, and each test registers an answer, subscribes, waits for the outcome and inspects the
 * recorded request. Together they fix the order of decisions: the status is classified first, then
 * an accepted body is decoded and its error code may still turn the answer into a failure.
 * Recorded requests add up on the server, so a test clears them before it asks for the one request
 * of a later call.
 */
#include "VestrelAuthenticationCore/ZezizodAPI.h"
#include "VestrelCore/Configuration/BundleDecoding.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/LocaleCodes.h"
#include "ZezizodTestSupport.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace hvk {
namespace {

using fixtures::awaitOutcome;
using fixtures::IamBackend;
using Case = ZezizodAPIError::Case;
using EndpointCase = ZezizodAPI::Endpoint::Case;

// A valid JSON object without any content: it decodes as an answer that carries neither a next
// step nor an error code, so the status alone decides.
constexpr const char* emptyAnswer = "{}";

// Takes the headers by value and appends the content type after those given, so a test can pass
// several Set-Cookie entries and they keep their order.
TestResponse json(int status, std::string body, TestHeaderList headers = {}) {
    headers.emplace_back("Content-Type", "application/json");
    return TestResponse{status, std::move(headers), std::move(body)};
}

TEST(ZezizodEndpoints, PathsAndMethodsOfThePayloadCases) {
    struct Row {
        ZezizodAPI::Endpoint endpoint;
        std::string_view method;
        std::string path;
        ZezizodAPI::StatusRule rule;
    };
    using Rule = ZezizodAPI::StatusRule;
    using E = ZezizodAPI::Endpoint;
    // Endpoints with a value carry it inside the path, as "T7" and "D1" show. The rows also fix
    // whether a path ends in a slash, which differs from one call to the next and must be kept
    // exactly.
    const Row rows[] = {
        {E::authenticationAccess(ApplicationIdOption::oneAppLogin), "POST",
         "/public/authentication/applications/mono_login/access", Rule::A},
        {E::selectAuthenticationOption(AuthenticationOption::technicalIdPin), "POST",
         "/public/authentication/selection/options/TECHIDPIN/select", Rule::standard},
        {E::mtanTokenSelect("T7"), "POST", "/public/authentication/mtan/tokens/T7/select/", Rule::standard},
        {E::protectedRemoveDevice("D1"), "POST", "/protected/self-service/zezizod-2fa/devices/D1/remove/", Rule::H},
        {E::retrieveDeviceToken("T2"), "POST", "/public/authentication/device-token/T2/challenge/retrieve/", Rule::G},
        {E::deleteOldDeviceToken("T3"), "DELETE", "/protected/my/tokens/device-tokens/T3/", Rule::standard},
        {E::plain(EndpointCase::checkSession), "GET", "/protected/my/self", Rule::B},
        {E::plain(EndpointCase::retrieveTechnicalId), "GET", "/protected/my/self/", Rule::standard},
        {E::plain(EndpointCase::registerDeviceToken), "POST", "/protected/my/tokens/device-tokens", Rule::standard},
        {E::plain(EndpointCase::recoveryAccess), "POST", "/public/authentication/applications/vesl_4-0_recovery/access/", Rule::D},
        {E::plain(EndpointCase::protectedDeletePendingSelfService), "DELETE", "/protected/self-service/flow/", Rule::H},
        {E::plain(EndpointCase::appUpdateCheck), "POST", "/public/authentication/finnova/appversion/check", Rule::F},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.endpoint.method(), row.method) << row.path;
        EXPECT_EQ(row.endpoint.path(), row.path);
        EXPECT_EQ(row.endpoint.statusRule(), row.rule) << row.path;
    }
    // The number of endpoints that need no value. Adding or removing one changes it, and the size
    // of the set below has to follow.
    EXPECT_EQ(ZezizodAPI::plainCases().size(), 41u);
    // Collects pairs of method and path, so a duplicate would make the set smaller than the list.
    // The slash counts: GET "/protected/my/self" and GET "/protected/my/self/" are two entries.
    std::set<std::pair<std::string, std::string>> distinct;
    for (auto kind : ZezizodAPI::plainCases()) {
        auto endpoint = E::plain(kind);
        // The prefix is part of each plain path, so a new endpoint outside these two areas fails
        // here.
        EXPECT_TRUE(endpoint.path().starts_with("/public/") || endpoint.path().starts_with("/protected/"));
        distinct.emplace(std::string(endpoint.method()), endpoint.path());
    }
    EXPECT_EQ(distinct.size(), 41u) << "no two calls share method and path";
    // This endpoint needs a device id. Making it without one must throw, because there would be no
    // id to put into the path.
    EXPECT_THROW(E::plain(EndpointCase::protectedRemoveDevice), std::invalid_argument);
}

TEST(ZezizodEndpoints, StatusRulesClassifyFailures) {
    using E = ZezizodAPI::Endpoint;
    struct Row {
        E endpoint;
        int status;
        // Empty means that the status is accepted and the body is to be read, which for some
        // endpoints includes codes such as 400 or 401.
        std::optional<Case> expected;
    };
    const E access = E::authenticationAccess(ApplicationIdOption::twoAppLogin);
    const E session = E::plain(EndpointCase::checkSession);
    const E pin = E::plain(EndpointCase::checkPin);
    const E recovery = E::plain(EndpointCase::recoveryAccess);
    const E otp = E::plain(EndpointCase::mtanOtpCheck);
    const E version = E::plain(EndpointCase::appUpdateCheck);
    const E token = E::retrieveDeviceToken("t");
    const E devices = E::plain(EndpointCase::protectedRetrieveZezizod2faDevices);
    const E maintenance = E::plain(EndpointCase::maintenanceMessage);
    // The maintenance call shows the ranges without exceptions: 200 to 399 pass, 400 and 404 are
    // temporary, 500 to 599 are permanent, and 600 is temporary again. The other endpoints are
    // tested for their deviations, for instance 401, which passes for the access call, is
    // permanent for the session check and means unauthorized for the device list.
    const Row rows[] = {
        {maintenance, 200, std::nullopt}, {maintenance, 302, std::nullopt}, {maintenance, 399, std::nullopt},
        {maintenance, 400, Case::technicalTemporary}, {maintenance, 404, Case::technicalTemporary},
        {maintenance, 500, Case::technicalPermanent}, {maintenance, 599, Case::technicalPermanent},
        {maintenance, 600, Case::technicalTemporary},
        {access, 401, std::nullopt}, {access, 403, Case::technicalPermanent}, {access, 404, Case::technicalPermanent},
        {access, 400, Case::technicalTemporary}, {access, 502, Case::technicalPermanent},
        {session, 401, Case::technicalPermanent}, {session, 403, Case::technicalPermanent},
        {session, 404, Case::technicalTemporary},
        {pin, 400, std::nullopt}, {pin, 403, std::nullopt}, {pin, 401, Case::technicalTemporary},
        {recovery, 401, std::nullopt}, {recovery, 403, std::nullopt}, {recovery, 400, Case::technicalTemporary},
        {otp, 400, std::nullopt}, {otp, 403, Case::technicalTemporary},
        {version, 403, std::nullopt}, {version, 400, Case::technicalTemporary},
        {token, 404, Case::deactivated}, {token, 403, std::nullopt}, {token, 401, Case::technicalTemporary},
        {devices, 401, Case::unauthorized}, {devices, 403, Case::technicalTemporary},
        {devices, 503, Case::technicalPermanent},
    };
    for (const auto& row : rows) {
        auto result = ZezizodAPI::classify(row.status, row.endpoint);
        // Compares first whether there is a failure at all. The kinds are read only when both
        // sides hold one, so a mismatch is reported without reading an empty optional.
        EXPECT_EQ(result.has_value(), row.expected.has_value()) << row.endpoint.path() << " " << row.status;
        if (result && row.expected)
            EXPECT_EQ(result->kind(), *row.expected) << row.endpoint.path() << " " << row.status;
    }
}

TEST(ZezizodAPIError, CodesConversionsAndEquality) {
    struct Row {
        const char* code;
        std::optional<Case> expected;
    };
    // Several codes share one kind, such as the three that lead to userLocked. The match is exact:
    // lower case or a trailing space gives no error. USERNAME_PASSWORD_WRONG and
    // PASSWORD_POLICY_VIOLATED also give none, which leaves them to the caller to read from the
    // answer.
    const Row rows[] = {
        {"AUTHENTICATION_FAILED", Case::technicalTemporary}, {"TECH_CLIENT_NOT_FOUND", Case::technicalTemporary},
        {"CAPTCHA_CHECK_FAILED", Case::technicalTemporary},  {"USER_LOCKED", Case::userLocked},
        {"USER_NOT_UNIQUE", Case::userLocked},               {"USER_ROLE_MISSING", Case::userLocked},
        {"USER_NOT_FOUND", Case::technicalPermanent},        {"AUTH_METHOD_INACTIVE", Case::technicalPermanent},
        {"PIN_POLICY_VIOLATED", Case::pinPolicyViolated},    {"UPDATE_REQUIRED", Case::appUpdate},
        {"DEVICE_TOKEN_VERIFICATION_FAILED", Case::deactivated},
        {"USERNAME_PASSWORD_WRONG", std::nullopt},           {"PASSWORD_POLICY_VIOLATED", std::nullopt},
        {"user_locked", std::nullopt},                       {"USER_LOCKED ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows) {
        auto error = ZezizodAPIError::fromErrorCode(row.code);
        // Reduces the optional error to an optional kind, so rows with and without a result can be
        // compared in one line.
        EXPECT_EQ(error ? std::optional(error->kind()) : std::nullopt, row.expected) << row.code;
    }
    // The code alone says that an update is needed, but brings no attributes along.
    EXPECT_EQ(ZezizodAPIError::fromErrorCode("UPDATE_REQUIRED")->appUpdateAttributes(), std::nullopt);

    EXPECT_EQ(ZezizodAPIError(Case::unauthorized), ZezizodAPIError(Case::unauthorized));
    // Equality looks at the kind only: an update error with attributes equals one without. A test
    // that cares about the attributes has to compare them separately.
    EXPECT_EQ(ZezizodAPIError::appUpdate(AppUpdateZezizodResponseDataAttributes{true, NextAuthStep::PIN_REQUIRED}),
              ZezizodAPIError::appUpdate());
    EXPECT_NE(ZezizodAPIError(Case::offline), ZezizodAPIError(Case::deactivated));
    EXPECT_EQ(ZezizodAPIError(Case::offline).appUpdateAttributes(), std::nullopt);

    // Four sources are converted here. A missing connection becomes offline, another network error
    // such as a timeout is temporary, an error of this type passes through with its kind, and an
    // unrelated exception counts as temporary.
    EXPECT_EQ(ZezizodAPIError::from(Error(URLError{URLError::Code::notConnectedToInternet, {}})).kind(), Case::offline);
    EXPECT_EQ(ZezizodAPIError::from(Error(URLError{URLError::Code::timedOut, {}})).kind(), Case::technicalTemporary);
    EXPECT_EQ(ZezizodAPIError::from(Error(ZezizodAPIError(Case::userLocked))).kind(), Case::userLocked);
    EXPECT_EQ(ZezizodAPIError::from(Error(std::runtime_error("x"))).kind(), Case::technicalTemporary);
}

TEST(ZezizodAPIError, BecomesTheLoginScreensError) {
    const AppUpdateZezizodResponseDataAttributes hint{true, NextAuthStep::SELECTION_REQUIRED};
    struct Row {
        ZezizodAPIError error;
        AuthenticationError expected;
    };
    // Both technical kinds end in the same login error, so the difference between temporary and
    // permanent is gone from here on. The remaining kinds each have a counterpart of their own.
    const Row rows[] = {
        {ZezizodAPIError::appUpdate(hint), AuthenticationError::appUpdate{}},
        {Case::technicalPermanent, AuthenticationError::technical{}},
        {Case::technicalTemporary, AuthenticationError::technical{}},
        {Case::userLocked, AuthenticationError::userLocked{}},
        {Case::passwordPolicyViolated, AuthenticationError::passwordChange{}},
        {Case::pinPolicyViolated, AuthenticationError::canNotUsePin{}},
        {Case::wrongPin, AuthenticationError::wrongPin{}},
        {Case::offline, AuthenticationError::offline{}},
        {Case::deactivated, AuthenticationError::deactivated{}},
        {Case::unauthorized, AuthenticationError::unauthorized{}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(authenticationError(row.error), row.expected) << row.error.description();
        // The second way starts from the type-erased error and must arrive at the same result as
        // the direct conversion.
        EXPECT_EQ(AuthenticationError::from(Error(row.error)), row.expected) << row.error.description();
    }
    // The table cannot show that the attributes survive, because its expected update error has
    // none and still compares equal. They are therefore read out here.
    auto update = authenticationError(ZezizodAPIError::appUpdate(hint));
    ASSERT_TRUE(update.as<AuthenticationError::appUpdate>());
    EXPECT_EQ(update.as<AuthenticationError::appUpdate>()->attributes, hint);
    auto wrong = authenticationError(Case::wrongPin);
    // The API error knows nothing about remaining attempts, so the login error must leave them
    // empty instead of inventing a number.
    EXPECT_EQ(wrong.as<AuthenticationError::wrongPin>()->attempts, std::nullopt);

    // An error that is already a login error must pass through unchanged, including its attempts.
    const AuthenticationError locked = AuthenticationError::wrongPin{AppPinEntryRetryError::locked};
    auto passed = AuthenticationError::from(Error(locked));
    EXPECT_EQ(passed.as<AuthenticationError::wrongPin>()->attempts, AppPinEntryRetryError::locked);
    EXPECT_EQ(AuthenticationError::from(Error(std::runtime_error("x"))), AuthenticationError::technical{});
    // Equality ignores the attempts: one attempt left and locked compare as equal. This is why the
    // check two lines above reads the attempts themselves.
    EXPECT_EQ(AuthenticationError(AuthenticationError::wrongPin{AppPinEntryRetryError::oneAttemptLeft}), locked);
}

TEST(ZezizodAuthCommonConfig, ReadsTheLoginPathAndTheOptionalFilterOnly) {
    using Configuration = ZezizodAuthCommonConfig::Configuration;
    // The base URL in the JSON is an unknown key to this configuration and is skipped without an
    // error.
    auto full = JSONDecoder().decode<Configuration>(
        R"({"authBaseUrl": "https://iam.example/", "apiLoginPath": "/auth/api", "maintenanceCheckFilter": "mobile"})");
    EXPECT_EQ(full.apiLoginPath, "/auth/api");
    EXPECT_EQ(full.maintenanceCheckFilter, "mobile");
    // An empty login path still decodes, since the key is there. The filter may be missing and is
    // then empty.
    EXPECT_EQ(JSONDecoder().decode<Configuration>(R"({"apiLoginPath": ""})").maintenanceCheckFilter, std::nullopt);
    // Without the login path decoding fails, even though another key is present.
    EXPECT_THROW((void)JSONDecoder().decode<Configuration>(R"({"authBaseUrl": "https://iam.example/"})"), DecodingError);
    // The key must match letter for letter: the decoder does not turn the underscore spelling into
    // the expected one, so the path counts as missing.
    EXPECT_THROW((void)JSONDecoder().decode<Configuration>(R"({"api_login_path": "/a"})"), DecodingError);
}

TEST(ZezizodAuthCommonConfig, TheShippedFileHasALoginPath) {
    const auto bundle = Bundle::at(std::filesystem::path(hvk::testSourceDir()) / "resources");
    // Without the resource folder there is nothing to decode, so the test ends here and does not
    // dereference an empty bundle.
    ASSERT_TRUE(bundle);
    ScopedFatalErrorTrap trap; // a file that does not decode fails the test instead of ending the run
    const auto shipped = decodeJSON<ZezizodAuthCommonConfig::Configuration>(*bundle, "Configuration/auth_config",
                                                                           JSONDecoder());
    // The path must begin with a slash and hold more than that: "/" alone passes this check and
    // fails the next, while "/auth/api" passes both.
    EXPECT_TRUE(shipped.apiLoginPath.starts_with('/')) << shipped.apiLoginPath;
    EXPECT_GT(shipped.apiLoginPath.size(), 1u);
}

class ZezizodAPIOverLoopback : public ::testing::Test {
protected:
    // Declared before the client, because members are built in this order and the client is made
    // from the backend. On destruction the client goes first.
    IamBackend backend;
    ZezizodAPI api = backend.client();

    // Tests give the path as the endpoint knows it, and serverPath turns it into the one the
    // server sees. Answering the same method and path again takes the place of the earlier answer,
    // which the table of outcomes relies on.
    void answer(const std::string& method, const std::string& endpointPath, TestResponse response) {
        backend.server.route(method, IamBackend::serverPath(endpointPath), std::move(response));
    }
    // Expects a single recorded request since the last clearing. With none it returns an empty
    // one, so the test goes on to report mismatches instead of reading the front of an empty
    // vector.
    RecordedRequest onlyRequest() {
        auto requests = backend.server.requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? RecordedRequest{} : requests.front();
    }
};

TEST_F(ZezizodAPIOverLoopback, EachOperationSendsItsMethodPathAndHeaders) {
    struct Row {
        std::string method;
        std::string path;
        // Each operation is a method of its own with its own result type, so the row wraps the
        // call in a function that returns just the error.
        std::function<std::optional<ZezizodAPIError>(const ZezizodAPI&)> call;
    };
    // Subscribes and waits for the end. Because publishers send nothing until they are subscribed
    // to, this is the step that makes the request.
    auto run = [](const auto& publisher) { return awaitOutcome(publisher).error; };
    const Row rows[] = {
        {"POST", "/public/authentication/finnova/appversion/continue",
         [&](const ZezizodAPI& a) { return run(a.appUpdateCheckContinue()); }},
        {"POST", "/public/authentication/selection/options/TECHIDPIN/select",
         [&](const ZezizodAPI& a) { return run(a.selectAuthenticationOption(AuthenticationOption::technicalIdPin)); }},
        {"POST", "/public/authentication/applications/mono_login/access",
         [&](const ZezizodAPI& a) { return run(a.authenticationAccess(ApplicationIdOption::oneAppLogin)); }},
        {"DELETE", "/public/authentication", [&](const ZezizodAPI& a) { return run(a.deleteOngoingAuthentication()); }},
        {"POST", "/public/authentication/terms-of-services/retrieve/",
         [&](const ZezizodAPI& a) { return run(a.retrieveTermsOfServices()); }},
        {"POST", "/public/authentication/terms-of-services/accept-retrieved/",
         [&](const ZezizodAPI& a) { return run(a.acceptTermsOfServices()); }},
        {"GET", "/protected/self-service/zezizod-2fa/app-devices/",
         [&](const ZezizodAPI& a) { return run(a.protectedRetrieveZezizod2faDevices()); }},
        {"POST", "/protected/self-service/zezizod-2fa/activation/challenge/retrieve/",
         [&](const ZezizodAPI& a) { return run(a.protectedRetrieveZezizod2faActivationChallenge()); }},
        {"DELETE", "/protected/self-service/flow/",
         [&](const ZezizodAPI& a) { return run(a.protectedDeletePendingSelfService()); }},
        {"POST", "/protected/self-service/flows/activate-app-device/select/",
         [&](const ZezizodAPI& a) { return run(a.protectedStartDeviceActivation()); }},
        {"POST", "/protected/self-service/flows/device-delete/select/",
         [&](const ZezizodAPI& a) { return run(a.protectedStartDeviceDeletion()); }},
        {"POST", "/protected/self-service/zezizod-2fa/devices/DEV-9/remove/",
         [&](const ZezizodAPI& a) { return run(a.protectedRemoveDevice("DEV-9")); }},
    };
    for (const auto& row : rows) {
        // Without this the requests of earlier rows would still be recorded, and onlyRequest would
        // fail from the second row on.
        backend.server.clearRequests();
        // The answer is registered for exactly this method and path, so a call that goes elsewhere
        // does not get it.
        answer(row.method, row.path, json(200, emptyAnswer));
        EXPECT_EQ(row.call(api), std::nullopt) << row.path;
        auto request = onlyRequest();
        EXPECT_EQ(request.method, row.method) << row.path;
        EXPECT_EQ(request.path, IamBackend::serverPath(row.path));
        EXPECT_EQ(request.query, "") << "only the maintenance call has a query";
        // None of these operations has a payload, and this includes the POST calls: their body
        // stays empty although a JSON content type is sent.
        EXPECT_EQ(request.body, "") << row.path;
        EXPECT_EQ(request.header("Accept-Language"), currentLanguageTag());
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.header("X-Same-Domain"), "1");
        // No answer in this test sets a cookie, so there is neither a token to repeat in the
        // header nor a cookie to send back.
        EXPECT_EQ(request.header("X-CSRFT759"), std::nullopt);
        EXPECT_EQ(request.header("Cookie"), std::nullopt);
    }
}

TEST_F(ZezizodAPIOverLoopback, AppVersionCheckPostsItsBodyAndDecodesTheAnswer) {
    answer("POST", "/public/authentication/finnova/appversion/check",
           json(200, R"({"data": {"id": "1", "type": "app-version", "attributes": {"optionalUpdate": true,
                         "nextAuthStep": "SELECTION_REQUIRED"}}})"));
    auto outcome = awaitOutcome(api.appUpdateCheck("linux", "1.2.3"));
    // One value and a normal end: the publisher delivers the decoded answer once and then
    // finishes.
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_TRUE(outcome.finished);
    // This answer has its next step in the attributes of data, whereas the access call carries it
    // in meta. The same accessor has to find it in both.
    EXPECT_EQ(outcome.values[0].nextAuthStep(), NextAuthStep::SELECTION_REQUIRED);
    auto request = onlyRequest();
    EXPECT_EQ(request.method, "POST");
    // Compared as text, so the order of the keys and the absence of spaces are part of the
    // expectation.
    EXPECT_EQ(request.body, R"({"os":"linux","appVersion":"1.2.3"})");

    // 403 on this call is no failure: the error list decides.
    answer("POST", "/public/authentication/finnova/appversion/check",
           json(403, R"({"errors": [{"code": "UPDATE_REQUIRED", "status": 403}]})"));
    auto update = awaitOutcome(api.appUpdateCheck("linux", "1.2.3"));
    ASSERT_TRUE(update.error);
    EXPECT_EQ(update.error->kind(), Case::appUpdate);
    EXPECT_EQ(update.error->appUpdateAttributes(), std::nullopt);
}

TEST_F(ZezizodAPIOverLoopback, MaintenanceCallCarriesTheFilter) {
    answer("GET", "/public/maintenance-messages/", json(200, R"({"data": []})"));
    auto outcome = awaitOutcome(api.maintenanceMessage());
    ASSERT_EQ(outcome.values.size(), 1u);
    // The filter comes from the configuration that the backend has set up, not from an argument of
    // the call.
    EXPECT_EQ(onlyRequest().query, "filter=mobile");

    backend.server.clearRequests();
    // Replaces the shared configuration by one without a filter. The login path has to remain the
    // backend's, or the request would miss the registered route.
    ZezizodAuthCommonConfig::setConfiguration(ZezizodAuthCommonConfig::Configuration{std::nullopt, IamBackend::loginPath});
    (void)awaitOutcome(api.maintenanceMessage());
    EXPECT_EQ(onlyRequest().query, "filter=") << "no filter configured still sends the item, empty";
}

TEST_F(ZezizodAPIOverLoopback, CookiesAndCsrfTokenGoOutAndAreKeptOnlyFromAcceptedAnswers) {
    const std::string access = "/public/authentication/applications/vesl_login/access";
    // Accepted answer with two cookies: the CSRF token, whose value is in quotes, and the session,
    // marked Secure. The next request must send both back although the server is a loopback one.
    answer("POST", access,
           json(200, R"({"meta": {"type": "t", "nextAuthStep": "USERNAME_REQUIRED"}})",
                {{"Set-Cookie", "CSRFT759-S=\"tok-1\"; Path=/"}, {"Set-Cookie", "SESSION=s1; Path=/; Secure"}}));
    auto first = awaitOutcome(api.authenticationAccess(ApplicationIdOption::twoAppLogin));
    ASSERT_EQ(first.values.size(), 1u);
    EXPECT_EQ(first.values[0].nextAuthStep(), NextAuthStep::USERNAME_REQUIRED);
    // The cookie is kept in the shared store as soon as the answer has been accepted, before any
    // further request.
    EXPECT_EQ(CookieStore::cookieValue("SESSION"), "s1");

    backend.server.clearRequests();
    // A failing answer that tries to overwrite the session. Status 500 makes it a failure, so the
    // old value s1 must survive.
    answer("POST", "/public/authentication/selection/options/USERNAME/select",
           json(500, emptyAnswer, {{"Set-Cookie", "SESSION=replaced; Path=/"}}));
    auto failed = awaitOutcome(api.selectAuthenticationOption(AuthenticationOption::username));
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->kind(), Case::technicalPermanent);
    auto request = onlyRequest();
    EXPECT_EQ(request.header("X-CSRFT759"), "tok-1") << "the cookie's value without its quotes";
    auto cookie = request.header("Cookie").value_or("");
    // Searches for the parts instead of comparing the whole header, because the order of the
    // cookies is not fixed here.
    EXPECT_NE(cookie.find("SESSION=s1"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("CSRFT759-S="), std::string::npos) << cookie;
    EXPECT_EQ(CookieStore::cookieValue("SESSION"), "s1") << "a failed answer's cookies are not kept";
}

TEST_F(ZezizodAPIOverLoopback, StatusBodyAndErrorCodeDecideTheOutcome) {
    const std::string access = "/public/authentication/applications/mono_login/access";
    struct Row {
        int status;
        std::string body;
        std::optional<Case> expected;
    };
    // Status comes first: 404 and 502 fail without a look at the body, while 401 passes on this
    // call and leaves the decision to the body. A known error code then fails even with status
    // 200, but an unknown one yields a value. A body that is empty, is not JSON or has a meta
    // without its type cannot be decoded and counts as temporary.
    const Row rows[] = {
        {401, R"({"errors": [{"code": "USER_LOCKED", "status": 401}]})", Case::userLocked},
        {401, R"({"meta": {"type": "t", "nextAuthStep": "PASSWORD_REQUIRED"}})", std::nullopt},
        {404, emptyAnswer, Case::technicalPermanent},
        {502, "<html>not json</html>", Case::technicalPermanent},
        {200, R"({"errors": [{"code": "UPDATE_REQUIRED"}]})", Case::appUpdate},
        {200, R"({"errors": [{"code": "user_locked"}]})", std::nullopt},
        {200, R"({"errors": [{"code": "USERNAME_PASSWORD_WRONG"}]})", std::nullopt},
        {200, "not json", Case::technicalTemporary},
        {200, R"({"meta": {"nextAuthStep": "PASSWORD_REQUIRED"}})", Case::technicalTemporary},
        {200, "", Case::technicalTemporary},
    };
    for (const auto& row : rows) {
        // Replaces the answer of the row before, since all rows use the same path.
        answer("POST", access, json(row.status, row.body));
        auto outcome = awaitOutcome(api.authenticationAccess(ApplicationIdOption::oneAppLogin));
        if (row.expected) {
            // Stops on a missing error, because the kind is read from it in the next line.
            ASSERT_TRUE(outcome.error) << row.status << " " << row.body;
            EXPECT_EQ(outcome.error->kind(), *row.expected) << row.status << " " << row.body;
            EXPECT_TRUE(outcome.values.empty());
        } else {
            EXPECT_FALSE(outcome.error) << row.status << " " << row.body;
            // A body with an unmapped error code still arrives as a value, so the caller can look
            // at the code itself.
            EXPECT_EQ(outcome.values.size(), 1u) << row.status << " " << row.body;
        }
    }
}

TEST_F(ZezizodAPIOverLoopback, OtherEndpointsFollowTheirOwnRules) {
    // The same 401 that lets the access call go on means unauthorized on this one, because the
    // rule belongs to the endpoint.
    answer("GET", "/protected/self-service/zezizod-2fa/app-devices/", json(401, emptyAnswer));
    EXPECT_EQ(awaitOutcome(api.protectedRetrieveZezizod2faDevices()).error, ZezizodAPIError(Case::unauthorized));
    answer("GET", "/public/maintenance-messages/", json(404, emptyAnswer));
    EXPECT_EQ(awaitOutcome(api.maintenanceMessage()).error, ZezizodAPIError(Case::technicalTemporary));
    // The body could not be decoded, which would be a temporary error. Getting unauthorized shows
    // that the status is judged before the body is touched.
    answer("DELETE", "/protected/self-service/flow/", json(401, "not even json"));
    EXPECT_EQ(awaitOutcome(api.protectedDeletePendingSelfService()).error, ZezizodAPIError(Case::unauthorized));
    // A successful deletion ignores its body, so even this text gives no decoding error. One value
    // is still delivered, which tells the subscriber that the deletion went through.
    answer("DELETE", "/public/authentication", json(200, "not json: never decoded"));
    auto deleted = awaitOutcome(api.deleteOngoingAuthentication());
    EXPECT_FALSE(deleted.error);
    EXPECT_EQ(deleted.values.size(), 1u);
}

TEST_F(ZezizodAPIOverLoopback, GenericRequestsCarryTheirBodyAndHeaders) {
    using E = ZezizodAPI::Endpoint;
    answer("POST", "/public/authentication/device-token/T-1/challenge/retrieve/", json(404, emptyAnswer));
    // For the device token a 404 means that the device is deactivated, whereas on the access call
    // it is a permanent technical error.
    EXPECT_EQ(awaitOutcome(api.request<ZezizodAuthenticationResponse>(E::retrieveDeviceToken("T-1"))).error,
              ZezizodAPIError(Case::deactivated));

    backend.server.clearRequests();
    answer("GET", "/protected/my/self", json(401, emptyAnswer));
    // The session check is a case where 401 is a permanent technical error, not unauthorized as
    // for the device list.
    EXPECT_EQ(awaitOutcome(api.request<ZezizodAuthenticationResponse>(E::plain(EndpointCase::checkSession))).error,
              ZezizodAPIError(Case::technicalPermanent));
    auto session = onlyRequest();
    EXPECT_EQ(session.method, "GET");
    EXPECT_EQ(session.body, "");

    backend.server.clearRequests();
    answer("POST", "/public/authentication/password/check", json(400, R"({"errors": [{"code": "USERNAME_PASSWORD_WRONG"}]})"));
    // The body type stands in for any encodable payload: the test is about request passing it on,
    // not about what the password check expects.
    auto checked = awaitOutcome(api.request<ZezizodAuthenticationResponse>(E::plain(EndpointCase::passwordCheck),
                                                                           AppUpdateBody{"a", "b"}));
    ASSERT_EQ(checked.values.size(), 1u) << "400 on the password check lets the caller read the errors";
    // The code maps to no API error, so the answer comes through as a value and its first code can
    // be read.
    EXPECT_EQ(checked.values[0].firstErrorCode(), "USERNAME_PASSWORD_WRONG");
    EXPECT_EQ(onlyRequest().body, R"({"os":"a","appVersion":"b"})");

    backend.server.clearRequests();
    answer("DELETE", "/protected/my/tokens/device-tokens/OLD/", json(200, emptyAnswer));
    // The caller's headers are laid over the standard ones: Content-Type is replaced by
    // text/plain, X-Extra is added, and X-Same-Domain, which the caller does not mention, stays as
    // it was.
    auto headed = awaitOutcome(api.request<ZezizodAuthenticationResponse>(
        E::deleteOldDeviceToken("OLD"), std::map<std::string, std::string>{{"Content-Type", "text/plain"}, {"X-Extra", "e"}}));
    EXPECT_EQ(headed.values.size(), 1u);
    auto request = onlyRequest();
    EXPECT_EQ(request.method, "DELETE");
    EXPECT_EQ(request.header("Content-Type"), "text/plain");
    EXPECT_EQ(request.header("X-Extra"), "e");
    EXPECT_EQ(request.header("X-Same-Domain"), "1");
}

TEST_F(ZezizodAPIOverLoopback, NothingIsSentBeforeSubscriptionAndNoNetworkIsOffline) {
    answer("POST", "/public/authentication/terms-of-services/accept-retrieved/", json(200, emptyAnswer));
    auto publisher = api.acceptTermsOfServices();
    // Gives the main queue 50 milliseconds in which a request sent too early would reach the
    // server. None may be recorded, as there is no subscriber yet.
    MainQueue::shared().runFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(backend.server.requests().empty());
    EXPECT_EQ(awaitOutcome(publisher).values.size(), 1u);
    // The same publisher is used a second time. It must run the whole request again and not replay
    // the first result.
    EXPECT_EQ(awaitOutcome(publisher).values.size(), 1u);
    EXPECT_EQ(backend.server.requests().size(), 2u) << "each subscription sends again";

    // With the simulated network off, the call must end with offline, although a matching answer
    // is registered on the server.
    backend.network->setConnected(false);
    EXPECT_EQ(awaitOutcome(api.acceptTermsOfServices()).error, ZezizodAPIError(Case::offline));
    // Puts the connection back, so the switch does not stay off after the check.
    backend.network->setConnected(true);
}

TEST_F(ZezizodAPIOverLoopback, AnIdStaysOneSegmentOfThePath) {
    struct Row {
        std::string id;
        std::string sentSegment;
    };
    // Letters, digits and the signs - . _ ~ go out as they are, other characters as percent
    // escapes of their bytes, so the two-byte letter becomes %C3%A4. An id that looks escaped is
    // escaped once more: %2F becomes %252F. Ids made of one or two dots have the dots escaped too,
    // because a segment of that kind would be read as a step within the path; inside a longer
    // segment they stay.
    const Row rows[] = {
        {"DEV-9_a.b~c", "DEV-9_a.b~c"},
        {"a/b", "a%2Fb"},
        {"../../../public/maintenance-messages", "..%2F..%2F..%2Fpublic%2Fmaintenance-messages"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"x?filter=all", "x%3Ffilter%3Dall"},
        {"x#y", "x%23y"},
        {"100%", "100%25"},
        {"%2F", "%252F"},
        {"a b", "a%20b"},
        {"\xC3\xA4", "%C3%A4"},
    };
    for (const auto& row : rows) {
        backend.server.clearRequests();
        const std::string sentPath = "/protected/self-service/zezizod-2fa/devices/" + row.sentSegment + "/remove/";
        // The route is registered under the escaped path, so the answer arrives only if the id was
        // sent as one segment.
        answer("POST", sentPath, json(200, emptyAnswer));
        EXPECT_EQ(awaitOutcome(api.protectedRemoveDevice(row.id)).error, std::nullopt) << row.id;
        auto request = onlyRequest();
        EXPECT_EQ(request.path, IamBackend::serverPath(sentPath)) << row.id;
        // The id "x?filter=all" would start a query if its question mark were sent as it is. An
        // empty query shows that it stayed in the path.
        EXPECT_EQ(request.query, "") << row.id;
        // The endpoint itself returns the id unescaped. Escaping happens when the request is made,
        // so path() must not be used as a ready URL path for ids with special characters.
        EXPECT_EQ(ZezizodAPI::Endpoint::protectedRemoveDevice(row.id).path(),
                  "/protected/self-service/zezizod-2fa/devices/" + row.id + "/remove/");
    }
    // Checks the built URL directly, without sending it. The id "t/../x" becomes "t%2F..%2Fx", so
    // the parts before it are not shortened by the dots.
    const auto token = ZezizodAPI::makeRequest(ZezizodAPI::Endpoint::deleteOldDeviceToken("t/../x"));
    EXPECT_EQ(token.url->absoluteString(),
              backend.server.baseURL() + "/iam/login/protected/my/tokens/device-tokens/t%2F..%2Fx/");
}

TEST_F(ZezizodAPIOverLoopback, RequestsGoBelowTheLoginPath) {
    // The endpoint's path is appended to the configured login path, here "/iam/login", and the
    // missing slash at its end is kept.
    auto request = ZezizodAPI::makeRequest(ZezizodAPI::Endpoint::plain(EndpointCase::registerDeviceToken));
    EXPECT_EQ(request.url->absoluteString(), backend.server.baseURL() + "/iam/login/protected/my/tokens/device-tokens");
    EXPECT_EQ(request.timeoutInterval, 60);
    EXPECT_EQ(request.httpMethod, "POST");
    // A request made from the endpoint alone has no body, even for a POST; a payload comes in
    // through the request call.
    EXPECT_FALSE(request.body);
    // The filter follows the path's closing slash as a query item. This endpoint gets it at
    // request building, so it is there without the caller adding it.
    auto maintenance = ZezizodAPI::makeRequest(ZezizodAPI::Endpoint::plain(EndpointCase::maintenanceMessage));
    EXPECT_EQ(maintenance.url->absoluteString(),
              backend.server.baseURL() + "/iam/login/public/maintenance-messages/?filter=mobile");
}

} // namespace
} // namespace hvk
