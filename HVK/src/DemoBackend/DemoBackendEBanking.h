#pragma once
// The e-banking calls that the app sends to the network even in offline mode (the protocols
// without offline answers), answered under "/ebanking/v1/" as the bank's back-end would. Each
// area of calls answers in a file of its own; `answerEBankingCall` sends a call to its area.
#include "DemoBackend/DemoBackendCalls.h"

#include <optional>
#include <string_view>

namespace hvk {

/// The path under which the e-banking calls arrive: the live-only clients' base in offline mode.
inline constexpr std::string_view demoEBankingPrefix = "/ebanking/";
/// The interface version the demo answers; appended to the base like the configured one.
inline constexpr std::string_view demoEBankingVersion = "v1";

/// The answer to a request whose decoded path starts with `demoEBankingPrefix`; none for any other.
/// A path of that prefix that no area knows answers 404.
std::optional<DemoHTTPResponse> answerEBankingCall(DemoBackendCalls& calls, const DemoHTTPRequest& request,
                                                   std::string_view path);

/// GET "contract": the offline demo's contract answer, its "inAppRating" feature flag set as the
/// device panel says.
DemoHTTPResponse demoContractAnswer(const DemoBackendCalls& calls, const DemoHTTPRequest& request);

} // namespace hvk
