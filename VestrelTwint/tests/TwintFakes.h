#pragma once
// The TWINT tests' fakes: one configuration, an authorize call that answers what a test says, and
// an app opener that records what it opened.
#include "VestrelTwint/OAuthParameters.h"
#include "VestrelTwint/OpenTwintAppClient.h"
#include "VestrelTwint/TwintConfig.h"
#include "VestrelTwint/VeslTwintProtocol.h"
#include "di/Container.h"
#include "reactive/Reactive.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hvk::twint_test {

inline const std::vector<std::string> schemes{"twint-issuer1", "twint-extended"};

inline std::shared_ptr<TwintConfig>
config(std::string authorizeUrl = "https://bank.test.invalid/api/v1/twint/authorize") {
    return std::make_shared<TwintConfig>(
        TwintConfig::TwintConfiguration{*URL::parse(authorizeUrl),
                                        std::map<std::string, std::string>{{"channel", "app"}}},
        TwintConfig::AppConfiguration{schemes});
}

/// The configuration every TWINT test resolves (the validation keeps the first it resolved).
inline void registerConfig() {
    static const auto shared = config();
    Container::shared().register_<TwintConfig>([] { return shared; }).implements<TwintConfigProtocol>();
}

/// A valid request of the TWINT app, `extra` appended to its query as it stands.
inline std::string request(const std::string& extra = "") {
    return "hvkdemo://twint?client_id=twint-app&response_type=code&redirect_uri=twint-issuer1%3A%2F%2Fanswer"
           "&state=s-1&scope=openid%20https%3A%2F%2Fscopes.twint.demo.invalid%2Fscopes%2Fregistration"
           "&code_challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM&code_challenge_method=S256" +
           extra;
}

inline OAuthParameters parameters(std::string redirectUri = "twint-issuer1://answer",
                                  std::string state = "s-1") {
    return OAuthParameters{"twint-app",
                           "code",
                           std::move(redirectUri),
                           std::move(state),
                           "openid https://scopes.twint.demo.invalid/scopes/registration",
                           "challenge",
                           "S256",
                           {}};
}

struct Opener {
    std::set<std::string> installedSchemes{"twint-issuer1", "twint-extended"};
    std::vector<std::string> opened;

    OpenTwintAppClient client() {
        return OpenTwintAppClient{
            .canOpenApp =
                [this](const URL& url) { return url.scheme() && installedSchemes.count(*url.scheme()) > 0; },
            .openApp = [this](const URL& url) { opened.push_back(url.absoluteString()); },
        };
    }
};

/// The authorize call: records the parameters and answers with `answer`.
struct FakeAuthorize final : VeslTwintProtocol {
    std::function<AnyPublisher<URL, Error>()> answer = [] { return Empty<URL, Error>(false); };
    mutable std::vector<std::map<std::string, std::string>> calls;

    AnyPublisher<URL, Error>
    authorize(const std::map<std::string, std::string>& queryParameters) const override {
        calls.push_back(queryParameters);
        return answer();
    }
};

} // namespace hvk::twint_test
