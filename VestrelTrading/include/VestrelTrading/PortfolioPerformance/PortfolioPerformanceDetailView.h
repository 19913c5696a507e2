#pragma once
// `PortfolioPerformanceDetailView`: one portfolio's performance card (number, owner, valuation,
// sustainability rating, year-to-date figure) with its multi-period chart, or the notice that its
// figures are not consistent, and below it the portfolio's accounts, each leading to its details.
// Needs `AppCore` and `NavigationModel` in the environment.
#include "VestrelTrading/PortfolioPerformance/PortfolioPerformanceDetailViewModel.h"
#include "VestrelTrading/PortfolioPerformance/TradingMultiChartViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

namespace hvk {

struct PortfolioPerformanceDetailView {
    /// Makes the screen's view model once for the screen's identity.
    StateObjectFactory<PortfolioPerformanceDetailViewModel> makeViewModel;
    /// Makes the chart's view model; absent: one over the app's trading client.
    StateObjectFactory<TradingMultiChartViewModel> makeChartViewModel = nullptr;

    bool operator==(const PortfolioPerformanceDetailView&) const = default;
    AnyView body(ViewContext& cx) const;

    static constexpr const char* identifier = "portfolio_details";
};

} // namespace hvk
