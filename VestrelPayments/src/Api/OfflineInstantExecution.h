#pragma once
// The demo bank's instant payments: asked for its execution state, a payment is still pending the
// first two times and decided from the third on, as a bank's decision stands (a question the app
// sent again while the answer was on its way is answered with the decision too). A new submission
// under the same ids starts over, so that every demo payment is followed to its notification. One
// recipient's bank refuses instant payments: the demo gives such a payment ids of its own, and it
// is refused. Process-wide, as the offline client is made anew for each request.
#include <string>
#include <string_view>

namespace hvk::offlinedemo {

inline constexpr int instantPaymentPendingAnswers = 2;

/// Counts this question about the payment; true when it is the one answered with the outcome.
bool isInstantPaymentDecidedNow(const std::string& paymentId, const std::string& orderId);
/// The payment was submitted (again): its questions count from nought.
void instantPaymentSubmitted(const std::string& paymentId, const std::string& orderId);

/// The demo recipient (the bakery) whose bank takes no instant payments.
bool refusesInstantPayments(std::string_view beneficiaryAccount);
/// The ids the demo gives an instant payment to that recipient.
bool isRefusedInstantPayment(std::string_view paymentId, std::string_view orderId);

} // namespace hvk::offlinedemo
