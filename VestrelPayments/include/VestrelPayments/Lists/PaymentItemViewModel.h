#pragma once
// `PaymentItemViewModel`: what a payment row shows, derived from its payment: the debit account's
// name, the date text, the state's colour and flags, and the title and route of its detail screen.
#include "VestrelPayments/Lists/AnyPaymentSummary.h"
#include "foundation/URL.h"
#include "ui/Style.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class AccountProtocol;

class PaymentItemViewModel {
public:
    PaymentItemViewModel(AnyPaymentSummary payment,
                         std::vector<std::shared_ptr<const AccountProtocol>> accounts,
                         bool isPaymentToAuthorise);

    AnyPaymentSummary payment;
    std::vector<std::shared_ptr<const AccountProtocol>> accounts;
    bool isPaymentToAuthorise = false;
    std::optional<StandingOrderSummary> standingOrder;
    bool isStandingOrder = false;

    std::string debitAccountCategory() const;
    std::string executionDateText() const;
    bool isSinglePayment() const;
    bool isSignatureMissing() const;
    Color stateColor() const;
    std::string detailTitle() const;
    URL detailURL() const;
    bool isPausedStandingOrder() const;

    /// The row's state (for a standing order the state of its payment data).
    const PaymentState& state() const;

    /// Every field of the payment (the rows' own equality looks at their ids only), the same
    /// accounts and the same kind of list.
    bool showsTheSameAs(const PaymentItemViewModel& other) const;

private:
    void classifyPayment();
};

} // namespace hvk
