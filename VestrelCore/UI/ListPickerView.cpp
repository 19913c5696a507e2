/*
 * Draws a titled section of option buttons around one integer binding: body reads the index, marks
 * the row that matches it, and a tap writes the tapped row's index back through the same binding.
 * The check mark therefore moves when the body is built again with the new value.
 */
#include "VestrelCore/UI/ListPickerView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Views.h"

#include <cstddef>
#include <utility>

namespace hvk {

ListPickerView::ListPickerView(Binding<int> selection, std::string title, std::vector<std::string> options)
    : selection(std::move(selection))
    , title(std::move(title))
    , options(std::move(options)) {}

// Changes a copy; the picker it is called on keeps its own background, so the returned one must be
// used.
ListPickerView ListPickerView::listRowBackground(const Color& color) const {
    auto picker = *this;
    picker.rowBackground = color;
    return picker;
}

AnyView ListPickerView::body() const {
    const int selected = selection.get();
    std::vector<std::pair<std::string, AnyView>> rows;
    // The index is the row's identity: equal texts are still two rows.
    for (std::size_t i = 0; i < options.size(); ++i) {
        const int index = static_cast<int>(i);
        // With three options, 1 marks the second row, while -1 or 3 equals no index and leaves
        // them all unmarked.
        const bool isSelected = index == selected;
        std::vector<AnyView> label{
            Text(options[i]).foregroundColor(isSelected ? ColorAssets::standardAccent500()
                                                        : ColorAssets::typographyText()),
            Spacer(),
        };
        if (isSelected)
            label.push_back(Image::system("checkmark").foregroundColor(ColorAssets::standardAccent500()));
        auto row = Button([selection = selection, index] { selection.set(index); },
                          HStack({.alignment = VAlign::center}, std::move(label))
                              .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::center}));
        if (rowBackground)
            row = row.listRowBackground(*rowBackground);
        rows.emplace_back(std::to_string(index), std::move(row));
    }
    return Section(title, {detail::forEach(std::move(rows))});
}

} // namespace hvk
