/*
 * Lays out the common page of the activation and error screens: picture, title, description and
 * one or two buttons on a full-size background. The caller's fields decide the optional parts,
 * namely the picture's tint, HTML in the description and the second button. The accessibility
 * identifiers of the parts are the same on each page built this way.
 */
#include "VestrelOneApp/Errors/OneAppBaseView.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/HtmlStringView.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

AnyView OneAppBaseView::body() const {
    // Resizable lets the picture follow the frame set below, and fit keeps its proportions: in a
    // 120 by 120 frame, a picture twice as wide as high is drawn 120 by 60.
    auto picture = assetImage(image).resizable().aspectRatio(ContentMode::fit);
    if (imageForegroundColor)
        picture = picture.foregroundColor(*imageForegroundColor);
    // Only true selects HTML: markup in a plain description shows as it is.
    AnyView text = isDescriptionHtml.value_or(false)
                       ? AnyView(HtmlStringView(description, Typography::bodyRegularM(), ColorAssets::typographyText()))
                       : Text(description)
                             .font(Typography::bodyRegularM())
                             .foregroundColor(ColorAssets::typographyText())
                             .frame(FrameSpec{.maxWidth = INFINITY, .alignment = Alignment::leading});
    // The two Spacers share the free height, so picture and texts sit in the middle of the space
    // above the buttons, which stay at the bottom.
    std::vector<AnyView> rows{
        Spacer(),
        picture.frame(FrameSpec{.width = imageHeightAndWeight, .height = imageHeightAndWeight})
            .padding(Edges::bottom, 24)
            .accessibilityIdentifier("one_app_page_image"),
        Text(title)
            .font(Typography::titleStrongL())
            .foregroundColor(ColorAssets::standardMain500())
            .frame(FrameSpec{.maxWidth = INFINITY, .alignment = Alignment::leading})
            .accessibilityIdentifier("one_app_page_title"),
        text.padding(Edges::vertical, 16).accessibilityIdentifier("one_app_page_description"),
        Spacer(),
        AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(), primaryButton.text,
                                             primaryButton.action))
            .accessibilityIdentifier("one_app_page_primary"),
    };
    // Without a second button no row is added, so no gap is left. The stack's own spacing is 0,
    // hence the distance of 10 comes from this row's padding.
    if (secondaryButton)
        rows.push_back(AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                                            secondaryButton->text, secondaryButton->action))
                           .padding(Edges::top, 10)
                           .accessibilityIdentifier("one_app_page_secondary"));
    // The padding is applied outside the expanding frame, so it reduces the room for the rows: of
    // a width of 390, 358 remain.
    return addBackgroundColor(VStack({.alignment = HAlign::center, .spacing = 0}, std::move(rows))
                                  .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY})
                                  .padding(Edges::horizontal, 16)
                                  .padding(Edges::vertical, 34));
}

} // namespace hvk
