#pragma once
// `WheelPicker`: a form row with a title and the caller's text of the current choice; tapping
// the choice opens an inline wheel of every option below the row, tapping it again closes it
// (the standing-order screens). Read-only below a view that sets `ReadOnlyKey`: the wheel does
// not open (nor close).
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/CustomPicker.h"
#include "VestrelCore/UI/Pickable.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace hvk {

namespace wheel_picker {
/// Title and, when given, the choice text that toggles the wheel; read as one element.
AnyView headerRow(const std::string& titleLabel, const std::optional<std::string>& selectedValue,
                  std::function<void()> onChoiceTap);
/// The header row and, while visible, the wheel.
AnyView layout(AnyView header, std::optional<AnyView> wheel);
} // namespace wheel_picker

template <Pickable Option> struct WheelPicker {
    Binding<Option> selection;
    std::string titleLabel;
    /// The text of the current choice, supplied by the caller.
    std::optional<std::string> selectedValue;
    std::optional<std::type_identity<Option>> options;

    WheelPicker(std::string titleLabel, std::optional<std::string> selectedValue, Binding<Option> selection,
                std::optional<std::type_identity<Option>> options)
        : selection(std::move(selection))
        , titleLabel(std::move(titleLabel))
        , selectedValue(std::move(selectedValue))
        , options(options) {}

    AnyView body(ViewContext& cx) const {
        const bool isReadOnly = cx.environment(ReadOnlyKey{});
        auto& isPickerVisible = cx.state<bool>(false);
        auto header = wheel_picker::headerRow(titleLabel, selectedValue, [isReadOnly, isPickerVisible] {
            if (!isReadOnly)
                isPickerVisible.set(!*isPickerVisible);
        });
        std::optional<AnyView> wheel;
        if (*isPickerVisible)
            wheel = AnyView(CustomPicker<Option>{selection, options}).pickerStyle(PickerStyle::wheel);
        return wheel_picker::layout(std::move(header), std::move(wheel));
    }
};

} // namespace hvk
