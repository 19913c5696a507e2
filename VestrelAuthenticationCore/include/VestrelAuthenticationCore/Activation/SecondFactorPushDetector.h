#pragma once
// Whether the access token of a two-app login says that the second-factor app confirms by push.
// The token's signature is not examined here.
#include <string>

namespace hvk {

struct SecondFactorPushDetector {
    /// The authentication method that names push confirmation, compared whole.
    static constexpr const char* pushMethod = "urn:qerz:amr:swk?type=css&interaction=push";

    /// The token unchanged when its "amr" claim is an array of texts holding `pushMethod`; throws
    /// `ActivationError::pushNotActivated` otherwise (an unreadable token included).
    static std::string checkPushActivated(std::string token);
};

} // namespace hvk
