/*
 * Supplies the building blocks of a single-choice list: a tappable row with an optional icon and a
 * checkmark, the themed list around the rows, and an action that closes the screen. The caller
 * decides which row is selected and what choosing does.
 */
#include "VestrelSecureMail/Input/SelectionView.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "ui/Views.h"

namespace hvk::detail {

AnyView selectionViewRow(const std::string& title, const std::optional<std::string>& icon, bool isSelected,
                         std::function<void()> choose) {
    auto titleText = Text(title);
    // The selected title gets no colour of its own and takes the one its surroundings give it.
    if (!isSelected)
        titleText = titleText.foregroundColor(ColorAssets::typographyText());
    auto label = HStack({.alignment = VAlign::center},
                        {
                            icon ? assetImage(*icon).resizable().frame(26, 26) : AnyView(),
                            titleText,
                            Spacer(),
                            isSelected ? Image::system("checkmark")
                                             .foregroundColor(Color::accentColor)
                                             .accessibilityAddTraits(AccessibilityTraits::isSelected)
                                       : AnyView(),
                        })
                     .padding(Edges::vertical, 8);
    // The current choice is disabled, so tapping it does not run choose again.
    return Button(std::move(choose), std::move(label))
        .disabled(isSelected)
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("securemail_selection_row");
}

AnyView selectionViewList(std::vector<std::pair<std::string, AnyView>> rows, const std::string& title) {
    return themedListStyle(List({detail::forEach(std::move(rows))}))
        .navigationTitle(title)
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
}

// Reads the dismiss action now and stores it in the closure, which keeps no reference to the
// context and can run after the body has returned.
std::function<void()> selectionViewDismiss(ViewContext& cx) {
    return [dismiss = cx.environment(DismissKey{})] { dismiss(); };
}

} // namespace hvk::detail
