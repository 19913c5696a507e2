#pragma once
// The core's own module: "//web/htmlString" shows the HTML text given as the route's data, and
// any http or https URL shows that page. Registered first, so it is asked last.
//
// The guarded web view layer does not exist yet: the screen is a native "webView" element that
// carries the content, the allow list and the JavaScript switch for the layer to draw.
#include "VestrelCore/App/Modular.h"

#include <any>
#include <optional>

namespace hvk {

struct WebModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies() {}
    static void prepareForSearch() {}
};

} // namespace hvk
