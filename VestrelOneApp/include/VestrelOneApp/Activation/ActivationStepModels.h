#pragma once
// The step models of the activation (declared with the one-app interface, which the back-end
// clients implement) and the decoding of the answer to a request for an SMS confirmation code.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"

#include <string_view>

namespace hvk {

/// From a JSON object with "resendTimerInMilliseconds" (an integer, required) and
/// "phoneNumberMasked" (a string, or null or missing for none); other keys are ignored.
/// Throws `DecodingError` for anything else.
RequestSMSConfirmationCodeModel decodeRequestSMSConfirmationCodeModel(std::string_view json);

} // namespace hvk
