#pragma once
// What the summary hands to the instant-payment tracking: an instant payment with both ids that
// waits for no further signature.
namespace hvk {

struct PaymentSummaryData;
class InstantPaymentExecutionStateDataModel;

void handOverInstantPayment(const PaymentSummaryData& data, InstantPaymentExecutionStateDataModel& tracking);

} // namespace hvk
