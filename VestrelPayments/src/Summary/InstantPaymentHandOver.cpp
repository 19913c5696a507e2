/*
 * Starts the outcome polling for an instant payment from its summary data, unless a signature is
 * still missing.
 */
#include "VestrelPayments/Summary/InstantPaymentHandOver.h"

#include "VestrelPayments/Models/Defaults/PaymentStateId.h"
#include "VestrelPayments/Summary/InstantPaymentExecutionStateDataModel.h"
#include "VestrelPayments/Summary/PaymentSummaryData.h"

namespace hvk {

void handOverInstantPayment(const PaymentSummaryData& data, InstantPaymentExecutionStateDataModel& tracking) {
    // Both ids are required: together they are the tracking's key and the arguments of its
    // requests.
    if (!data.isInstantPayment || !data.paymentId || !data.orderId)
        return;
    // Not executed before the missing signatures are given.
    if (const auto& state = data.paymentState;
        state && (state->id == static_cast<std::int64_t>(PaymentStateId::plannedPaymentSignatureMissing1) ||
                  state->id == static_cast<std::int64_t>(PaymentStateId::plannedPaymentSignatureMissing2)))
        return;
    // Handing over the same payment twice restarts its polling.
    tracking.startTracking(*data.paymentId, *data.orderId);
}

} // namespace hvk
