/*
 * Builds a full-size cover with the brand picture, a modifier that disables and dims a view, and a
 * guard that hands its content to the registered unlock service. The three share no state.
 */
#include "VestrelCore/UI/PrivacyOverlay.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "di/Container.h"
#include "ui/Views.h"

namespace hvk {

AnyView PrivacyOverlay::body() const {
    // The colour comes first, so it lies beneath the picture, which keeps its own size while the
    // colour fills the space.
    return ZStack({.alignment = Alignment::center},
                  {
                      AnyView(ColorAssets::standardMain500())
                          .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
                          .background(ColorAssets::standardMain500(), Edges::all),
                      Image::asset(std::string(Asset::Brand::AppStart::Initial::large)).fixedSize(),
                  })
        .accessibilityIdentifier("privacy_overlay");
}

AnyView ViewDisabled::body(const AnyView& content) const {
    return content.disabled(isViewDisabled).opacity(isViewDisabled ? 0.6 : 1.0);
}

AnyView viewDisabled(const AnyView& view, bool isDisabled) {
    return view.modifier(ViewDisabled{isDisabled});
}

AnyView UnlockView::body() const {
    // Registration is optional: with no service the content is shown without an unlock step.
    auto service = Container::shared().optional<UnlockingProtocol>();
    if (!service)
        return content;
    return service->unlockView(content);
}

} // namespace hvk
