#include "VestrelOneApp/Activation/ActivationStepModels.h"

#include "json/CodingKeys.h"
#include "json/JSONDecoder.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

namespace {

/// The answer as it is coded; exactly the two keys of the model.
struct RequestSMSConfirmationCodeWire {
    std::int64_t resendTimerInMilliseconds = 0;
    std::optional<std::string> phoneNumberMasked;

    static constexpr auto codingKeys =
        json::keys(json::key("resendTimerInMilliseconds", &RequestSMSConfirmationCodeWire::resendTimerInMilliseconds),
                   json::key("phoneNumberMasked", &RequestSMSConfirmationCodeWire::phoneNumberMasked));
};

} // namespace

RequestSMSConfirmationCodeModel decodeRequestSMSConfirmationCodeModel(std::string_view json) {
    // The plain decoder: the keys are camel case, no conversion applies.
    static const JSONDecoder decoder;
    auto wire = decoder.decode<RequestSMSConfirmationCodeWire>(json);
    return {wire.resendTimerInMilliseconds, std::move(wire.phoneNumberMasked)};
}

} // namespace hvk
