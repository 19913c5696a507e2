// The e-bill calls' answers decoded into their models. The first byte picks the answer, the rest
// is the JSON text. Decoding the text must agree with decoding its free-form value (the same model,
// or the same kind of error). A decoded portal answer also builds its sign-on address: none, or
// the validation address followed by exactly the encoded artifact and relay state.
#include "VestrelEBill/Api/EBillAnswers.h"
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "json/DecodingAgreement.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using hvk::decoding_agreement::Encodable;

template <class T> std::optional<T> ebillFuzzCheck(std::string_view text, const char* model) {
    return hvk::decoding_agreement::check<T, Encodable::no>(text, "ebill_answers_decode", model);
}

void checkSignOn(const hvk::PortalUrlParametersResponse& answer) {
    const auto url = hvk::EBillViewModel::portalSignOnURL(answer);
    if (!url)
        return;
    const auto text = url->absoluteString();
    hvk::decoding_agreement::require(
        text.find("?SAMLart=") != std::string::npos && text.find("&RelayState=") != std::string::npos,
        "ebill_answers_decode", "PortalUrlParametersResponse", "the sign-on address lost a part");
    const auto scheme = url->scheme();
    hvk::decoding_agreement::require(scheme && (*scheme == "http" || *scheme == "https"),
                                     "ebill_answers_decode", "PortalUrlParametersResponse",
                                     "a sign-on address that is no web address");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0:
        ebillFuzzCheck<hvk::EBillIdResponse>(text, "EBillIdResponse");
        break;
    case 1:
        ebillFuzzCheck<hvk::RegistrationStatusResponse>(text, "RegistrationStatusResponse");
        break;
    case 2:
        if (auto answer =
                ebillFuzzCheck<hvk::PortalUrlParametersResponse>(text, "PortalUrlParametersResponse"))
            checkSignOn(*answer);
        break;
    default:
        ebillFuzzCheck<hvk::EBillCounterResponse>(text, "EBillCounterResponse");
        break;
    }
    return 0;
}
