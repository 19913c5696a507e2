#pragma once
// The bank's TWINT authorize endpoint, as the demonstration back-end answers it within the
// e-banking session: GET "twint/authorize" with the TWINT app's request; a 302 to the request's
// redirect address with a new authorization code and the state.
#include "DemoBackend/DemoBackendCalls.h"

#include <optional>
#include <string_view>

namespace hvk {

/// The TWINT app's answer schemes the demo's TWINT client is registered with.
inline constexpr std::string_view demoTwintSchemes[] = {"twint-issuer1", "twint-extended"};

/// The answer to `call` (the path below the interface version) when it is the authorize call;
/// none for any other.
std::optional<DemoHTTPResponse> answerTwintCall(DemoBackendCalls& calls, const DemoHTTPRequest& request,
                                                std::string_view call);

} // namespace hvk
