/*
 * Shows a settings row whose title, icon and destination come from a server configuration. The
 * view model loads that configuration when AppCore reports it as available and copies its settings
 * entry into an observed value. The view reads this value on each redraw and turns it into a link,
 * or into nothing while there is no usable destination.
 */
#include "VestrelContovista/Settings/ContovistaSettingsView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/ContovistaImageView.h"
#include "VestrelCore/UI/LazyView.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

ContovistaSettingsViewModel::ContovistaSettingsViewModel(std::shared_ptr<const ServerConfig> serverConfig)
    : configurationProvider(std::make_shared<ConfigurationProvider>(DataURL::Contovista::configuration()))
    , serverConfig_(serverConfig ? std::move(serverConfig) : Container::shared().resolve<ServerConfig>()) {
    // When the configuration is not available no load is started here, so the row stays hidden.
    if (AppCore::shared().isContovistaConfigurationAvailable())
        configurationProvider->reload(false);
    configurationProvider->output.publisher()
        .sink([this](const std::optional<ContovistaConfigurationResponse>& configuration) {
            // A failed load publishes nothing new: the row keeps what it showed.
            if (configuration)
                settings = configuration->settings;
        })
        .store(cancellables_);
}

ContovistaSettingsViewModel::~ContovistaSettingsViewModel() {
    // The subscription's closure uses a plain pointer to this object, so it is cancelled before
    // any member is destroyed.
    cancellables_.clear();
}

// Gives no value if the entry, its action or the action's text is missing.
std::optional<URL> ContovistaSettingsViewModel::settingsUrl() const {
    const auto& entry = settings.value();
    if (!entry || !entry->action || entry->action->empty())
        return std::nullopt;
    return URL::parse(*entry->action);
}

std::optional<URL> ContovistaSettingsViewModel::settingsIconUrl() const {
    const auto& entry = settings.value();
    // A missing entry and a missing path both become an empty path, so one check handles them.
    const std::string path = entry && entry->relativeIconUrl ? *entry->relativeIconUrl : std::string();
    if (path.empty())
        return std::nullopt;
    return URL::parse(path, serverConfig_->contovistaBaseUrl());
}

AnyView ContovistaSettingsView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject([] { return std::make_shared<ContovistaSettingsViewModel>(); });
    auto& model = cx.observedObject(viewModel);
    const auto target = model.settingsUrl();
    // Without a destination the whole row is left out, not shown disabled.
    if (!target)
        return EmptyView();

    std::vector<AnyView> label{
        AnyView(ContovistaImageView(model.settingsIconUrl(), assetImage("Icons/Admin/Settings/Outlined-30"),
                                    20, false))
            .frame(20, 20)
            .foregroundColor(ColorAssets::standardMain500()),
    };
    // The entry can be read unchecked, because a destination exists only if there is one.
    const auto& title = model.settings.value()->title;
    if (title && !title->empty())
        label.push_back(Text(*title).foregroundColor(ColorAssets::typographyText()));

    return NavigationLink(HStack({.alignment = VAlign::center, .spacing = 16}, std::move(label)),
                          [route = *target] {
                              // The target screen is wrapped lazily, so drawing the row does not
                              // build it.
                              return drillDownContext(
                                         AnyView(LazyView([route] { return AppCore::sharedView(route); })),
                                         DrillDownContext::details)
                                  .navigationBarBackButtonHidden(true);
                          })
        .accessibilityIdentifier(identifier);
}

} // namespace hvk
