#pragma once
// The core's own module: "//web/htmlString" shows the HTML text given as the route's data, and
// any http or https URL shows that page. Registered first, so it is asked last.
// Both are shown in `CoreWebView`; web pages under the configured allow list.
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
