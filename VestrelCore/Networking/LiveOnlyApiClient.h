#pragma once
// `registerLiveOnlyApiClient`: a feature protocol that has no offline answers, so its calls go to
// the network also in offline mode. Live, the container yields a copy of `VeslApi::shared()`;
// offline, the same live client over the server settings that the app registers under
// `liveOnlyServerConfigName` (the demonstration back-end's addresses), so an offline call never
// goes to the bank's configured back-end. Without those settings the client keeps the shared
// client's own.
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "di/Container.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace hvk {

/// `AppCore.isOfflineMode` at this moment (ApiClientRegistration.cpp).
bool apiClientOfflineMode();

/// The name of the `ServerConfig` that live-only clients use in offline mode.
inline constexpr std::string_view liveOnlyServerConfigName = "liveOnly";

/// Another back-end's addresses for the integration-layer calls; everything else as `inner` says.
class RedirectedServerConfig final : public ServerConfig {
public:
    /// The current-version base is `base` with `currentVersion` appended (nothing without one).
    RedirectedServerConfig(std::shared_ptr<ServerConfig> inner, URL base,
                           std::optional<std::string> currentVersion);

    URL integrationLayerApiBase() const override { return base_; }
    URL integrationLayerApiCurrentVersionBase() const override { return currentVersionBase_; }
    URL integrationLayerApiVersion2Base() const override { return version2Base_; }
    URL eDocumentsBase() const override { return inner_->eDocumentsBase(); }
    std::int64_t eDocumentsDelayTime() const override { return inner_->eDocumentsDelayTime(); }
    std::int64_t eDocumentsMaxTries() const override { return inner_->eDocumentsMaxTries(); }
    URL contovistaBaseUrl() const override { return inner_->contovistaBaseUrl(); }
    std::optional<EnvironmentType> environmentId() const override { return inner_->environmentId(); }
    Scheduler::Duration timeout() const override { return inner_->timeout(); }
    bool signLater() const override { return inner_->signLater(); }
    std::vector<URL> urlWhiteList() const override { return inner_->urlWhiteList(); }

private:
    std::shared_ptr<ServerConfig> inner_;
    URL base_;
    URL currentVersionBase_;
    URL version2Base_;
};

/// The live client of `Protocol`, with the offline decision given.
template <class Protocol, class Live>
Registration<Protocol, Live> registerLiveOnlyApiClient(Container& container, bool offline) {
    static_assert(std::is_base_of_v<VeslApi, Live> && std::is_base_of_v<Protocol, Live>);
    auto lock = container.lock();
    return container.register_<Protocol>([offline](Container& c) {
        auto client = std::make_shared<Live>(VeslApi::shared());
        if (offline)
            if (auto settings = c.optional<ServerConfig>(liveOnlyServerConfigName))
                client->setServerConfig(std::move(settings));
        return client;
    });
}

/// The same, offline as `AppCore.isOfflineMode` says now.
template <class Protocol, class Live>
Registration<Protocol, Live> registerLiveOnlyApiClient(Container& container = Container::shared()) {
    return registerLiveOnlyApiClient<Protocol, Live>(container, apiClientOfflineMode());
}

} // namespace hvk
