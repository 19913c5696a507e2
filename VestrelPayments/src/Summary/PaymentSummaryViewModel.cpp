#include "VestrelPayments/Summary/PaymentSummaryViewModel.h"

#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelPayments/Models/Defaults/PaymentStateId.h"
#include "VestrelPayments/Summary/InstantPaymentExecutionStateDataModel.h"
#include "VestrelPayments/Summary/InstantPaymentHandOver.h"

#include <utility>

namespace hvk {

PaymentSummaryViewModel::PaymentSummaryViewModel(PaymentSummaryData data)
    : paymentSummaryData(std::move(data)) {
    paymentSummaryType = paymentSummaryData.showPaymentConfirmed ? PaymentSummaryType::paymentConfirmed
                                                                 : PaymentSummaryType::paymentSuccess;
    showSuccessBanner = paymentSummaryData.isTransactionSigning;
    // Instant-payment hand-over: the tracking outlives this screen.
    handOverInstantPayment(paymentSummaryData, *InstantPaymentExecutionStateDataModel::shared());
    updateTitles();
}

bool PaymentSummaryViewModel::isSignatureMissing(const std::optional<PaymentState>& state) {
    return state &&
           (state->id == static_cast<std::int64_t>(PaymentStateId::plannedPaymentSignatureMissing1) ||
            state->id == static_cast<std::int64_t>(PaymentStateId::plannedPaymentSignatureMissing2));
}

void PaymentSummaryViewModel::updateTitles() {
    subtitle = std::nullopt;
    const auto& data = paymentSummaryData;
    if (isSignatureMissing(data.paymentState))
        updateTitlesForMissingSignature();
    else if (!data.isAuthorised)
        updateTitlesForSubmittedOrder();
    else
        title = data.repetition ? L10n::payment_summary_standing_order_to_approve_authorised()
                                : L10n::payment_summary_payment_to_approve_authorised();
}

void PaymentSummaryViewModel::updateTitlesForSubmittedOrder() {
    const auto& data = paymentSummaryData;
    if (data.isInstantPayment) {
        title = L10n::payment_summary_instant_payment_title();
        subtitle = L10n::payment_summary_instant_payment_subtitle();
    } else if (!data.repetition) {
        const auto date = dayMonthYearText(data.executionDate);
        title = data.paymentType == PaymentType::accountTransfer
                    ? L10n::payment_summary_transfer_date(date)
                    : L10n::payment_summary_transaction_date(date);
    } else {
        title = data.isUpdating ? L10n::payment_summary_standing_order_changed()
                                : L10n::payment_summary_standing_order_created();
    }
}

void PaymentSummaryViewModel::updateTitlesForMissingSignature() {
    const auto& data = paymentSummaryData;
    subtitle = data.paymentState->name;
    const bool standingOrder = data.repetition.has_value();
    if (data.isAuthorised)
        title = standingOrder ? L10n::payment_summary_standing_order_authorised_singnature_missing()
                              : L10n::payment_summary_payment_authorised_singnature_missing();
    else if (standingOrder)
        title = data.isUpdating ? L10n::payment_summary_standing_order_changed()
                                : L10n::payment_summary_standing_order_created();
    else if (data.paymentType == PaymentType::accountTransfer)
        title = data.isUpdating ? L10n::payment_summary_transfer_to_approve_changed()
                                : L10n::payment_summary_transfer_to_approve_created();
    else
        title = data.isUpdating ? L10n::payment_summary_payment_to_approve_changed()
                                : L10n::payment_summary_payment_to_approve_created();
}

} // namespace hvk
