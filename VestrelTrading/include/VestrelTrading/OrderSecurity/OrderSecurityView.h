#pragma once
// `OrderSecurityView`: the entry of the ISIN of a security to add, with a warning around the field
// while the text is no ISIN and the order button. `OrderSecuritySummaryView`: the confirmation
// that the request was sent; its OK button closes the flow.
#include "VestrelTrading/OrderSecurity/OrderSecurityViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct OrderSecurityView {
    /// Called when the screen first needs its model.
    StateObjectFactory<OrderSecurityViewModel> makeViewModel;

    static constexpr std::string_view identifier = "order_security";

    bool operator==(const OrderSecurityView&) const { return true; }
    AnyView body(ViewContext& cx) const;
};

struct OrderSecuritySummaryView {
    static constexpr std::string_view identifier = "order_security_summary";

    bool operator==(const OrderSecuritySummaryView&) const { return true; }
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
