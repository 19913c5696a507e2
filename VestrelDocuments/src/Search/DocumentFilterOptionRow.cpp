/*
 * Builds one tappable row of a filter list: the phrase with its document count in brackets and,
 * when selected, a checkmark at the far end. The row keeps no selection of its own; isSelected
 * comes from the caller, and a tap hands the option to updateSelectedOption.
 */
#include "VestrelDocuments/Search/DocumentFilterOptionRow.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "ui/Views.h"

#include <string>
#include <vector>

namespace hvk {

std::string documentFilterCountText(std::int64_t docCount) {
    return "(" + std::to_string(docCount) + ")";
}

AnyView DocumentsFilterItem::body() const {
    // The text changes colour when both flags are set, whereas the checkmark depends on isSelected
    // alone.
    const auto& textColor = isSelected && changeForegroundColorOnSelect ? ColorAssets::standardAccent500()
                                                                        : ColorAssets::typographyText();
    // A long phrase wraps onto further lines instead of being cut.
    auto texts =
        HStack(
            {.alignment = VAlign::center},
            {
                Text(documentFilter.phrase),
                Text(documentFilterCountText(documentFilter.docCount))
                    .accessibilityLabel(L10n::documents_filter_document_count_voice(documentFilter.docCount)),
            })
            .foregroundColor(textColor)
            .fixedSize(false, true)
            .padding(Edges::vertical, 10);
    std::vector<AnyView> label{texts, Spacer()};
    if (isSelected)
        label.push_back(Image::system("checkmark").foregroundColor(onSelectdColor));
    // The action holds copies of the callback and the option, so it doesn't need this item to
    // exist still when the tap comes.
    auto row = Button(
        [update = updateSelectedOption, option = documentFilter] {
            // Calling an empty std::function would throw.
            if (update)
                update(option);
        },
        HStack({.alignment = VAlign::center}, std::move(label)));
    return isSelected ? accessibilitySelected(row) : row;
}

} // namespace hvk
