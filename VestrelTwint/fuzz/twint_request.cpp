// A TWINT request from outside (any URL the TWINT app, or anyone, opens the app with): it always
// validates to one of the results without a crash; a success holds seven non-empty values, and an
// error answer built from it is either none or a URL of a configured scheme that reads back the
// state it was given.
#include "VestrelTwint/OAuthParameters.h"
#include "VestrelTwint/TwintAnswers.h"
#include "foundation/URL.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto url = hvk::URL::parse("hvkdemo://twint?" + text);
    if (!url)
        return 0;
    const auto result = hvk::TwintDeepLinkValidationResult::validate(*url, std::nullopt);
    const std::vector<std::string> schemes{"twint-issuer1"};
    if (const auto* success = result.as<hvk::TwintDeepLinkValidationResult::success>()) {
        const auto& p = success->parameters;
        for (const auto* value : {&p.clientId, &p.responseType, &p.redirectUri, &p.state, &p.scope,
                                  &p.codeChallenge, &p.codeChallengeMethod})
            if (value->empty())
                std::abort();
        (void)p.queryParameters();
        (void)hvk::scopeType(p.scope);
    }
    std::string redirect;
    std::optional<std::string> state;
    if (const auto* invalid = result.as<hvk::TwintDeepLinkValidationResult::invalidRequest>()) {
        redirect = invalid->requestUri;
        state = invalid->state;
    } else if (const auto* missing = result.as<hvk::TwintDeepLinkValidationResult::missingState>()) {
        redirect = missing->requestUri;
    } else {
        return 0;
    }
    const auto answer = hvk::twintErrorAnswerURL(redirect, hvk::twint_answer::invalidRequest, state, schemes);
    if (!answer)
        return 0;
    if (answer->scheme() != std::optional<std::string>("twint-issuer1"))
        std::abort();
    const auto parsed = hvk::URLComponents::parse(answer->absoluteString());
    if (!parsed)
        std::abort();
    const auto items = parsed->queryItems();
    if (!items || (state && items->back() != hvk::URLQueryItem{"state", state}))
        std::abort();
    return 0;
}
