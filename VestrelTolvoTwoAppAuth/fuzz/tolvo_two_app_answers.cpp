// The Tolvo two-app back-end's answers decoded into their models, and access tokens of the OAuth
// login through the signature and claims check. The first byte picks the input, the rest is the
// text. Decoding the text must agree with decoding the free-form value of that text; a refusal
// always maps to a login error; a token is never accepted by an empty key set.
#include "VestrelAuthenticationCore/OAuth/OpenIDTokenCheck.h"
#include "VestrelTolvoTwoAppAuth/AccessTokenCheck.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthClient.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppModels.h"
#include "json/DecodingAgreement.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

template <class T> std::optional<T> tolvoCheck(std::string_view text, const char* model) {
    return hvk::decoding_agreement::check<T, hvk::decoding_agreement::Encodable::no>(
        text, "tolvo_two_app_answers", model);
}

template <class T> void tolvoRefusal(const std::optional<T>& answer) {
    if (answer && answer->exception())
        (void)hvk::tolvoAuthenticationError(*answer->exception());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0:
        tolvoRefusal(tolvoCheck<hvk::TolvoActivationResponse>(text, "TolvoActivationResponse"));
        break;
    case 1:
        tolvoRefusal(tolvoCheck<hvk::TolvoLoginResponse>(text, "TolvoLoginResponse"));
        break;
    case 2:
        tolvoRefusal(tolvoCheck<hvk::TolvoReactivationResponse>(text, "TolvoReactivationResponse"));
        break;
    default: {
        static const auto keys = hvk::JSONWebKeySet::parse(R"({"keys":[]})");
        const auto rejection = hvk::checkAccessToken(
            text, *keys,
            hvk::AccessTokenExpectations{"https://login.bank.test", std::nullopt, hvk::Date::now()});
        hvk::decoding_agreement::require(rejection.has_value(), "tolvo_two_app_answers", "access token",
                                         "a token passed without a key to check it");
        break;
    }
    }
    return 0;
}
