#pragma once
// `PortfolioSection`: a list section headed by the portfolio's description whose one row shows
// the number, the valuation and the year-to-date performance and pushes the portfolio's
// performance details ("//trading/portfolioPerformanceDetails" with the accounts and the
// portfolio). Needs `AppCore` in the environment.
#include "VestrelTrading/PortfolioPerformance/PortfolioSectionViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

namespace hvk {

struct PortfolioSection {
    /// Makes the section's view model once for the section's identity.
    StateObjectFactory<PortfolioSectionViewModel> makeViewModel;

    bool operator==(const PortfolioSection&) const = default;
    AnyView body(ViewContext& cx) const;

    static constexpr const char* identifier = "portfolio_section";
};

} // namespace hvk
