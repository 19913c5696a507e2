#pragma once
// `ContovistaSettingsView`: the finance manager's row in the app settings. Its title, icon and
// target come from the settings entry of the finance-manager configuration
// ("//contovista-configuration"); without a configuration, or without a usable target, the view
// shows nothing, so the settings menu has no finance-manager row.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/ContovistaConfiguration.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

class ServerConfig;

class ContovistaSettingsViewModel : public ObservableObject {
public:
    using ConfigurationProvider = Provider<Void, ContovistaConfigurationResponse>;

    /// Starts loading the configuration when the finance manager is available for the contract.
    /// `serverConfig`: none takes the container's.
    explicit ContovistaSettingsViewModel(std::shared_ptr<const ServerConfig> serverConfig = nullptr);
    ~ContovistaSettingsViewModel() override;

    Published<std::optional<ContovistaConfigurationModule>> settings{this, std::nullopt};
    const std::shared_ptr<ConfigurationProvider> configurationProvider;

    /// The settings entry's action as an address; none without entry, action or address.
    std::optional<URL> settingsUrl() const;
    /// The settings entry's icon path resolved against the finance manager's address.
    std::optional<URL> settingsIconUrl() const;

private:
    std::shared_ptr<const ServerConfig> serverConfig_;
    CancellableSet cancellables_;
};

struct ContovistaSettingsView {
    static constexpr const char* identifier = "contovista_settings_row";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
