#pragma once
// The existing order that "//payments/detail" opens: both "paymentId" and "orderId" are needed;
// "isStandingOrder" and "isPaymentToAuthorise" count only as "true"; the title is the route's
// data when it is a text.
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"

#include <any>
#include <optional>

namespace hvk {

class URL;

std::optional<PaymentWizardViewModel::ExistingOrder> existingOrderFromRoute(const URL& url,
                                                                            const std::any& data);

} // namespace hvk
