#pragma once
// The record the wizard hands to its success screen, read from its state just before it opens
// the screen; none when the parties of the payment cannot be named.
#include "VestrelPayments/Summary/PaymentSummaryData.h"

#include <optional>

namespace hvk {

class PaymentWizardViewModel;

std::optional<PaymentSummaryData> wizardSummaryData(const PaymentWizardViewModel& model);

} // namespace hvk
