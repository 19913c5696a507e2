#include "VestrelOneApp/Errors/OneAppBaseView.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

AnyView OneAppBaseView::body() const {
    auto picture = assetImage(image).resizable().aspectRatio(ContentMode::fit);
    if (imageForegroundColor)
        picture = picture.foregroundColor(*imageForegroundColor);
    AnyView text = isDescriptionHtml.value_or(false)
                       ? AnyView(HtmlAttributedText(description))
                       : Text(description)
                             .font(Typography::bodyRegularM())
                             .foregroundColor(ColorAssets::typographyText())
                             .multilineTextAlignment(TextAlignment::center);
    std::vector<AnyView> rows{
        Spacer(),
        picture.frame(FrameSpec{.width = imageHeightAndWeight, .height = imageHeightAndWeight})
            .padding(Edges::bottom, 24)
            .accessibilityIdentifier("one_app_page_image"),
        Text(title)
            .font(Typography::titleStrongXL())
            .foregroundColor(ColorAssets::typographyTitle())
            .multilineTextAlignment(TextAlignment::center)
            .padding(Edges::bottom, 16)
            .accessibilityIdentifier("one_app_page_title"),
        text.accessibilityIdentifier("one_app_page_description"),
        Spacer(),
        AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(), primaryButton.text,
                                     primaryButton.action))
            .accessibilityIdentifier("one_app_page_primary"),
    };
    if (secondaryButton)
        rows.push_back(AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                                    secondaryButton->text, secondaryButton->action))
                           .padding(Edges::top, 8)
                           .accessibilityIdentifier("one_app_page_secondary"));
    return addBackgroundColor(VStack({.alignment = HAlign::center, .spacing = 0}, std::move(rows))
                                  .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY})
                                  .padding(Edges::horizontal, 16)
                                  .padding(Edges::bottom, 48));
}

} // namespace hvk
