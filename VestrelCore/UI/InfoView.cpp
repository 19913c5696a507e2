/*
 * Builds the screen from the inside out: the icon and text form a row, the row becomes the only
 * content of a one-section list, and the list gets its colours, toolbar and navigation title.
 * Whether a title string is present picks between two row layouts that share the same icon and
 * text views.
 */
#include "VestrelCore/UI/InfoView.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

AnyView InfoView::body() const {
    auto icon = assetImage(Asset::Icons::Indicators::Information::outlined20)
                    .foregroundColor(ColorAssets::graphicsIconNeutral())
                    .accessibilityIdentifier("info_view_icon");
    // Absent text is shown as an empty string, so the text view exists in both layouts.
    auto text = AnyView(HtmlAttributedText(attributedText.value_or(""), false, nullptr))
                    .font(Typography::bodyRegularS())
                    .foregroundColor(ColorAssets::typographyText())
                    .accessibilityIdentifier("info_view_text");
    AnyView row;
    if (textTitle) {
        std::vector<AnyView> texts;
        // With an empty title the column holds the text alone, and its spacing of 8 has nothing to
        // separate.
        if (!textTitle->empty())
            texts.push_back(Text(*textTitle)
                                .font(Typography::bodyStrongS())
                                .foregroundColor(ColorAssets::typographyText())
                                .accessibilityIdentifier("info_view_title"));
        texts.push_back(text);
        row = HStack({.alignment = VAlign::top},
                     {icon, VStack({.alignment = HAlign::leading, .spacing = 8}, std::move(texts))});
    } else {
        row = HStack({.alignment = VAlign::top}, {icon, text});
    }
    auto list = List({Section({VStack({.alignment = HAlign::leading}, {row.padding(Edges::vertical)})})
                           .listRowBackground(ColorAssets::backgroundSurface())})
                    .background(ColorAssets::backgroundDefault(), Edges::all);
    // The list's own background is hidden so that the default colour placed behind it can show.
    return dynamicToolbar(backport(list).listBackgroundHidden())
        .navigationTitle(title)
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
}

} // namespace hvk
