#pragma once
// The rows of one credit position. `SingleCreditItem` is a position of the financial overview's
// single credits; `CreditListItem` is a credit (or one tranche of a mortgage) in the single
// credit overview, with its amounts and a cell that opens its details.
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Credits/CreditsLoading.h"
#include "VestrelAccounts/Models/Account.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct SingleCreditItem {
    BaseCreditPosition singleCreditPosition;

    AnyView body() const;
};

struct CreditListItem {
    std::optional<BaseCredit> baseCreditInfo;
    /// A tranche row's tranche with its position's figures.
    std::optional<MortgagePositionsWithTranchesData> mortgagePositionsWithTranchesData;
    std::string accountOwnerId;
    std::optional<std::vector<Account>> accounts;
    /// Not set anywhere yet: the rows never show interest payments or amortisations themselves.
    bool showInterestPayments = false;
    bool showAmortisations = false;
    /// Asset names of the icons.
    std::optional<std::string> singleCreditIcon = "Illustrations/Assets/SingleCredit/48x48";
    std::optional<std::string> trancheIcon = "Illustrations/Assets/Mortgage/48x48";
    /// What the details opened from here load with.
    CreditsLoading loading = CreditsLoading::live();

    AnyView body() const;
};

/// The amount lines of a credit that is not a mortgage: each of available, balance and limit once.
struct CreditAmountLines {
    /// The prefix of the first line's label and its amount; none without any of the three.
    struct Lead {
        std::string label;
        Amount amount;
    };
    std::optional<Lead> lead;
    /// The further lines, as shown.
    std::vector<std::string> texts;

    static CreditAmountLines of(const BaseCredit& credit);
};

} // namespace hvk
