#pragma once
// The single credits of one account owner in the financial overview: the server's groups of
// positions, each group of several positions with its total, then the positions that stand
// alone; a loading row while the combined assets load; an error row when the server could not
// deliver them. Every position opens its single credit overview. The section loads nothing:
// the overview builds it anew, with fixed values, whenever it redraws.
#include "VestrelAccounts/Credits/CreditListItems.h"
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Credits/CreditsLoading.h"
#include "VestrelAccounts/Models/Account.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class SingleCreditsSectionViewModel : public ObservableObject {
public:
    SingleCreditsSectionViewModel(std::vector<SingleCreditsWrapper> singleCredits,
                                  std::optional<std::vector<Account>> accounts, bool singleCreditsAreLoading,
                                  std::string accountOwnerId, bool showSingleCredits,
                                  bool showSingleCreditsError,
                                  CreditsLoading loading = CreditsLoading::live());

    /// The owner's wrappers, in server order.
    Published<std::vector<SingleCreditsWrapper>> singleCredits;
    /// The customer's accounts, handed on to the overview of a credit.
    Published<std::optional<std::vector<Account>>> accounts;
    Published<bool> singleCreditsAreLoading;
    Published<std::string> accountOwnerId;
    Published<bool> showSingleCredits;
    /// The server failed to deliver the single credits.
    Published<bool> showSingleCreditsError;
    /// What the screens opened from here load with.
    const CreditsLoading loading;

    /// The groups of every wrapper, wrapper after wrapper, in server order.
    std::vector<GroupedPosition> allGroupedPositions() const;
    /// The positions of the groups that hold exactly one, in group order.
    std::vector<BaseCreditPosition> singlePositions() const;
    /// The groups that hold more than one position, in order.
    std::vector<GroupedPosition> multiPositionGroups() const;
    /// Whether the section label stands above `group`: above the first group of several
    /// positions when there is one, else above the single positions (`group` not looked at).
    bool showHeader(const GroupedPosition* group) const;
};

struct SingleCreditsSection {
    std::shared_ptr<SingleCreditsSectionViewModel> viewModel;

    bool operator==(const SingleCreditsSection&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
