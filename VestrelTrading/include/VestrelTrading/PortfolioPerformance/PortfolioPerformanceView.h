#pragma once
// `PortfolioPerformanceView`: the customer's portfolios by owner, or the single portfolio's
// details directly; the empty text when no account has a portfolio; the error section when a
// load failed. Needs `AppCore` and `NavigationModel` in the environment.
#include "VestrelTrading/PortfolioPerformance/PortfolioPerformanceViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

namespace hvk {

struct PortfolioPerformanceView {
    /// Makes the screen's view model once for the screen's identity.
    StateObjectFactory<PortfolioPerformanceViewModel> makeViewModel;
    /// The height of the header list at the default text size; it grows with the text.
    double headerHeight = 50;

    bool operator==(const PortfolioPerformanceView&) const = default;
    AnyView body(ViewContext& cx) const;

    static constexpr const char* identifier = "portfolio_performance";
};

} // namespace hvk
