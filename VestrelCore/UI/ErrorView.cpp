/*
 * Builds the error layout in two steps: `initWithText` turns plain strings into an `ErrorView`
 * value, and `body` arranges that value on the screen. Absent parts need no special layout,
 * because a missing body or button becomes an empty view in its place. Fonts, colours and
 * distances are set in `body`, so they are the same however the value was made.
 */
#include "VestrelCore/UI/ErrorView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/FeedbackButton.h"
#include "ui/Views.h"

namespace hvk {

namespace {

/// The illustration in its full-width frame. The frame is a box of its own around the image, so
/// an `original` image keeps its own size instead of being stretched to the frame's width.
AnyView errorIllustration(const ErrorView::ErrorImage& image) {
    AnyView picture;
    // The variant has two alternatives, so whatever is not `original` must be `fitToWidth`. With a
    // third one, `std::get` below would throw `std::bad_variant_access`.
    if (auto* original = std::get_if<ErrorView::ErrorImage::original>(&image.value))
        picture = Image::asset(original->name).fixedSize();
    else
        picture = Image::asset(std::get<ErrorView::ErrorImage::fitToWidth>(image.value).name)
                      .resizable()
                      .aspectRatio(ContentMode::fit);
    return VStack({.alignment = HAlign::center, .spacing = 0}, {std::move(picture)})
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::center});
}

} // namespace

ErrorView ErrorView::initWithText(ErrorImage image, std::optional<std::string> title,
                                  std::optional<std::string> text,
                                  std::optional<ButtonConfiguration> primaryButton,
                                  std::optional<ButtonConfiguration> secondaryButton) {
    std::optional<AnyView> content;
    // A missing text and "" both leave `content` unset; a text of blanks only still counts as a
    // body.
    if (text && !text->empty())
        content = Text(*text);
    // Filled by position: the two buttons have the same type, so their order here decides which
    // one is drawn as primary.
    return ErrorView{std::move(image), std::move(title), std::move(content), std::move(primaryButton),
                     std::move(secondaryButton)};
}

AnyView ErrorView::body() const {
    // Styled here rather than in `initWithText`, so that content set directly by a caller also
    // gets the body font and colour.
    AnyView bodyView =
        content ? content->font(Typography::bodyRegularM()).foregroundColor(ColorAssets::typographyText())
                : AnyView();
    // The outer stack has no spacing of its own; the gaps come from the parts: 24 below the
    // illustration, 16 between headline and body, 10 between the buttons. Only the texts and
    // buttons are inset by 16 at the sides, so a `fitToWidth` image can use the whole width. The
    // bottom padding of 48 is applied before the background, which therefore colours that strip as
    // well.
    return VStack({.alignment = HAlign::leading, .spacing = 0},
                  {
                      Spacer(),
                      errorIllustration(image).padding(Edges::bottom, 24),
                      VStack({.alignment = HAlign::leading, .spacing = 16},
                             {
                                 Text(title)
                                     .font(Typography::titleStrongL())
                                     .foregroundColor(ColorAssets::typographyTitle()),
                                 bodyView,
                             })
                          .padding(Edges::horizontal, 16),
                      Spacer(),
                      VStack({.alignment = HAlign::center, .spacing = 10},
                             {
                                 feedbackButton(primaryButton, ButtonScheme::primary),
                                 feedbackButton(secondaryButton, ButtonScheme::secondary),
                             })
                          .padding(Edges::horizontal, 16),
                  })
        // The two spacers share the height left above the buttons: the page fills the screen.
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
        .padding(Edges::bottom, 48)
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .accessibilityIdentifier("error_view");
}

} // namespace hvk
