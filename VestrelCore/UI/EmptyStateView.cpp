/*
 * Builds two fallback views by collecting the parts that are present into a vector and stacking
 * them, so an absent image or text adds no child. `EmptyStateView` is a padded block with an
 * optional border; `FeatureNotAvailableView` fills the space it is given and goes through
 * `dynamicToolbar`, so its bar item depends on the environment. Both combine their children into
 * one accessibility element.
 */
#include "VestrelCore/UI/EmptyStateView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "ui/Views.h"

namespace hvk {

AnyView EmptyStateView::body() const {
    std::vector<AnyView> block;
    if (image)
        block.push_back(Image::asset(*image).fixedSize());
    if (title)
        block.push_back(Text(*title).font(Typography::bodyStrongM()).multilineTextAlignment(TextAlignment::center));
    block.push_back(textView.multilineTextAlignment(TextAlignment::center));
    // The minimum height applies inside the padding, so the finished block is taller than 200 by
    // the padding above and below.
    AnyView view = VStack({.alignment = HAlign::center, .spacing = 15}, std::move(block))
                       .accessibilityElement(AccessibilityChildBehavior::combine)
                       .frame(FrameSpec{.maxWidth = infinity, .minHeight = 200, .alignment = Alignment::center})
                       .padding();
    if (hasOverlay)
        // Around the padding, not around the text.
        view = view.overlay(RoundedRectangle(8, RoundedCornerStyle::continuous)
                                .stroke(ColorAssets::componentsDividerLine(), 1),
                            Alignment::center);
    return view.accessibilityIdentifier("empty_state");
}

AnyView FeatureNotAvailableView::body() const {
    std::vector<AnyView> texts;
    if (title)
        texts.push_back(Text(*title)
                            .font(Typography::titleStrongL())
                            .foregroundColor(ColorAssets::typographyTitle())
                            .padding(Edges::vertical, 16));
    // The bottom gap belongs to `text`, so it stays even when no `info` follows.
    if (text)
        texts.push_back(Text(*text).font(Typography::bodyMediumM()).padding(Edges::bottom, padding));
    if (info)
        texts.push_back(Text(*info).font(Typography::bodyMediumM()));
    // Shares the spare height with the spacer above the text block, which keeps the texts from
    // sinking to the bottom edge.
    texts.push_back(Spacer());

    std::vector<AnyView> screen;
    // Hidden from accessibility, the image adds nothing to the combined element, which then reads
    // only the texts.
    if (image)
        screen.push_back(Image::asset(*image).padding(Edges::bottom, padding).accessibilityHidden());
    screen.push_back(Spacer());
    // The texts are read first, before anything else the screen holds.
    screen.push_back(VStack({.alignment = HAlign::leading}, std::move(texts))
                         .padding(Edges::leading | Edges::trailing | Edges::top, padding)
                         .accessibilitySortPriority(1));
    // The spacers take the height left, so the screen fills the space it is given.
    return dynamicToolbar(VStack({.alignment = HAlign::center}, std::move(screen))
                              .accessibilityElement(AccessibilityChildBehavior::combine)
                              .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity}))
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .accessibilityIdentifier("feature_not_available");
}

} // namespace hvk
