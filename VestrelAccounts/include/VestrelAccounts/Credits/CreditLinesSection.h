#pragma once
// The credit lines of one account owner in the financial overview: a header and one row per
// credit line (its balance and limit), or a single error row when they could not be loaded. A
// row opens the credit line's positions. Read-only and built anew by the overview.
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Credits/CreditsLoading.h"
#include "VestrelAccounts/Models/Account.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct CreditLinesSection {
    /// The owner's credit lines, shown in this order.
    std::vector<CreditLine> creditLines;
    bool showCreditLinesError = false;
    /// Handed on to the positions list.
    std::string accountOwnerId;
    std::optional<std::vector<Account>> accounts;
    /// What the screens opened from here load with.
    CreditsLoading loading = CreditsLoading::live();

    AnyView body() const;
};

/// The row of one credit line: the title, the balance (never the available amount) and the limit.
struct CreditLineItem {
    CreditLine creditLine;

    AnyView body() const;
};

} // namespace hvk
