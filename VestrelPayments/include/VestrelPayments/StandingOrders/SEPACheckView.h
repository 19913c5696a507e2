#pragma once
// Why a payment failed the SEPA check: each sub-check (IBAN, currency, execution date, bank
// charges, bank instructions) marked as fulfilled or not.
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct SEPACheckRow {
    std::string subcheck;
    bool isSubcheckFulfilled = false;
    double paddingSize = 5;

    AnyView body(ViewContext& cx) const;
};

struct SEPACheckView {
    bool ibanSubcheck = false;
    bool currencySubcheck = false;
    /// The execution-date row is shown.
    bool expressPaymentsAllowed = false;
    /// None counts as not fulfilled.
    std::optional<bool> expressPaymentSubcheck;
    bool bankChargeSubcheck = false;
    bool bankInstructionSubcheck = false;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
