// The login flow against a real OpenID provider nobody here wrote: the npm package "oidc-provider"
// on loopback, started by the test. Skipped only when node or the package is not installed.
#include "VestrelAuthenticationCore/OAuth/OAuthLoginFlow.h"
#include "authsession/WebAuthenticationSession.h"
#include "dispatch/MainQueue.h"
#include "net/URLSession.h"
#include "testmain/NodeScriptServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hvk {
namespace {

// The path is set by the build. One script plays both sides: "serve" runs the provider and "login"
// walks through its pages as the user.
const std::filesystem::path providerScript = HVK_OIDC_PROVIDER_SCRIPT;
// The provider is started with this address, the request names it and the page walk stops at it,
// so all three have to use the same string. The test itself opens no server there; the address is
// read and handed to the sheet.
constexpr const char* loopbackCallback = "http://127.0.0.1:7000/oauth/callback";

/// What the browser does on the provider's pages, up to the callback address.
std::string walkLoginPages(const URL& authorization) {
    // The script's first line of output is the callback address with its query. An empty or
    // unexpected line is caught by the prefix check in login().
    return testing::nodeScriptFirstLine(providerScript,
                                        {"login", authorization.absoluteString(), loopbackCallback});
}

class OpenIDProviderLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        // Checked before the server is started, so a machine without node skips the test and does
        // not fail it.
        if (!testing::nodePackageInstalled(providerScript, "oidc-provider"))
            GTEST_SKIP() << "node or the oidc-provider package is not installed";
        provider = std::make_unique<testing::NodeScriptServer>(
            providerScript, std::vector<std::string>{"serve", "--redirect", loopbackCallback});
        ASSERT_FALSE(provider->issuer.empty()) << "the provider did not start";
        WebAuthenticationSession::setPresenter(sheet);
    }
    // GoogleTest also runs this after a skipped or failed SetUp, so the presenter may be cleared
    // without having been set.
    void TearDown() override { WebAuthenticationSession::setPresenter(nullptr); }

    // The endpoints hang on the issuer that the running provider reports, so a request can be
    // built only after SetUp. The values are positional and must keep the order of the members of
    // OAuthConfiguration.
    OAuthAuthorizationRequest request() const {
        DefaultOAuthConfiguration configuration;
        configuration.oAuthConfiguration = OAuthConfiguration{provider->issuer + "/auth",
                                                              provider->issuer + "/token",
                                                              "openid",
                                                              "hvk-two-app",
                                                              std::nullopt,
                                                              loopbackCallback,
                                                              std::nullopt};
        return configuration.authorizationRequest();
    }
    // The expected issuer is a parameter, while the key address stays that of the real provider. A
    // test can thus expect the wrong issuer and still have the right keys to check the signature
    // with.
    OAuthLoginFlow::Options options(std::string issuer) const {
        // The transport closure captures its own copy, so it can still be used after this function
        // has returned.
        auto session = URLSession::make(URLSessionConfiguration::defaultConfiguration());
        return OAuthLoginFlow::Options{
            .transport = [session](const URLRequest& r) { return dataTaskPublisher(session, r); },
            .openID = OpenIDProviderSettings{std::move(issuer), provider->issuer + "/jwks"},
            .clientSecret = {},
        };
    }
    /// Runs one login; `change` may alter the callback before the app sees it.
    std::variant<OAuthAuthorizationState, Error> login(OAuthLoginFlow::Options flowOptions,
                                                       std::function<std::string(std::string)> change = {}) {
        // Empty until the login ends, then either the state or the error. Both closures share
        // ownership of it, so it exists for as long as one of them does.
        auto result = std::make_shared<std::optional<std::variant<OAuthAuthorizationState, Error>>>();
        auto subscription =
            OAuthLoginFlow::present(request(), std::make_shared<PresentationAnchor>(), std::move(flowOptions))
                .sink(
                    [result](const Completion<Error>& done) {
                        // A normal completion writes nothing, since the value closure has already
                        // stored the state.
                        if (done.isFailure())
                            *result = done.error();
                    },
                    [result](const OAuthAuthorizationState& state) { *result = state; });
        // The sheet records the request and opens no browser. Its last entry belongs to this
        // login, as the sheet is shared by the rows of a test.
        auto callback = walkLoginPages(sheet->requests().back().url);
        // rfind with position 0 can match at the very start only, which makes this a prefix test.
        EXPECT_EQ(callback.rfind(loopbackCallback, 0), 0u) << callback;
        if (change)
            callback = change(callback);
        sheet->complete(URL::parse(callback));
        // The flow's answers need the main queue, so the wait runs that queue in slices of 5 ms;
        // sleeping here would hold them up. The steady clock keeps the 20 s limit independent of
        // changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!result->has_value() && std::chrono::steady_clock::now() < deadline)
            MainQueue::shared().runFor(std::chrono::milliseconds(5));
        EXPECT_TRUE(result->has_value()) << "the login did not end";
        // After a timeout this error has the same code as a failed exchange, which the "forged
        // code" row expects. The check above has by then failed the test, so a hang cannot pass
        // for that refusal.
        return result->value_or(
            Error(OAuthLoginError{OAuthLoginError::Code::tokenExchangeFailed, "timed out"}));
    }

    std::unique_ptr<testing::NodeScriptServer> provider;
    std::shared_ptr<RecordingWebAuthenticationPresenter> sheet =
        std::make_shared<RecordingWebAuthenticationPresenter>();
};

