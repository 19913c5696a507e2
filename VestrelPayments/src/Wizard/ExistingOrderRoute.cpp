#include "VestrelPayments/Wizard/ExistingOrderRoute.h"

#include "VestrelCore/L10n/L10n.h"
#include "foundation/URL.h"

#include <string>

namespace hvk {

namespace {

std::optional<std::string> queryValue(const URL& url, std::string_view name) {
    const auto items = URLComponents(url).queryItems();
    if (!items)
        return std::nullopt;
    for (const auto& item : *items)
        if (item.name == name)
            return item.value;
    return std::nullopt;
}

} // namespace

std::optional<PaymentWizardViewModel::ExistingOrder> existingOrderFromRoute(const URL& url,
                                                                            const std::any& data) {
    auto paymentId = queryValue(url, "paymentId");
    auto orderId = queryValue(url, "orderId");
    if (!paymentId || !orderId)
        return std::nullopt;
    PaymentWizardViewModel::ExistingOrder order;
    order.paymentId = std::move(*paymentId);
    order.orderId = std::move(orderId);
    order.isStandingOrder = queryValue(url, "isStandingOrder") == "true";
    order.approver = queryValue(url, "approver");
    order.isPaymentToAuthorise = queryValue(url, "isPaymentToAuthorise") == "true";
    const auto* title = std::any_cast<std::string>(&data);
    order.title = title ? *title : L10n::payment_wizard_payment_label();
    return order;
}

} // namespace hvk
