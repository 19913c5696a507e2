#pragma once
// `MenuPicker`: a form row with a title and the caller's text of the current value; tapping the
// value opens a menu holding the platform picker of every option (the standing order's
// frequency). Read-only below a view that sets `ReadOnlyKey`: the value as plain text.
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/CustomPicker.h"
#include "VestrelCore/UI/Pickable.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace hvk {

namespace menu_picker {
/// The current value as the row shows it: wraps onto more lines, trailing, secondary colour.
AnyView valueText(const std::optional<std::string>& selectedValue);
/// Title, spacer and `trailing`, read as one element.
AnyView row(const std::string& titleLabel, AnyView trailing);
/// The menu whose label is the value text and whose content is `picker`.
AnyView menu(const std::optional<std::string>& selectedValue, AnyView picker);
} // namespace menu_picker

template <Pickable Option> struct MenuPicker {
    Binding<Option> selection;
    std::string titleLabel;
    /// The display text of the current value, derived by the caller; never updated here.
    std::optional<std::string> selectedValue;
    std::optional<std::type_identity<Option>> options;

    MenuPicker(std::string titleLabel, std::optional<std::string> selectedValue, Binding<Option> selection,
               std::optional<std::type_identity<Option>> options)
        : selection(std::move(selection))
        , titleLabel(std::move(titleLabel))
        , selectedValue(std::move(selectedValue))
        , options(options) {}

    AnyView body(ViewContext& cx) const {
        const bool isReadOnly = cx.environment(ReadOnlyKey{});
        if (isReadOnly)
            return menu_picker::row(titleLabel, menu_picker::valueText(selectedValue));
        return menu_picker::row(titleLabel,
                                menu_picker::menu(selectedValue, AnyView(CustomPicker<Option>{selection, options})));
    }
};

} // namespace hvk
