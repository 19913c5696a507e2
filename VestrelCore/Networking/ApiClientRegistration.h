#pragma once
// `registerApiClient`: how a feature module registers its REST protocol. Offline mode is decided
// once, when it runs; the container then yields a new `Offline` (over the container's
// `ServerConfig`) or a `Live` built from a copy of `VeslApi::shared()`, as the feature's protocol
// and as `VeslApiBaseProtocol`. The returned registration declares further protocols.
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "di/Container.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace hvk {

/// `AppCore.isOfflineMode` at this moment.
bool apiClientOfflineMode();

template <class Protocol, class Live, class Offline> class ApiClientRegistration {
public:
    using LiveRegistration = Registration<Protocol, Live>;
    using OfflineRegistration = Registration<Protocol, Offline>;

    explicit ApiClientRegistration(LiveRegistration live)
        : registration_(std::in_place_index<0>, std::move(live)) {}
    explicit ApiClientRegistration(OfflineRegistration offline)
        : registration_(std::in_place_index<1>, std::move(offline)) {}

    /// The same registration also resolves as `I`.
    template <class I> ApiClientRegistration& implements() {
        std::visit([](auto& registration) { registration.template implements<I>(); }, registration_);
        return *this;
    }
    bool isOffline() const { return registration_.index() == 1; }

private:
    std::variant<LiveRegistration, OfflineRegistration> registration_;
};

/// With the offline decision given (the app's own registration and tests). The feature protocol
/// is registered under its own key and the base protocol resolves through it: every feature's
/// client is a type of its own, so a later module's base registration must not answer for an
/// earlier module's protocol.
template <class Protocol, class Live, class Offline>
ApiClientRegistration<Protocol, Live, Offline> registerApiClient(Container& container, bool offline) {
    static_assert(std::is_base_of_v<VeslApi, Live> && std::is_base_of_v<Protocol, Live>);
    static_assert(std::is_base_of_v<VeslOfflineMocks, Offline> && std::is_base_of_v<Protocol, Offline>);
    auto lock = container.lock();
    if (offline) {
        auto registration = container.register_<Protocol>([](Container& c) {
            if constexpr (std::is_constructible_v<Offline, std::shared_ptr<ServerConfig>>)
                return std::make_shared<Offline>(c.resolve<ServerConfig>());
            else
                return std::make_shared<Offline>();
        });
        registration.template implements<VeslApiBaseProtocol>();
        return ApiClientRegistration<Protocol, Live, Offline>(std::move(registration));
    }
    auto registration = container.register_<Protocol>([] { return std::make_shared<Live>(VeslApi::shared()); });
    registration.template implements<VeslApiBaseProtocol>();
    return ApiClientRegistration<Protocol, Live, Offline>(std::move(registration));
}

template <class Protocol, class Live, class Offline>
ApiClientRegistration<Protocol, Live, Offline> registerApiClient(Container& container = Container::shared()) {
    return registerApiClient<Protocol, Live, Offline>(container, apiClientOfflineMode());
}

} // namespace hvk
