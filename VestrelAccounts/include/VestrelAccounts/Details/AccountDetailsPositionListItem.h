#pragma once
// One position of a custody account on the account details: name and value, symbol, the
// performance as a coloured badge and as an amount, and a one-line stock description. The row
// has no action of its own; the screen wraps it in a link to the position's details.
#include "VestrelAccounts/Custody/Position.h"
#include "ui/View.h"

namespace hvk {

struct AccountDetailsPositionListItem {
    Position position;
    int maxAllowedDigitsToDisplay = 6;
    double padding = 8;

    explicit AccountDetailsPositionListItem(Position position, int maxAllowedDigitsToDisplay = 6,
                                            double padding = 8)
        : position(std::move(position))
        , maxAllowedDigitsToDisplay(maxAllowedDigitsToDisplay)
        , padding(padding) {}

    /// Reads the `AccountDetailsViewModel` of the environment.
    AnyView body(ViewContext& cx) const;

    static constexpr const char* performanceBadgeIdentifier = "account_details_position_performance_badge";
    static constexpr const char* stockDescriptionIdentifier = "account_details_position_stock_description";
};

} // namespace hvk
