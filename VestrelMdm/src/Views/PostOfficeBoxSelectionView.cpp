/*
 * Draws the list from which one post-office-box label, or none, is picked. The body gives every
 * entry of allOptions a row key of its own and builds a button row for it, with a checkmark where
 * the entry equals the current selection. A tap passes the selection through toggled() and writes
 * the result back through the same binding, so the choice counts at once, without a separate
 * confirmation.
 */
#include "VestrelMdm/Views/PostOfficeBoxSelectionView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "ui/Views.h"

#include <map>
#include <utility>

namespace hvk {

// Compares the labels themselves, not the row keys: with B chosen, tapping B gives std::nullopt
// and tapping A gives A.
std::optional<PostOfficeBoxLabels>
PostOfficeBoxSelectionView::toggled(const std::optional<PostOfficeBoxLabels>& current,
                                    const PostOfficeBoxLabels& option) {
    if (current && *current == option)
        return std::nullopt;
    return option;
}

namespace {

AnyView postOfficeBoxRow(const Binding<std::optional<PostOfficeBoxLabels>>& selection,
                         const PostOfficeBoxLabels& option, const Binding<int>& taps) {
    const auto current = selection.get();
    const bool isSelected = current && *current == option;
    const auto& accent = ColorAssets::standardAccent500();
    std::vector<AnyView> label{Text(option.value.value_or(""))
                                   .foregroundColor(isSelected ? accent : ColorAssets::typographyText())
                                   .fixedSize(false, true),
                               Spacer()};
    if (isSelected)
        label.push_back(Image::system("checkmark")
                            .foregroundColor(accent)
                            .accessibilityAddTraits(AccessibilityTraits::isSelected));
    // The choice lives in the form's model; counting the tap redraws this screen with it.
    return Button(
               [selection, option, taps] {
                   // Reads the binding again at the tap, because `current` above dates from the
                   // last drawing. The selection is set before the counter, so the redraw finds
                   // the new choice.
                   selection.set(PostOfficeBoxSelectionView::toggled(selection.get(), option));
                   taps.set(taps.get() + 1);
               },
               HStack({.alignment = VAlign::center}, std::move(label)))
        .listRowBackground(ColorAssets::backgroundSurface());
}

} // namespace

AnyView PostOfficeBoxSelectionView::body(ViewContext& cx) const {
    const auto taps = cx.state<int>(0).binding();
    // Rows go by the label's key; a key sent twice (or none) still gives rows of their own.
    std::vector<std::pair<std::string, PostOfficeBoxLabels>> shown;
    std::map<std::string, int> seen;
    for (const auto& option : allOptions) {
        const auto key = option.key ? std::to_string(*option.key) : std::string("none");
        // The count before the increment picks the suffix: three entries with key 7 become "7",
        // "7#1" and "7#2", two without a key "none" and "none#1".
        const int repeat = seen[key]++;
        shown.emplace_back(repeat == 0 ? key : key + "#" + std::to_string(repeat), option);
    }
    std::vector<AnyView> rows{ForEach(
        shown, [](const auto& row) { return row.first; },
        [selection = selection, taps](const auto& row) {
            return postOfficeBoxRow(selection, row.second, taps)
                .accessibilityIdentifier("mdm_post_office_box_row_" + row.first);
        })};
    auto screen = AnyView(List(std::move(rows)))
                      .navigationTitle(titleLabel.value_or(""))
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    return themedListStyle(screen).accessibilityIdentifier("mdm_post_office_box_selection");
}

} // namespace hvk
