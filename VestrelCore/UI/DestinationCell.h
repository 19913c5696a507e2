#pragma once
// `DestinationCell`: a navigation row that pushes `destination`: the label, an optional second
// label beside it and an optional leading icon. The pushed screen reads the drill-down context
// `details`. Given an `isActive` binding, the push follows it (true pushes, popping writes false).
#include "ui/Binding.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct DestinationCell {
    std::optional<AnyView> icon;
    Color iconColor;
    std::string label;
    std::optional<std::string> subLabel;
    AnyView destination;
    Binding<bool> isActive;
    bool useIsActiveOption;
    Font font;

    DestinationCell(std::optional<AnyView> icon, Color iconColor, std::string label,
                    std::optional<std::string> subLabel, AnyView destination,
                    std::optional<Binding<bool>> isActive, Font font);

    AnyView body() const;
};

} // namespace hvk
