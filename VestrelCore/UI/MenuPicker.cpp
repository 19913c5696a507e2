/*
 * Builds the type-independent pieces that `MenuPicker<Option>::body` puts together: `row` is the
 * outer frame in both modes, holding the bare `valueText` when read-only and the result of `menu`
 * otherwise.
 */
#include "VestrelCore/UI/MenuPicker.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "ui/Menu.h"
#include "ui/Views.h"

namespace hvk::menu_picker {

AnyView valueText(const std::optional<std::string>& selectedValue) {
    // Without a value the trailing side stays blank; in the menu form that also leaves the menu's
    // label empty.
    if (!selectedValue)
        return EmptyView();
    return Text(*selectedValue)
        .fixedSize(false, true)
        .multilineTextAlignment(TextAlignment::trailing)
        .foregroundColor(ColorAssets::typographyTextSecondary());
}

AnyView row(const std::string& titleLabel, AnyView trailing) {
    return accessibilityCombined(HStack({.alignment = VAlign::center}, {
                                                                           Text(titleLabel),
                                                                           Spacer(),
                                                                           std::move(trailing),
                                                                       }));
}

AnyView menu(const std::optional<std::string>& selectedValue, AnyView picker) {
    return Menu(valueText(selectedValue), {std::move(picker)});
}

} // namespace hvk::menu_picker
