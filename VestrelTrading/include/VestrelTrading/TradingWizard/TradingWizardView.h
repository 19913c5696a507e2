#pragma once
// `TradingWizard`: the order wizard screen for one buy or sell order: the security with its price,
// the order details section, the custody and the cash account, the validate button with the
// back-end's warnings below it. It opens the check-order step and the order summary through hidden
// links when the view model asks for them. Needs the `AppCore` and `NavigationModel` environment
// objects.
#include "VestrelTrading/TradingWizard/TradingWizardViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <memory>
#include <string_view>

namespace hvk {

class TradingOrderInfoViewModel;
class TradingSummaryViewModel;

struct TradingWizard {
    /// Called once, when the screen first shows; the trading module hands the view model it made
    /// for the route.
    StateObjectFactory<TradingWizardViewModel> makeViewModel;
    /// Top padding of each message's bullet at the default text size; grows with the text size.
    double topBulletPadding = 6;

    /// The screen's accessibility identifier.
    static constexpr std::string_view identifier = "trading_wizard";

    bool operator==(const TradingWizard&) const = default;
    AnyView body(ViewContext& cx) const;
};

/// The data of the check-order route: none without a request body, a trading place, a limit type,
/// a custody account or a cash account. A new view model on each call.
std::shared_ptr<TradingOrderInfoViewModel>
makeTradingOrderInfoViewModel(const std::shared_ptr<TradingWizardViewModel>& wizard);
/// The data of the summary route: none without the request body and the answer, without the
/// check-order data or its security details, or without limit type and accounts. Builds no
/// check-order step (which would start its own load).
std::shared_ptr<TradingSummaryViewModel>
makeTradingSummaryViewModel(const std::shared_ptr<TradingWizardViewModel>& wizard);

} // namespace hvk
