#pragma once
// The success screen's state: the headline and its second line for what went through, the layout
// (the full summary or the short confirmation) and the signing-success banner. Fixed at creation.
#include "VestrelPayments/Summary/PaymentSummaryData.h"
#include "reactive/Published.h"

#include <optional>
#include <string>

namespace hvk {

class PaymentSummaryViewModel : public ObservableObject {
public:
    using AccountDetails = hvk::AccountDetails;
    enum class PaymentSummaryType { paymentSuccess, paymentConfirmed };

    explicit PaymentSummaryViewModel(PaymentSummaryData paymentSummaryData);

    Published<bool> showSuccessBanner{this, false};

    const PaymentSummaryData paymentSummaryData;
    std::string title;
    std::optional<std::string> subtitle;
    PaymentSummaryType paymentSummaryType = PaymentSummaryType::paymentSuccess;

    /// States 30 and 31: the order still waits for a signature.
    static bool isSignatureMissing(const std::optional<PaymentState>& state);

private:
    void updateTitles();
    void updateTitlesForSubmittedOrder();
    void updateTitlesForMissingSignature();
};

} // namespace hvk
