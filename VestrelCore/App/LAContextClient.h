#pragma once
// Biometry and passcode checks of local authentication as a record of closures. The live value makes
// a new context for every call.
#include "foundation/Error.h"
#include "localauth/LAContext.h"
#include "localauth/LAError.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct LAContextClient {
    std::function<LABiometryType()> biometryType;
    /// Writes the platform's error through the pointer when one is given.
    std::function<bool(LAPolicy, std::optional<LAError>*)> canEvaluatePolicy;
    /// Shows the prompt with the reason; the platform's success value, or its `LAError` as the failure.
    std::function<AnyPublisher<bool, Error>(LAPolicy, std::string localizedReason)> evaluatePolicy;

    static LAContextClient live(std::shared_ptr<SimulatedDevice> device);
};

} // namespace hvk
