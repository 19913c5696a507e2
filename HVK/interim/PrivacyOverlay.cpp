// Until the feedback views land: a plain cover in the brand colour.
#include "VestrelCore/UI/PrivacyOverlay.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Views.h"

#include <limits>

namespace hvk {

AnyView PrivacyOverlay::body() const {
    const double infinity = std::numeric_limits<double>::infinity();
    return AnyView(ColorAssets::standardMain500())
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
        .accessibilityIdentifier("privacy_overlay");
}

} // namespace hvk
