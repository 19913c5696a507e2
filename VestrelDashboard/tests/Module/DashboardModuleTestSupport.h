#pragma once
// The dashboard module in the shared app core for the life of a test, beside a recorder of the
// routes it asks of other modules; the device's URL opener replaced by a list; the one profile of
// the module made over a client that never answers.
#include "../Support/DashboardTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/TechnicalStorageClient.h"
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

/// The services that the module's shared profile resolves when a route first needs it.
inline void registerProfileServicesOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& container = Container::shared();
        if (!container.optional<FontProvider>())
            registerFontProvider(container);
        if (!container.optional<VeslApiProfileProtocol>())
            container.register_<VeslApiProfileProtocol>([] { return std::make_shared<SilentProfileApi>(); });
        if (!container.optional<TechnicalStorageClient>())
            container.register_<TechnicalStorageClient>([] {
                TechnicalStorageClient storage;
                storage.isAvailable = [](TechnicalType) { return true; };
                storage.store = [](TechnicalType, const std::string&) {};
                return std::make_shared<TechnicalStorageClient>(storage);
            });
    });
}

/// The dashboard and the recorder registered with the shared core while the scope lives.
class DashboardRoutesScope {
public:
    DashboardRoutesScope() {
        registerProfileServicesOnce();
        AuthenticationRecorder::requested().clear();
    }

private:
    ScopedModule<AuthenticationRecorder> recorder_;
    ScopedModule<DashboardModule> dashboard_;
};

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
