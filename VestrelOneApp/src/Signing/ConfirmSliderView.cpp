#include "VestrelOneApp/Signing/ConfirmSliderView.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Signing/SlideToUnlock.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

namespace hvk {

namespace {

AnyView confirmThumb() {
    return ZStack({
        AnyView(ColorAssets::backgroundSurface())
            .clipShape(RoundedRectangle(8, RoundedCornerStyle::continuous))
            .shadow(Color::gray, 3, 0, 1)
            .frame(SlideToUnlock::thumbWidth, SlideToUnlock::thumbWidth),
        assetImage(Asset::Icons::Indicators::ArrowRight::outlined20).foregroundColor(ColorAssets::typographyText()),
    });
}

} // namespace

AnyView ConfirmSliderView::body(ViewContext& cx) const {
    auto& percentage = cx.state<float>(0);
    return ZStack({
                      AnyView(ColorAssets::standardAccent500()),
                      Text(L10n::authentication_transaction_confirm_slider_title())
                          .font(Typography::bodyRegularM())
                          .foregroundColor(ColorAssets::componentsButtonPrimaryOn()),
                      AnyView(SlideToUnlock(Binding<bool>::constant(false), percentage.binding(), 0, threshold, 0.3,
                                            confirmThumb, action)),
                  })
        .frame(FrameSpec{.height = height})
        .clipShape(RoundedRectangle(8, RoundedCornerStyle::continuous))
        .accessibilityIdentifier("confirm_slider");
}

} // namespace hvk
