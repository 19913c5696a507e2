#include "VestrelOneApp/Signing/ConfirmSliderView.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Signing/SlideToUnlock.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

namespace {

/// The thumb's own inset from the bar's edge, and as much again between it and the caption.
constexpr double captionInset = 10;

AnyView confirmThumb() {
    return ZStack({
        AnyView(ColorAssets::backgroundSurface())
            .clipShape(RoundedRectangle(8, RoundedCornerStyle::continuous))
            .shadow(Color::gray, 3, 0, 1)
            .frame(SlideToUnlock::thumbWidth, SlideToUnlock::thumbWidth),
        // Above the shadowed square also where the page paints shadows as a layer of their own; the
        // square under it takes the touch (a picture would start the browser's own drag).
        assetImage(Asset::Icons::Indicators::ArrowRight::outlined20)
            .foregroundColor(ColorAssets::typographyText())
            .zIndex(1)
            .allowsHitTesting(false),
    });
}

} // namespace

AnyView ConfirmSliderView::body(ViewContext& cx) const {
    auto& percentage = cx.state<float>(0);
    // The bar's colour is its background: a colour layer in the stack would take no width of its own.
    return ZStack({
                      // Centred in the bar on both axes, clear of the thumb at its start on either
                      // side: at the largest text size the thumb covered the caption's first letter.
                      Text(L10n::authentication_transaction_confirm_slider_title())
                          .font(Typography::bodyRegularM())
                          .foregroundColor(ColorAssets::componentsButtonPrimaryOn())
                          .multilineTextAlignment(TextAlignment::center)
                          .padding(Edges::horizontal, SlideToUnlock::thumbWidth + captionInset)
                          .frame(FrameSpec{
                              .maxWidth = INFINITY, .maxHeight = INFINITY, .alignment = Alignment::center}),
                      AnyView(SlideToUnlock(Binding<bool>::constant(false), percentage.binding(), 0,
                                            threshold, 0.3, confirmThumb, action)),
                  })
        // The bar fills the width its parent offers, as its colour does.
        .frame(FrameSpec{.height = height, .maxWidth = INFINITY})
        .background(ColorAssets::standardAccent500())
        .clipShape(RoundedRectangle(8, RoundedCornerStyle::continuous))
        .accessibilityIdentifier("confirm_slider");
}

} // namespace hvk
