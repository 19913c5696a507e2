/*
 * Builds the wizard's description of an existing order from a route's query and the data passed
 * along with it.
 */
#include "VestrelPayments/Wizard/ExistingOrderRoute.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

#include <string>

namespace hvk {

namespace {

std::optional<std::string> queryValue(const QueryParameters& query, std::string_view name) {
    const auto found = query.find(name);
    if (found == query.end())
        return std::nullopt;
    return found->second;
}

} // namespace

std::optional<PaymentWizardViewModel::ExistingOrder> existingOrderFromRoute(const URL& url,
                                                                            const std::any& data) {
    const auto query = queryParameters(url);
    auto paymentId = queryValue(query, "paymentId");
    auto orderId = queryValue(query, "orderId");
    // Both identifiers must be present, though an empty value still counts as present.
    if (!paymentId || !orderId)
        return std::nullopt;
    PaymentWizardViewModel::ExistingOrder order;
    order.paymentId = std::move(*paymentId);
    order.orderId = std::move(orderId);
    // An absent parameter compares unequal to "true", so the flag is false.
    order.isStandingOrder = queryValue(query, "isStandingOrder") == "true";
    order.approver = queryValue(query, "approver");
    order.isPaymentToAuthorise = queryValue(query, "isPaymentToAuthorise") == "true";
    // The pointer form of any_cast gives null instead of throwing. Only a held std::string
    // matches; a character pointer, for instance, falls back to the generic label.
    const auto* title = std::any_cast<std::string>(&data);
    order.title = title ? *title : L10n::payment_wizard_payment_label();
    return order;
}

} // namespace hvk
