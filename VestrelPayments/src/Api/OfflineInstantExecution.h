#pragma once
// The demo bank's instant payments: asked for its execution state, a payment is still pending the
// first two times and executed the third; asked again afterwards it starts over, so that every
// demo payment with the same ids is followed to its notification. Process-wide, as the offline
// client is made anew for each request.
#include <string>

namespace hvk::offlinedemo {

inline constexpr int instantPaymentPendingAnswers = 2;

/// Counts this question about the payment; true when it is the one answered "executed".
bool isInstantPaymentExecutedNow(const std::string& paymentId, const std::string& orderId);

} // namespace hvk::offlinedemo