TEST_F(OpenIDProviderLoopback, APublicClientWithAProofKeyGetsItsTokensAndTheIDTokenPasses) {
    auto outcome = login(options(provider->issuer));
    // The text after << is evaluated only if the assertion fails. The variant then holds an Error,
    // so std::get cannot throw.
    ASSERT_TRUE(std::holds_alternative<OAuthAuthorizationState>(outcome))
        << std::get<Error>(outcome).description();
    const auto& tokens = std::get<OAuthAuthorizationState>(outcome).lastTokenResponse;
    ASSERT_TRUE(tokens.has_value());
    EXPECT_FALSE(tokens->access_token.empty());
    EXPECT_TRUE(tokens->id_token.has_value());
}

TEST_F(OpenIDProviderLoopback, TheProvidersAnswersAreRefusedWhenTheyAreNotForThisLogin) {
    struct Row {
        const char* name;
        // The issuer the app expects, not the one that answers. In the second row the provider
        // does its part as usual and the ID token is what gets refused.
        std::string issuer;
        std::function<std::string(std::string)> change;
        OAuthLoginError::Code code;
    };
    const std::vector<Row> rows = {
        {"forged state", provider->issuer,
         [](std::string url) {
             // Moves past the six characters of "state=" and replaces up to the next '&':
             // "state=abc&x=1" becomes "state=forged&x=1". When the value comes last, find gives
             // npos and replace stops at the end of the string.
             const auto at = url.find("state=") + 6;
             return url.replace(at, url.find('&', at) - at, "forged");
         },
         OAuthLoginError::Code::stateMismatch},
        {"another issuer expected", "http://127.0.0.1:1", {}, OAuthLoginError::Code::idTokenRefused},
        // The provider refuses a code that was already exchanged or made up.
        {"forged code", provider->issuer,
         [](std::string url) {
             // The same cut with the five characters of "code=". The state stays intact, so the
             // flow gets past its state check and the refusal comes from the token exchange.
             const auto at = url.find("code=") + 5;
             return url.replace(at, url.find('&', at) - at, "made-up-code");
         },
         OAuthLoginError::Code::tokenExchangeFailed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto outcome = login(options(row.issuer), row.change);
        ASSERT_TRUE(std::holds_alternative<Error>(outcome));
        // as() gives null for an error of another type, so the type is settled before the code is
        // read.
        const auto* error = std::get<Error>(outcome).as<OAuthLoginError>();
        ASSERT_NE(error, nullptr) << std::get<Error>(outcome).description();
        EXPECT_EQ(error->code, row.code) << error->description();
    }
}

} // namespace
} // namespace hvk
