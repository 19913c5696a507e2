#pragma once
// `TotalBalanceItem`: the row that closes a group of rows of the financial overview with their
// total: a caption where an account row's text starts, and the total at the trailing edge.
// The caller computes the total and chooses the caption.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "ui/View.h"

#include <string>

namespace hvk {

struct TotalBalanceItem {
    /// The row's height; grows with the user's text size.
    ScaledMetric cellHeight{35};
    Amount total;
    std::string label;

    bool operator==(const TotalBalanceItem& other) const {
        return cellHeight.baseValue == other.cellHeight.baseValue && total == other.total &&
               label == other.label;
    }
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
