#pragma once
// An app core for the finance views' tests: answers every route with a screen whose text is
// the route, and keeps the routes and data it was asked for.
#include "VestrelCore/App/AppCore.h"
#include "ui/Views.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk::fixtures {

class RouteRecordingAppCore final : public AppCore {
public:
    using AppCore::AppCore;

    struct Request {
        std::string route;
        std::any data;
    };
    std::vector<Request> requests;
    /// Put into the answered screen, below its text (a preference writer, say).
    std::function<AnyView(AnyView)> decorate;

    AnyView view(const URL& url, const std::any& data = {}) override {
        requests.push_back({url.absoluteString(), data});
        auto screen = Text("screen " + url.absoluteString());
        return decorate ? decorate(screen) : screen;
    }
};

} // namespace hvk::fixtures
