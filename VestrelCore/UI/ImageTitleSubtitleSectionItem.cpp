/*
 * Lays out a row from whichever parts are present: the image first, then a column holding the
 * title above the subtitle. Both spacings are worked out from the text size in the environment
 * each time the body is built, so the gaps keep their proportion to the text.
 */
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "ui/DynamicType.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

// Scales by the ratio of the body style's point size at the given size to that at the default
// size. If body text were 17 points by default and 34 at a larger setting, 12 would become 24.
double ScaledMetric::value(DynamicTypeSize size) const {
    return baseValue * preferredPointSize(TextStyle::body, size) /
           preferredPointSize(TextStyle::body, DynamicTypeSize::large);
}

ImageTitleSubtitleSectionItem::ImageTitleSubtitleSectionItem(std::optional<AnyView> image,
                                                             std::optional<Color> imageColor,
                                                             std::optional<std::string> title,
                                                             std::optional<std::string> subtitle, Font titleFont,
                                                             Font subtitleFont,
                                                             std::optional<Color> titleForegroundColor)
    : image(std::move(image))
    , imageColor(std::move(imageColor))
    , title(std::move(title))
    , subtitle(std::move(subtitle))
    , titleFont(std::move(titleFont))
    , subtitleFont(std::move(subtitleFont))
    , titleForegroundColor(std::move(titleForegroundColor)) {}

AnyView ImageTitleSubtitleSectionItem::body(ViewContext& cx) const {
    const auto textSize = cx.environment<DynamicTypeSizeKey>();
    // Used twice: between the two texts, and as padding above and below the whole row.
    const double vertical = verticalStackSpacing.value(textSize);
    std::vector<AnyView> texts;
    // Presence decides, not content: an empty string still adds a text to the column.
    if (title)
        texts.push_back(Text(*title)
                            .font(titleFont)
                            .foregroundColor(titleForegroundColor.value_or(ColorAssets::typographyText()))
                            .accessibilityLabel(*title));
    if (subtitle)
        texts.push_back(Text(*subtitle)
                            .font(subtitleFont)
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .accessibilityLabel(*subtitle));
    std::vector<AnyView> parts;
    if (image)
        parts.push_back(image->environment<ForegroundColorKey>(imageColor));
    // Added even when it holds no texts, so the row always has this column.
    parts.push_back(VStack({.alignment = HAlign::leading, .spacing = vertical}, std::move(texts)));
    return HStack({.alignment = VAlign::center, .spacing = horizontalStackSpacing.value(textSize)}, std::move(parts))
        .padding(Edges::vertical, vertical);
}

} // namespace hvk
