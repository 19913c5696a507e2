// The web login's callback: an address anyone can open the app with. Its code is taken only when
// it comes back to the registered address carrying this login's state, and never when it carries
// an error; a login without a state of its own takes no callback; the callback's text read again
// gives the same answer. The first byte picks what the rest is: the query of a callback to the
// registered address (even), or a whole address (odd).
#include "FuzzRequire.h"
#include "VestrelAuthenticationCore/OAuth/OAuthLoginFlow.h"
#include "foundation/URL.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace hvk;

void require(bool condition, const char* what, std::string_view input) {
    hvk::fuzzing::require(condition, "oauth_callback", what, input);
}

const OAuthAuthorizationRequest& loginRequest() {
    static const OAuthAuthorizationRequest request = [] {
        const URL provider = *URL::parse("https://login.example/authorize");
        return OAuthAuthorizationRequest{.configuration = {provider, provider},
                                         .redirectURL = *URL::parse("hvkdemo://oauth/callback"),
                                         .state = "st4te-0f-this-login"};
    }();
    return request;
}

std::optional<std::string> firstItem(const std::vector<URLQueryItem>& items, std::string_view name) {
    for (const auto& item : items)
        if (item.name == name)
            return item.value.value_or("");
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text =
        data[0] % 2 == 0 ? "hvkdemo://oauth/callback?" + std::string(input) : std::string(input);
    const auto callback = URL::parse(text);
    if (!callback)
        return 0;
    const auto& request = loginRequest();
    const auto answer = OAuthLoginFlow::authorizationCode(*callback, request);
    if (const auto* code = std::get_if<std::string>(&answer)) {
        const auto items = URLComponents(*callback).queryItems().value_or(std::vector<URLQueryItem>{});
        require(!code->empty(), "an empty code was taken", text);
        require(firstItem(items, "state") == request.state, "a code was taken without this login's state",
                text);
        require(!firstItem(items, "error"), "a code was taken from a callback that carries an error", text);
        require(firstItem(items, "code") == *code, "the code taken is not the callback's", text);
        require(callback->scheme() == "hvkdemo" && callback->host() == "oauth" &&
                    callback->path() == "/callback",
                "a code was taken from a callback to another address", text);
    }

    OAuthAuthorizationRequest stateless = request;
    stateless.state.clear();
    require(!std::holds_alternative<std::string>(OAuthLoginFlow::authorizationCode(*callback, stateless)),
            "a login without a state took a callback", text);

    if (const auto again = URL::parse(callback->absoluteString())) {
        const auto second = OAuthLoginFlow::authorizationCode(*again, request);
        require(second.index() == answer.index(), "the callback read again answers otherwise", text);
        if (const auto* code = std::get_if<std::string>(&answer))
            require(std::get<std::string>(second) == *code, "the callback read again gives another code",
                    text);
    }
    return 0;
}
