#pragma once
// `MenuRoutesModule` answers, in the test build only, the routes of the app's global menu,
// "//contact-menu", and of its contact sheet, "//contact-sheet", whose module is not part of this
// build: stand-in sheets that say so and close through the presentation flag they are given. It
// is asked after every module of the app, so the module that serves them takes the routes over.
#include "VestrelCore/App/Modular.h"

#include <any>
#include <optional>

namespace hvk::gallery {

struct MenuRoutesModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
};

} // namespace hvk::gallery
