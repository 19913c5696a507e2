#pragma once
// `PortfolioSectionViewModel`: one portfolio of an owner with that owner's accounts in it, and
// whether its performance details are pushed.
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/Portfolio.h"
#include "reactive/Published.h"

#include <memory>
#include <vector>

namespace hvk {

class PortfolioSectionViewModel final : public ObservableObject {
public:
    using Accounts = std::vector<std::shared_ptr<const AccountProtocol>>;

    PortfolioSectionViewModel(Portfolio portfolio, Accounts accounts);

    Published<Portfolio> portfolio;
    /// True while the details screen is pushed.
    Published<bool> showPortfolioDetails{this, false};
    /// The owner's accounts that belong to the portfolio; the details screen receives them.
    const Accounts accounts;
};

} // namespace hvk
