#pragma once
// What lies over the plot of a chart of a `ChartViewModel`: the band that mutes what lies below
// zero, the area a finger drags across, and the touched point with its date and value.
#include "VestrelCore/UI/ChartViewModel.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class ChartProxy;

namespace chart {

/// How the touched point shows.
struct SelectionStyle {
    /// The value in the box; none: `chart::valueText`.
    std::function<std::string(const Decimal& value, bool isRelative)> valueText;
    /// A filled circle in a white ring on the point; none: no mark.
    std::optional<Color> pointFill;
    /// Prefix of the layers' accessibility identifiers ("_rule", "_point", "_selection",
    /// "_zero_band", "_touch"); empty: none.
    std::string identifier;
};

/// The zero band, the drag area and the touched point, in that order.
AnyView interactionOverlay(const std::shared_ptr<ChartViewModel>& model, const ChartProxy& proxy,
                           const SelectionStyle& style);

} // namespace chart

} // namespace hvk
