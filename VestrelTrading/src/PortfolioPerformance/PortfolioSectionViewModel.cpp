/*
 * Takes over a portfolio and its accounts by move as one section's state.
 */
#include "VestrelTrading/PortfolioPerformance/PortfolioSectionViewModel.h"

#include <utility>

namespace hvk {

PortfolioSectionViewModel::PortfolioSectionViewModel(Portfolio portfolio, Accounts accounts)
    : portfolio(this, std::move(portfolio))
    , accounts(std::move(accounts)) {}

} // namespace hvk
