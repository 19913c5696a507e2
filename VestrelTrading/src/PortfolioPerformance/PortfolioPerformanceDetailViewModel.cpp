/*
 * Holds one portfolio with its accounts for the detail screen and supplies the owner's name.
 */
#include "VestrelTrading/PortfolioPerformance/PortfolioPerformanceDetailViewModel.h"

#include <utility>

namespace hvk {

PortfolioPerformanceDetailViewModel::PortfolioPerformanceDetailViewModel(Accounts accounts,
                                                                         Portfolio portfolio)
    : accounts(std::move(accounts))
    , portfolio(std::move(portfolio)) {}

// Takes the name from the first account. Without accounts it returns nullopt, and the performance
// card then leaves the owner out.
std::optional<std::string> PortfolioPerformanceDetailViewModel::ownerName() const {
    if (accounts.empty())
        return std::nullopt;
    return accounts.front()->accountOwnerName();
}

} // namespace hvk
