#pragma once
// The dashboard's test process: the module registered once in the shared app core, beside a
// recorder of the routes it asks of other modules, and the device's URL opener replaced by a list.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelDashboard/DashboardModule.h"
#include "di/Container.h"
#include "reactive/Completion.h"
#include "ui/View.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hvk::dashboardtest {

/// Answers the host "authentication" with nothing and notes every route asked of it.
struct AuthenticationRecorder {
    static std::vector<std::string>& requested() {
        static std::vector<std::string> routes;
        return routes;
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any&) {
        if (canHandle(url, {}))
            requested().push_back(url.absoluteString());
        return std::nullopt;
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "authentication"; }
};

inline void registerDashboardOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        AppCore::shared().register_<AuthenticationRecorder>();
        AppCore::shared().register_<DashboardModule>();
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
    });
}

/// The URLs the app asks the device to open (settings page, telephone), in order.
class OpenedURLs {
public:
    OpenedURLs() {
        SystemURLOpener::set([list = list_](const URL& url) { list->push_back(url.absoluteString()); });
    }
    ~OpenedURLs() { SystemURLOpener::set(nullptr); }
    OpenedURLs(const OpenedURLs&) = delete;
    OpenedURLs& operator=(const OpenedURLs&) = delete;
    const std::vector<std::string>& list() const { return *list_; }

private:
    std::shared_ptr<std::vector<std::string>> list_ = std::make_shared<std::vector<std::string>>();
};

/// Whether `view` is a V itself (not wrapped in a modifier).
template <class V> bool isView(const AnyView& view) {
    return dynamic_cast<const detail::CompositeNode<V>*>(view.node().get()) != nullptr;
}

template <class V> bool isViewAnswer(const std::optional<ModularResponse>& response) {
    return response && response->is<ModularResponse::view>() &&
           isView<V>(response->as<ModularResponse::view>()->content);
}

/// The lists a search publisher delivers at once, and whether it finished.
struct SearchDelivery {
    std::vector<SearchResults> lists;
    bool finished = false;
};

inline SearchDelivery deliveredAtOnce(const SearchPublisher& publisher) {
    SearchDelivery delivery;
    auto subscription = publisher.sink([&](const Completion<Never>&) { delivery.finished = true; },
                                       [&](const SearchResults& results) { delivery.lists.push_back(results); });
    return delivery;
}

} // namespace hvk::dashboardtest
