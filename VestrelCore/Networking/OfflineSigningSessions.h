#pragma once
// What the offline "sign/initiate" asks for a fresh strong-authentication session: the device that
// simulates the service registers one; without it, or when it has no session to give, the offline
// answer stays the fixed one.
#include "foundation/URL.h"

#include <functional>
#include <optional>

namespace hvk {

struct OfflineSigningSessions {
    /// A new payment session's verification uri (its query carries "session_token" and "user_id"),
    /// or none when no enrolled user can sign.
    std::function<std::optional<URL>()> newPaymentSessionURI;
};

} // namespace hvk
