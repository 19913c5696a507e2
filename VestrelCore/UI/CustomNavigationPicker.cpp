/*
 * Holds the parts of the navigation picker that do not depend on the option type, so the template
 * passes in plain strings and callbacks. navigationRow() builds the texts, navigationPicker()
 * makes them a link unless read-only, and optionList() draws the pushed options and calls a row's
 * choose when it is tapped.
 */
#include "VestrelCore/UI/CustomNavigationPicker.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "ui/Views.h"

namespace hvk::option_pickers {

AnyView navigationRow(const std::string& titleLabel, const std::optional<std::string>& selectedValue,
                      bool isReadOnly) {
    std::vector<AnyView> parts{
        // A long title wraps onto further lines instead of being cut.
        Text(titleLabel).fixedSize(false, true),
        Spacer(),
    };
    // A missing value leaves the title and spacer alone. The secondary colour is kept for the
    // editable row; read-only text stays in the inherited colour.
    if (selectedValue) {
        auto value = Text(*selectedValue).fixedSize(false, true).multilineTextAlignment(TextAlignment::trailing);
        parts.push_back(isReadOnly ? value : value.foregroundColor(ColorAssets::typographyTextSecondary()));
    }
    return accessibilityCombined(HStack({.alignment = VAlign::center}, std::move(parts)));
}

AnyView navigationPicker(const std::string& titleLabel, const std::optional<std::string>& selectedValue,
                         bool isReadOnly, std::function<AnyView()> destination) {
    auto row = navigationRow(titleLabel, selectedValue, isReadOnly);
    // The destination is dropped unused here, so a read-only row cannot open the list.
    if (isReadOnly)
        return row;
    return NavigationLink(row, std::move(destination));
}

// Rows are told apart by identity, which therefore has to be unique within the list. Selection is
// a snapshot in each row: a moved checkmark needs new rows from the caller.
AnyView optionList(const std::vector<OptionRow>& rows, const std::optional<std::string>& titleLabel) {
    auto list = List({ForEach(
        rows, [](const OptionRow& row) { return row.identity; },
        [](const OptionRow& row) {
            const auto& colour = row.isSelected ? ColorAssets::standardAccent500() : ColorAssets::typographyText();
            std::vector<AnyView> label{Text(row.title).foregroundColor(colour).fixedSize(false, true), Spacer()};
            if (row.isSelected)
                label.push_back(
                    accessibilitySelected(Image::system("checkmark").foregroundColor(ColorAssets::standardAccent500())));
            // The list stays: the checkmark moves, and the user goes back with the bar's control.
            return Button(row.choose, HStack({.alignment = VAlign::center}, std::move(label)))
                .listRowBackground(ColorAssets::backgroundSurface());
        })});
    // The list's own background is hidden first, since it would otherwise cover the colour set
    // behind it. A missing title becomes an empty navigation title.
    return backport(themedListStyle(list))
        .listBackgroundHidden()
        .background(ColorAssets::backgroundDefault(), Edges::all)
        .navigationTitle(titleLabel.value_or(std::string()));
}

} // namespace hvk::option_pickers
