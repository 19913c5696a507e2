#include "DocumentDeliveryMenuEntry.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/L10n/L10n.h"

namespace hvk::delivery_menu {

std::vector<SearchModel::Result>
documentDeliverySettingsMenuResults(const std::optional<bool>& settingsEnabled) {
    using Result = SearchModel::Result;
    // Named after the settings, not "Documents": the menu lists the documents themselves beside it.
    static const Result entry = Result::make({
        .title = L10n::documents_settings_delivery_title(),
        .summary = L10n::documents_settings_delivery_title(),
        .icon = "Icons/Docs/Document/Outlined-20",
        .confidence = 1.0F,
        .url = DataURL::Documents::documentDeliverySettings(),
        .type = Result::ResultType::settings,
        .dismissible = false,
        .contexts = {Result::Context::globalMenu(Result::GlobalMenuContext::drillDown)},
    });
    if (settingsEnabled != true)
        return {};
    return {entry};
}

} // namespace hvk::delivery_menu
