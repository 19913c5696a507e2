/*
 * Lays out the signing details as a list with a label and a value in each row and dividers between
 * the rows. body() iterates over indices rather than over the pairs, so that each row knows its
 * position.
 */
#include "VestrelOneApp/Signing/SigningInfoRowsView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "ui/Views.h"

#include <cmath>
#include <numeric>

namespace hvk {

AnyView SigningInfoRowsView::body() const {
    // The index also serves as the row's identity, so two rows with the same label and value
    // remain distinct.
    std::vector<std::size_t> indices(signingInfo.size());
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    // The row builder keeps its own copy and so does not refer back to this view.
    const auto rows = signingInfo;
    // The check for empty avoids 0 - 1, which would wrap to the largest size_t. With three rows
    // last is 2, so rows 0 and 1 get a divider and row 2 does not.
    const std::size_t last = rows.empty() ? 0 : rows.size() - 1;
    auto list = VStack(
        {.alignment = HAlign::center},
        {ForEach(
            indices, [](std::size_t index) { return index; },
            [rows, last](std::size_t index) {
                // References into the closure's copy, valid while the row is being built.
                const auto& [label, value] = rows[index];
                return VStack({.alignment = HAlign::center, .spacing = 0},
                              {
                                  HStack({.alignment = VAlign::center},
                                         {
                                             Text(label)
                                                 .font(Typography::bodyRegularM())
                                                 .foregroundColor(ColorAssets::typographyTextSecondary())
                                                 .frame(FrameSpec{.width = labelWidth,
                                                                  .alignment = Alignment::leading})
                                                 .accessibilityIdentifier("signing_info_label"),
                                             Text(value)
                                                 .font(Typography::bodyRegularM())
                                                 .foregroundColor(ColorAssets::typographyText())
                                                 .padding(Edges::leading)
                                                 .accessibilityIdentifier("signing_info_value"),
                                             Spacer(),
                                         })
                                      .padding(Edges::vertical, 12),
                                  If(index != last, Divider()),
                              })
                    .padding(Edges::leading)
                    // As wide as the list, as its row with a spacer is.
                    .frame(FrameSpec{.maxWidth = INFINITY, .alignment = Alignment::leading});
            })});
    return themedListStyle(list).accessibilityIdentifier("signing_info_rows");
}

} // namespace hvk
