#include "VestrelCore/UI/BlockingPreconditionBaseView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/FeedbackButton.h"
#include "ui/Geometry.h"
#include "ui/Views.h"

#include <limits>

namespace hvk {

namespace {

AnyView fullWidthLeading(AnyView view) {
    return view.frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = Alignment::leading})
        .fixedSize(false, true);
}

} // namespace

AnyView BlockingPreconditionBaseView::body() const {
    std::vector<AnyView> header{
        image.resizable().aspectRatio(ContentMode::fit).frame(120, 120).padding(Edges::bottom, 24),
    };
    if (title)
        header.push_back(fullWidthLeading(
            Text(*title).font(Typography::titleStrongL()).foregroundColor(ColorAssets::standardMain500())));

    std::vector<AnyView> texts;
    if (text)
        texts.push_back(fullWidthLeading(Text(*text)
                                             .font(Typography::bodyRegularM())
                                             .foregroundColor(ColorAssets::typographyText()))
                            .padding(Edges::bottom, 16));
    if (extraContent)
        texts.push_back(fullWidthLeading(
                            extraContent().font(Typography::bodyRegularM()).foregroundColor(ColorAssets::typographyText()))
                            .padding(Edges::bottom, 16));
    if (additionalText)
        texts.push_back(fullWidthLeading(Text(*additionalText)
                                             .font(Typography::bodyRegularS())
                                             .foregroundColor(ColorAssets::typographyTextSecondary())));

    auto stack = VStack({.alignment = HAlign::center, .spacing = 0},
                        {
                            Spacer(),
                            VStack({.alignment = HAlign::center, .spacing = 0}, std::move(header))
                                .padding(Edges::bottom, headerBottomPadding),
                            VStack({.alignment = HAlign::center, .spacing = 0}, std::move(texts)),
                            Spacer(),
                            VStack({.alignment = HAlign::center, .spacing = 10},
                                   {
                                       feedbackButton(primaryButton, ButtonScheme::primary),
                                       feedbackButton(secondaryButton, ButtonScheme::secondary),
                                   }),
                        })
                     .padding();
    // Centred on tall screens, scrolling on short ones: at least as tall as the space offered.
    return GeometryReader([stack](const GeometryProxy& proxy) {
               return ScrollView({stack.frame(FrameSpec{.minHeight = proxy.size.height})}, Axis::vertical, true);
           })
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .accessibilityIdentifier("blocking_precondition");
}

} // namespace hvk
