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

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hvk::tolvo {
namespace {

const std::filesystem::path tolvoProviderScript = HVK_TOLVO_OAUTH_PROVIDER_SCRIPT;
const std::filesystem::path pageWalkerScript = HVK_OIDC_PROVIDER_SCRIPT;
constexpr const char* tolvoCallback = "http://127.0.0.1:7000/oauth/callback";

bool tolvoProviderInstalled() {
    return std::system("node --version > /dev/null 2>&1") == 0 &&
           std::filesystem::exists(tolvoProviderScript.parent_path().parent_path() /
                                   "node_modules/oidc-provider/package.json");
}

/// The server process: its stdin kept open (closing it stops the server), its first line read.
class TolvoLoopbackProvider {
public:
    TolvoLoopbackProvider() {
        int out[2];
        int in[2];
        if (pipe(out) != 0 || pipe(in) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        const std::string script = tolvoProviderScript.string();
        std::vector<std::string> args = {"node", script, "serve", "--redirect", tolvoCallback};
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(in[0]);
        stdin_ = in[1];
        FILE* output = fdopen(out[0], "r");
        char line[512] = {};
        if (output && std::fgets(line, sizeof line, output)) {
            const std::string text(line);
            const auto at = text.find("\"issuer\":\"");
            if (at != std::string::npos)
                issuer = text.substr(at + 10, text.find('"', at + 10) - at - 10);
        }
        output_ = output;
    }
    ~TolvoLoopbackProvider() {
        if (stdin_ >= 0)
            close(stdin_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (output_)
            std::fclose(output_);
    }
    std::string issuer;

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    FILE* output_ = nullptr;
};

std::string tolvoWalkLoginPages(const URL& authorization, const std::string& user) {
    const std::string command = "node '" + pageWalkerScript.string() + "' login '" +
                                authorization.absoluteString() + "' '" + tolvoCallback + "' '" + user + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    char line[2048] = {};
    std::string callback = std::fgets(line, sizeof line, pipe) ? std::string(line) : std::string();
    pclose(pipe);
    while (!callback.empty() && (callback.back() == '\n' || callback.back() == '\r'))
        callback.pop_back();
    return callback;
}

class TolvoOAuthProviderLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tolvoProviderInstalled())
            GTEST_SKIP() << "node or the oidc-provider package is not installed";
        provider = std::make_unique<TolvoLoopbackProvider>();
        ASSERT_FALSE(provider->issuer.empty()) << "the provider did not start";
        WebAuthenticationSession::setPresenter(sheet);
    }
    void TearDown() override { WebAuthenticationSession::setPresenter(nullptr); }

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
        auto result = std::make_shared<std::optional<std::variant<std::string, Error>>>();
        auto subscription = client().authenticateUsingOAuth(nullptr).sink(
            [result](const Completion<Error>& done) {
                if (done.isFailure())
                    *result = done.error();
            },
            [result](const std::string& token) { *result = token; });
        auto callback = tolvoWalkLoginPages(sheet->requests().back().url, user);
        EXPECT_EQ(callback.rfind(tolvoCallback, 0), 0u) << callback;
        sheet->complete(URL::parse(callback));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!result->has_value() && std::chrono::steady_clock::now() < deadline)
            MainQueue::shared().runFor(std::chrono::milliseconds(5));
        EXPECT_TRUE(result->has_value()) << "the login did not end";
        return result->value_or(Error(ActivationError::generalActivationFailure));
    }

    std::unique_ptr<TolvoLoopbackProvider> provider;
    std::shared_ptr<RecordingWebAuthenticationPresenter> sheet =
        std::make_shared<RecordingWebAuthenticationPresenter>();
};

TEST_F(TolvoOAuthProviderLoopback, ASignedPushConfirmedAccessTokenIsTheResult) {
    auto outcome = login("anna");
    ASSERT_TRUE(std::holds_alternative<std::string>(outcome)) << std::get<Error>(outcome).description();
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
