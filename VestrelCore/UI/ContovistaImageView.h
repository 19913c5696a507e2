#pragma once
// `ContovistaImageView`: an icon whose address comes from the finance manager's data, with an
// image of the app's own in its place when there is no address or the picture cannot be had.
// Pictures come through the environment's `RemoteImageFetchKey` (the pinned session, configured
// hosts only); the view adds no cache, no retry and no placeholder.
#include "foundation/URL.h"
#include "ui/View.h"

#include <optional>

namespace hvk {

struct ContovistaImageView {
    std::optional<URL> iconUrl;
    AnyView fallbackImage;
    /// Width and height of the square of a remote picture.
    double size = 0;
    bool isShapeCircle = false;

    ContovistaImageView(std::optional<URL> iconUrl, AnyView fallbackImage, double size, bool isShapeCircle);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
