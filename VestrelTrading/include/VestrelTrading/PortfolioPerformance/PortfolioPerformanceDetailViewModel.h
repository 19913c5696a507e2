#pragma once
// `PortfolioPerformanceDetailViewModel`: one portfolio and its accounts as the caller hands them;
// nothing is loaded.
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/Portfolio.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace hvk {

class PortfolioPerformanceDetailViewModel final : public ObservableObject {
public:
    using Accounts = std::vector<std::shared_ptr<const AccountProtocol>>;
    /// The data of "//trading/portfolioPerformanceDetails": the accounts, then the portfolio.
    using RouteData = std::tuple<Accounts, Portfolio>;

    PortfolioPerformanceDetailViewModel(Accounts accounts, Portfolio portfolio);

    const Accounts accounts;
    const Portfolio portfolio;

    /// The first account's owner; none without accounts.
    std::optional<std::string> ownerName() const;
};

} // namespace hvk
