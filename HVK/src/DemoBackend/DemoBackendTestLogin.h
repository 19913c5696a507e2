#pragma once
// The calls of the test-login program's test back-end, answered as the test server would: POST
// "login" takes any user name (no password: a test back-end by design) and the mock signing's
// "sign/initiate" and "sign" sign the change that waits for a signature. For the test-login
// program's offline demo only.
#include "DemoBackend/DemoBackendCalls.h"

#include <optional>
#include <string_view>

namespace hvk {

/// The answer to `call` (the path after "/ebanking/": "v1/login", "v2/sign/initiate", "v2/sign");
/// none for any other call.
std::optional<DemoHTTPResponse> answerTestLoginCall(DemoBackendCalls& calls, const DemoHTTPRequest& request,
                                                    std::string_view call);

} // namespace hvk
