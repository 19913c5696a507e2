// Answers of the one-app back-end decoded into their models (the status messages have a target
// of their own). The first byte picks the answer, the rest is the body. Decoding the text must
// agree with decoding the free-form value of that text (same model, or the same error kind); a
// problem body maps to one error without failing, and the QR payload of a challenge is a part of
// its data URI.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelTolvoOneAppAuth/Api/TolvoOneAppAuthModels.h"
#include "VestrelTolvoOneAppAuth/Devices/TolvoOneAppDeviceManagementService.h"
#include "VestrelTolvoOneAppAuth/Devices/VeslTolvoOneAppMCMDProtocol.h"
#include "VestrelTolvoOneAppAuth/Errors/TolvoOneAppAuthErrorClient.h"
#include "json/DecodingAgreement.h"
#include "json/JSONDecoder.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition, const char* model, const char* what) {
    hvk::decoding_agreement::require(condition, "tolvo_answers_decode", model, what);
}

template <class T> std::optional<T> check(std::string_view text, const char* model) {
    return hvk::decoding_agreement::check<T, hvk::decoding_agreement::Encodable::no>(
        text, "tolvo_answers_decode", model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 9) {
    case 0:
        check<hvk::EnrollmentAttemptCreateResponse>(text, "EnrollmentAttemptCreateResponse");
        break;
    case 1:
        check<hvk::EnrollmentAttemptSendConfirmationCodeResponse>(
            text, "EnrollmentAttemptSendConfirmationCodeResponse");
        break;
    case 2:
        check<hvk::EnrollmentAttemptCompleteResponse>(text, "EnrollmentAttemptCompleteResponse");
        break;
    case 3:
        check<hvk::AuthenticationAttemptCreateResponse>(text, "AuthenticationAttemptCreateResponse");
        break;
    case 4:
        check<hvk::MigrationAttemptCreateResponse>(text, "MigrationAttemptCreateResponse");
        break;
    case 5:
        check<hvk::CheckAppVersionResponse>(text, "CheckAppVersionResponse");
        break;
    case 6:
        check<std::vector<hvk::TolvoOneAppDeviceResponse>>(text, "TolvoOneAppDeviceResponse list");
        break;
    case 7:
        if (auto challenge = check<hvk::TolvoOneAppDeviceActivationChallenge>(
                text, "TolvoOneAppDeviceActivationChallenge")) {
            const auto& uri = challenge->activationQrcodeDataUri;
            if (auto payload = hvk::TolvoOneAppDeviceManagementService::qrCodeBase64(uri))
                require(uri.find(*payload) != std::string::npos, "TolvoOneAppDeviceActivationChallenge",
                        "the QR payload is not a part of its data URI");
        }
        break;
    default:
        if (auto problem = check<hvk::APIError>(text, "APIError"))
            (void)hvk::TolvoOneAppAuthErrorClient().mapError(*problem);
        break;
    }
    return 0;
}
