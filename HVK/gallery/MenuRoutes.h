#pragma once
// `MenuRoutesModule` answers, in the test build only, the route of the app's global menu,
// "//contact-menu", whose module is not part of this build: a stand-in sheet that says so and
// closes through the presentation flag it is given. It is asked after every module of the app,
// so the module that serves the menu takes the route over.
#include "VestrelCore/App/Modular.h"

#include <any>
#include <optional>

namespace hvk::gallery {

struct MenuRoutesModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
};

} // namespace hvk::gallery
