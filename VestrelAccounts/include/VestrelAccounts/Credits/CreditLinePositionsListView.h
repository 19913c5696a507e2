#pragma once
// The positions of one credit line: with positions of both a floating and a fixed limit, two
// expandable sections (float first) each closed by the server's total; otherwise the positions
// group by group. A mortgage credit is shown once, by its first position, whose overview lists
// all of that mortgage's positions with their tranches.
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Credits/CreditsLoading.h"
#include "VestrelAccounts/Models/Account.h"
#include "reactive/Published.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class CreditLinePositionsListViewModel : public ObservableObject {
public:
    /// Works everything out from `creditLine` once; nothing is loaded.
    CreditLinePositionsListViewModel(CreditLine creditLine, std::string accountOwnerId,
                                     std::optional<std::vector<Account>> accounts,
                                     CreditsLoading loading = CreditsLoading::live());

    Published<CreditLine> creditLine;
    Published<std::string> accountOwnerId;
    Published<std::optional<std::vector<Account>>> accounts;
    Published<bool> showFloatLimitCreditLines{this, false};
    Published<bool> showFixLimitCreditLines{this, false};
    /// Whether the float and the fix section are expanded.
    Published<bool> showHideFloatLimitCreditLines{this, false};
    Published<bool> showHideFixLimitCreditLines{this, false};
    Published<std::vector<std::vector<CreditLinesCreditPosition>>> groupedCreditLinePositions{this, {{}}};
    Published<std::vector<CreditLinesCreditPosition>> floatLimitCreditLines{this, {}};
    Published<std::vector<CreditLinesCreditPosition>> fixLimitCreditLines{this, {}};
    /// The server's group totals shown under the two sections.
    Published<std::string> floatLimitsTotal{this, ""};
    Published<std::string> fixLimitsTotal{this, ""};
    /// What the overviews of the positions load with.
    const CreditsLoading loading;

    bool showFloatAndFixLimitCreditLines() const;
    bool showFloatLimitsTotal() const;
    bool showFixLimitsTotal() const;

private:
    void setGroupedCreditLinePositions();
    void setLimitCreditLines();
    void setShowLimitCreditLines();
    void setLimitsTotals();
};

struct CreditLinePositionsListView {
    StateObjectFactory<CreditLinePositionsListViewModel> makeViewModel;

    bool operator==(const CreditLinePositionsListView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
