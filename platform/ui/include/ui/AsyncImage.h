#pragma once
// An image loaded from a URL by the display: `placeholder` shows until it has loaded, `failure`
// when it cannot (or when the URL is not http, https, a path of the device or a data: image). `content` shapes the
// loaded image (resizable, frame ...).
#include "ui/Views.h"

#include <functional>
#include <string>

namespace hvk {

AnyView AsyncImage(std::string url, std::function<AnyView(AnyView image)> content = nullptr,
                   std::function<AnyView()> placeholder = nullptr, std::function<AnyView()> failure = nullptr);

/// Whether the display may load `url`: http, https, a path on the device's own server ("/..."),
/// or a base64 data: URL of an image.
bool isLoadableImageURL(const std::string& url);

} // namespace hvk
