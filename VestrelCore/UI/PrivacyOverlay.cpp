#include "VestrelCore/UI/PrivacyOverlay.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Views.h"

#include <limits>

namespace hvk {

AnyView PrivacyOverlay::body() const {
    const double infinity = std::numeric_limits<double>::infinity();
    return ZStack({.alignment = Alignment::center},
                  {
                      AnyView(ColorAssets::standardMain500())
                          .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
                          .background(ColorAssets::standardMain500(), Edges::all),
                      Image::asset(std::string(Asset::Brand::AppStart::Initial::large)),
                  })
        .accessibilityIdentifier("privacy_overlay");
}

} // namespace hvk
