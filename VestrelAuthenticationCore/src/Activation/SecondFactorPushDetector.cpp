#include "VestrelAuthenticationCore/Activation/SecondFactorPushDetector.h"

#include "VestrelAuthenticationCore/ActivationError.h"
#include "VestrelCore/Networking/JWT.h"

#include <algorithm>

namespace hvk {

std::string SecondFactorPushDetector::checkPushActivated(std::string token) {
    const auto claims = JWTDecoder::decode(token);
    const auto amr = claims.find("amr");
    if (amr != claims.end()) {
        if (const auto* methods = amr->second.arrayValue()) {
            const bool allTexts = std::all_of(methods->begin(), methods->end(),
                                              [](const JSONValue& method) { return method.stringValue() != nullptr; });
            const bool push = std::any_of(methods->begin(), methods->end(), [](const JSONValue& method) {
                return method.stringValue() && *method.stringValue() == pushMethod;
            });
            if (allTexts && push)
                return token;
        }
    }
    throw ActivationError::pushNotActivated;
}

} // namespace hvk
