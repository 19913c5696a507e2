/*
 * Lays out one row: a leading view from `errorCellLeading`, then a column with the texts and, when
 * `action` is set, the retry button. The texts form one accessibility element and the button stays
 * outside it, so it can still be reached as a control of its own. The column sets the secondary
 * text colour, which the button overrides with its accent colour.
 */
#include "VestrelCore/UI/ErrorCell.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ConditionalViewExtensions.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

namespace {
AnyView errorCellLeading(const ErrorCell& cell) {
    // `imageView` wins over `image`; with neither, the row gets an empty leading view.
    if (cell.imageView)
        return *cell.imageView;
    if (!cell.image)
        return {};
    // Padding comes before the background, so the circle also encloses the 10 points around the
    // image. The clear fill only stands in where the condition is false.
    return if_(cell.image->accessibilityHidden().padding(10), cell.imageBackground.has_value(),
               [fill = cell.imageBackground.value_or(Color::clear)](const AnyView& padded) {
                   return padded.background(Circle().fill(fill));
               });
}
} // namespace

AnyView ErrorCell::body() const {
    std::vector<AnyView> texts{Text(title).font(Typography::bodyStrongS()).accessibilityIdentifier("error_cell_title")};
    // Fixed in height only: the text wraps at the offered width and takes as many lines as it
    // needs.
    if (description)
        texts.push_back(Text(*description)
                            .font(Typography::bodyRegularS())
                            .fixedSize(false, true)
                            .accessibilityIdentifier("error_cell_description"));
    std::vector<AnyView> trailing{
        accessibilityCombined(VStack({.alignment = HAlign::leading, .spacing = 5}, std::move(texts)))};
    if (action)
        trailing.push_back(Button(action,
                                  HStack({.alignment = VAlign::center},
                                         {Image::system("arrow.triangle.2.circlepath"),
                                          Text(L10n::general_data_cant_be_loaded_screen_button_text())
                                              .font(Typography::bodyRegularS())}))
                               .buttonStyle(PlainButtonStyle::shared())
                               .foregroundColor(ColorAssets::standardAccent500())
                               .accessibilityIdentifier("error_cell_retry"));
    return VStack({.alignment = HAlign::center},
                  {HStack({.alignment = VAlign::center, .spacing = 10},
                          {errorCellLeading(*this),
                           VStack({.alignment = HAlign::leading, .spacing = 10}, std::move(trailing))
                               .foregroundColor(ColorAssets::typographyTextSecondary())})});
}

} // namespace hvk
