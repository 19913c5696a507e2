/*
 * Composes a row from an optional icon and one or two texts, then wraps it in a navigation link.
 * The constructor records whether the caller supplied a binding, and the body uses that record to
 * choose between a link driven by the binding and one that manages its own activation.
 */
#include "VestrelCore/UI/DestinationCell.h"

#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

// Inside the initialisers isActive means the parameter, not the member. The constant false binding
// merely fills the member when none was given; useIsActiveOption keeps that case apart from a real
// binding that is currently false.
DestinationCell::DestinationCell(std::optional<AnyView> icon, Color iconColor, std::string label,
                                 std::optional<std::string> subLabel, AnyView destination,
                                 std::optional<Binding<bool>> isActive, Font font)
    : icon(std::move(icon))
    , iconColor(std::move(iconColor))
    , label(std::move(label))
    , subLabel(std::move(subLabel))
    , destination(std::move(destination))
    , isActive(isActive ? *isActive : Binding<bool>::constant(false))
    , useIsActiveOption(isActive.has_value())
    , font(std::move(font)) {}

AnyView DestinationCell::body() const {
    std::vector<AnyView> texts{Text(label).font(font).foregroundColor(ColorAssets::typographyText())};
    if (subLabel)
        texts.push_back(Text(*subLabel).font(font).foregroundColor(ColorAssets::typographyTextSecondary()));
    std::vector<AnyView> parts;
    if (icon)
        parts.push_back(icon->foregroundColor(iconColor));
    parts.push_back(HStack({.alignment = VAlign::center, .spacing = 4}, std::move(texts)));
    // The platform's label layout: icon, then title.
    auto rowLabel = HStack({.alignment = VAlign::center}, std::move(parts));
    auto pushed = [target = destination] { return drillDownContext(target, DrillDownContext::details); };
    if (useIsActiveOption)
        return NavigationLink(isActive, pushed, rowLabel);
    return NavigationLink(rowLabel, pushed);
}

} // namespace hvk
