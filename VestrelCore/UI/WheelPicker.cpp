/*
 * Builds the views of the picker that do not depend on its option type; the template holds the
 * open state, passes the toggle into the header row and hands the finished row and optional wheel
 * to the layout.
 */
#include "VestrelCore/UI/WheelPicker.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "ui/Views.h"

#include <vector>

namespace hvk::wheel_picker {

// The tap gesture is attached even when read-only; the caller's closure must ignore the tap then.
AnyView headerRow(const std::string& titleLabel, const std::optional<std::string>& selectedValue,
                  std::function<void()> onChoiceTap) {
    std::vector<AnyView> row{Text(titleLabel), Spacer()};
    // Without a choice text there is nothing to tap: the wheel cannot be opened.
    if (selectedValue)
        row.push_back(Text(*selectedValue)
                          .fixedSize(false, true)
                          .multilineTextAlignment(TextAlignment::trailing)
                          .foregroundColor(ColorAssets::typographyTextSecondary())
                          .onTapGesture(std::move(onChoiceTap)));
    return accessibilityCombined(HStack({.alignment = VAlign::center}, std::move(row)));
}

// The stack gets two children in both states; a closed picker passes an empty optional as the
// second.
AnyView layout(AnyView header, std::optional<AnyView> wheel) {
    return VStack({.alignment = HAlign::center}, {std::move(header), AnyView(std::move(wheel))});
}

} // namespace hvk::wheel_picker
