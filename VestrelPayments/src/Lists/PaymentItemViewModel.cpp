#include "VestrelPayments/Lists/PaymentItemViewModel.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

#include <utility>

namespace hvk {

namespace {

/// Every coded field of two values of one model alike.
template <class M> bool sameCodedFields(const M& a, const M& b) {
    return json::applyKeys([&](const auto&... key) { return ((a.*(key.member) == b.*(key.member)) && ...); },
                           M::codingKeys);
}

bool sameContent(const PaymentSummary& a, const PaymentSummary& b) {
    return sameCodedFields(a, b);
}
bool sameContent(const StandingOrderToAuthoriseSummary& a, const StandingOrderToAuthoriseSummary& b) {
    return sameCodedFields(a, b);
}
bool sameContent(const StandingOrderSummary& a, const StandingOrderSummary& b) {
    return sameCodedFields(a.paymentData(), b.paymentData()) &&
           sameCodedFields(a.standingOrderData, b.standingOrderData);
}

} // namespace

std::string rowIdentity(const PaymentRowKey& key) {
    return std::to_string(key.paymentId.size()) + ":" + key.paymentId + "/" + key.orderId;
}

PaymentItemViewModel::PaymentItemViewModel(AnyPaymentSummary payment,
                                           std::vector<std::shared_ptr<const AccountProtocol>> accounts,
                                           bool isPaymentToAuthorise)
    : payment(std::move(payment))
    , accounts(std::move(accounts))
    , isPaymentToAuthorise(isPaymentToAuthorise) {
    classifyPayment();
}

bool PaymentItemViewModel::showsTheSameAs(const PaymentItemViewModel& other) const {
    if (isPaymentToAuthorise != other.isPaymentToAuthorise || accounts != other.accounts ||
        payment.index() != other.payment.index())
        return false;
    return std::visit(
        [&](const auto& mine) {
            return sameContent(mine, std::get<std::remove_cvref_t<decltype(mine)>>(other.payment));
        },
        payment);
}

void PaymentItemViewModel::classifyPayment() {
    if (const auto* order = std::get_if<StandingOrderSummary>(&payment)) {
        standingOrder = *order;
        isStandingOrder = true;
    } else if (std::holds_alternative<StandingOrderToAuthoriseSummary>(payment)) {
        isStandingOrder = true;
    }
}

const PaymentState& PaymentItemViewModel::state() const {
    return readPayment(payment, [](const auto& p) -> const PaymentState& { return p.paymentState; });
}

std::string PaymentItemViewModel::debitAccountCategory() const {
    const auto debit = readPayment(payment, [](const auto& p) { return p.debitAccountId; });
    for (const auto& account : accounts)
        if (account && account->id() == debit)
            return account->displayCategory();
    return {};
}

std::string PaymentItemViewModel::executionDateText() const {
    if (const auto date = executionDate(payment))
        return dayMonthYearText(*date);
    return isStandingOrder && !isPaymentToAuthorise ? L10n::payment_transactions_never_text() : std::string();
}

bool PaymentItemViewModel::isSinglePayment() const {
    return std::holds_alternative<PaymentSummary>(payment) && !isPaymentToAuthorise;
}

bool PaymentItemViewModel::isSignatureMissing() const {
    const auto id = state().id;
    const bool missing = id == 31 || id == 30;
    return standingOrder ? missing : isSinglePayment() && missing;
}

Color PaymentItemViewModel::stateColor() const {
    switch (state().id) {
    case 33:
        return ColorAssets::semanticPositive500();
    case 280:
        return ColorAssets::semanticNegative500();
    default:
        return ColorAssets::typographyTextSecondary();
    }
}

std::string PaymentItemViewModel::detailTitle() const {
    if (isPaymentToAuthorise)
        return L10n::payment_wizard_payment_to_authorise_title();
    if (isStandingOrder)
        return L10n::payment_wizard_standing_order();
    switch (state().id) {
    case 910:
        return L10n::payment_wizard_reversed_payment_title();
    case 280:
    case 33:
    case 32:
    case 31:
    case 30:
        return L10n::payment_wizard_planned_payment_title();
    default:
        return L10n::payment_wizard_payment_label();
    }
}

URL PaymentItemViewModel::detailURL() const {
    QueryParameters items{
        {"paymentId", readPayment(payment, [](const auto& p) { return p.paymentId; })},
        {"orderId", readPayment(payment, [](const auto& p) { return p.orderId; })},
        {"isStandingOrder", isStandingOrder ? "true" : "false"},
        {"isPaymentToAuthorise", isPaymentToAuthorise ? "true" : "false"},
    };
    if (isPaymentToAuthorise)
        if (auto approver = readPayment(payment, [](const auto& p) { return p.approvedByName; }))
            items.emplace("approver", std::move(*approver));
    return appendingQueryParameters(urlFromStaticString("//payments/detail"), items);
}

bool PaymentItemViewModel::isPausedStandingOrder() const {
    return standingOrder && isStandingOrder && state().id == 901;
}

} // namespace hvk
