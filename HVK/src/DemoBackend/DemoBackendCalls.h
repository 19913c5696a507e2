#pragma once
// The answers of the demonstration back-end, call by call, over its state. Used under the back-end's
// lock; `changed` tells whether the state must be written.
#include "DemoBackend/DemoBackend.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// SHA-256 of the code's bytes as 64 upper-case hex digits, as the app sends it.
std::string demoCodeHash(std::string_view code);
/// "1234 5678 9012 3456" for 16 digits: how the app's code entry sends a code.
std::string groupedShortCode(const std::string& digits);
std::string newDemoUserId();
/// A new enrolment at the service, recorded with the hashes of the spellings the app sends.
DemoIssuedCode issueDemoCode(const DemoBackendOptions& options, DemoBackendState& state, const std::string& userId,
                             const std::string& username);

struct DemoBackendCalls {
    const DemoBackendOptions& options;
    DemoBackendState& state;
    bool changed = false;
    /// A code handed out on the way (the migration page's), for the panel.
    std::optional<DemoIssuedCode> issued;
    /// The contract's "inAppRating" feature flag, as the device panel sets it.
    bool contractInAppRating = true;

    DemoHTTPResponse answer(const DemoHTTPRequest& request);

private:
    DemoHTTPResponse answerCall(const DemoHTTPRequest& request);
    DemoHTTPResponse migrationLogin(const DemoHTTPRequest& request);
};

} // namespace hvk
