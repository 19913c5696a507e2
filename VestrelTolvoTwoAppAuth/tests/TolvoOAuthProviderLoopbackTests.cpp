// The Tolvo two-app OAuth login against a real authorization server nobody here wrote: the npm
// package "oidc-provider" on loopback, set up by e2e/tools/tolvo-oauth-provider.mjs to issue signed
// access tokens with or without the push confirmation. Skipped only when node or the package is
// not installed.
#include "TolvoTestSupport.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthClient.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfig.h"
#include "authsession/WebAuthenticationSession.h"
#include "dispatch/ImmediateScheduler.h"
#include "dispatch/MainQueue.h"
#include "net/URLSession.h"
#include "testmain/NodeScriptServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hvk::tolvo {
namespace {

const std::filesystem::path tolvoProviderScript = HVK_TOLVO_OAUTH_PROVIDER_SCRIPT;
const std::filesystem::path pageWalkerScript = HVK_OIDC_PROVIDER_SCRIPT;
// This one text is given to the provider at start, sent as the redirect address of the login and
// expected as the start of the final callback, so a change here reaches all three places together.
constexpr const char* tolvoCallback = "http://127.0.0.1:7000/oauth/callback";

// Takes the place of the browser and the user: the script gets the authorization address and the
// user name, and the first line it prints is taken as the callback address. login() checks that
// line before it uses it.
std::string tolvoWalkLoginPages(const URL& authorization, const std::string& user) {
    return testing::nodeScriptFirstLine(pageWalkerScript,
                                        {"login", authorization.absoluteString(), tolvoCallback, user});
}

// googletest builds a new fixture for each test, so both tests start a provider process and a
// sheet of their own.
class TolvoOAuthProviderLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp with provider still null. googletest then leaves out the
        // test body but still runs TearDown, which therefore must not touch the provider.
        if (!testing::nodePackageInstalled(tolvoProviderScript, "oidc-provider"))
            GTEST_SKIP() << "node or the oidc-provider package is not installed";
        provider = std::make_unique<testing::NodeScriptServer>(
            tolvoProviderScript, std::vector<std::string>{"serve", "--redirect", tolvoCallback});
        ASSERT_FALSE(provider->issuer.empty()) << "the provider did not start";
        // The presenter is set through a static function and would outlast this fixture, so
        // TearDown sets it back to null.
        WebAuthenticationSession::setPresenter(sheet);
    }
    void TearDown() override { WebAuthenticationSession::setPresenter(nullptr); }

    // login() calls this on a temporary, so the publisher it starts has to go on working after the
    // client object is gone.
    TolvoTwoAppAuthClient client() const {
        auto oauthConfiguration = std::make_shared<DefaultOAuthConfiguration>();
        oauthConfiguration->oAuthConfiguration = OAuthConfiguration{provider->issuer + "/auth",
                                                                    provider->issuer + "/token",
                                                                    "openid",
                                                                    "hvk-two-app",
                                                                    std::nullopt,
                                                                    tolvoCallback,
                                                                    std::nullopt};
        auto session = URLSession::make(URLSessionConfiguration::defaultConfiguration());
        // The transport lambda holds its own copy of the session handle, and the options are
        // copied again into services.oauth and presentLogin, so both steps use the same transport
        // and provider settings.
        OAuthLoginFlow::Options oauth{
            .transport = [session](const URLRequest& r) { return dataTaskPublisher(session, r); },
            .openID = OpenIDProviderSettings{provider->issuer, provider->issuer + "/jwks"},
            .clientSecret = {},
        };
        TolvoTwoAppAuthClient::Services services;
        services.oAuthConfig = oauthConfiguration;
        services.mainQueue = std::make_shared<ImmediateScheduler>();
        services.oauth = oauth;
        services.presentLogin = [oauth](OAuthAuthorizationRequest request,
                                        std::shared_ptr<TwoAppAuthenticationProtocol::ViewController>) {
            return OAuthLoginFlow::present(std::move(request), std::make_shared<PresentationAnchor>(), oauth);
        };
        services.debugLog = [](const std::string&) {};
        return TolvoTwoAppAuthClient(std::move(services));
    }

    /// One login as `user`; the access token or the error.
    std::variant<std::string, Error> login(const std::string& user) {
        // The result is shared with both callbacks; an empty optional means that the login is
        // still running.
        auto result = std::make_shared<std::optional<std::variant<std::string, Error>>>();
        auto subscription = client().authenticateUsingOAuth(nullptr).sink(
            [result](const Completion<Error>& done) {
                if (done.isFailure())
                    *result = done.error();
            },
            [result](const std::string& token) { *result = token; });
        // The login has to be started before this line, because back() on an empty request list is
        // undefined.
        auto callback = tolvoWalkLoginPages(sheet->requests().back().url, user);
        // rfind with position 0 matches at the start alone, so this is a prefix test; the query
        // with the code may follow.
        EXPECT_EQ(callback.rfind(tolvoCallback, 0), 0u) << callback;
        sheet->complete(URL::parse(callback));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Network answers arrive later through the main queue, so it is run in 5 ms slices until a
        // result is there or 20 seconds have passed.
        while (!result->has_value() && std::chrono::steady_clock::now() < deadline)
            MainQueue::shared().runFor(std::chrono::milliseconds(5));
        EXPECT_TRUE(result->has_value()) << "the login did not end";
        // The EXPECT above does not leave the function, so a login that timed out still needs a
        // value to return.
        return result->value_or(Error(ActivationError::generalActivationFailure));
    }

    std::unique_ptr<testing::NodeScriptServer> provider;
    std::shared_ptr<RecordingWebAuthenticationPresenter> sheet =
        std::make_shared<RecordingWebAuthenticationPresenter>();
};

TEST_F(TolvoOAuthProviderLoopback, ASignedPushConfirmedAccessTokenIsTheResult) {
    // The user name is the sole input that differs between the two tests; the push confirmation in
    // the token depends on it.
    auto outcome = login("anna");
    ASSERT_TRUE(std::holds_alternative<std::string>(outcome)) << std::get<Error>(outcome).description();
    // A signed token in compact form is header.payload.signature, hence two dots; an opaque token
    // would fail here.
    EXPECT_EQ(std::count(std::get<std::string>(outcome).begin(), std::get<std::string>(outcome).end(), '.'),
              2);
}

TEST_F(TolvoOAuthProviderLoopback, ASignedTokenWithoutPushIsRefused) {
    auto outcome = login("nopush-ben");
    ASSERT_TRUE(std::holds_alternative<Error>(outcome));
    const auto* error = std::get<Error>(outcome).as<ActivationError>();
    ASSERT_NE(error, nullptr) << std::get<Error>(outcome).description();
    EXPECT_EQ(*error, ActivationError::pushNotActivated);
}

} // namespace
} // namespace hvk::tolvo
