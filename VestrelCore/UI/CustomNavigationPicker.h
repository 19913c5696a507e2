#pragma once
// `CustomNavigationPicker`: a form row with a title and the caller's text of the current
// choice; tapping it pushes the list of all options (`OptionSelectionView`), where the current
// one carries a checkmark and a tap chooses another. The choice lives in the caller's binding;
// the row's text changes only when the caller passes a new `selectedValue`. Read-only below a
// view that sets `ReadOnlyKey`: the texts alone, no navigation.
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/Pickable.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace hvk {

namespace option_pickers {
/// The row's texts: title, spacer and, when given, the value.
AnyView navigationRow(const std::string& titleLabel, const std::optional<std::string>& selectedValue,
                      bool isReadOnly);
/// The row, or the link around it that pushes `destination`.
AnyView navigationPicker(const std::string& titleLabel, const std::optional<std::string>& selectedValue,
                         bool isReadOnly, std::function<AnyView()> destination);
struct OptionRow {
    std::string identity;
    std::string title;
    bool isSelected = false;
    std::function<void()> choose;
};
/// The pushed list of options.
AnyView optionList(const std::vector<OptionRow>& rows, const std::optional<std::string>& titleLabel);
} // namespace option_pickers

template <Pickable Option> struct CustomNavigationPicker {
    std::string titleLabel;
    std::optional<std::string> selectedValue;
    Binding<Option> selection;
    std::optional<std::type_identity<Option>> options;

    struct OptionSelectionView {
        Binding<Option> selection;
        std::vector<Option> allOptions;
        std::optional<std::string> titleLabel;

        AnyView body() const {
            const auto current = selection.get();
            std::vector<option_pickers::OptionRow> rows;
            for (const auto& option : allOptions)
                rows.push_back({pickableIdentity(option), std::string(localizedTitle(option)), option == current,
                                [selection = selection, option] { selection.set(option); }});
            return option_pickers::optionList(rows, titleLabel);
        }
    };

    AnyView body(ViewContext& cx) const {
        const bool isReadOnly = cx.environment(ReadOnlyKey{});
        return option_pickers::navigationPicker(
            titleLabel, selectedValue, isReadOnly,
            [selection = selection, options = options, titleLabel = titleLabel] {
                return AnyView(OptionSelectionView{selection, hvk::allOptions(options), titleLabel});
            });
    }
};

} // namespace hvk
