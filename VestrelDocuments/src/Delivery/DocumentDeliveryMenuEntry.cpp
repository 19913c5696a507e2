#include "DocumentDeliveryMenuEntry.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/L10n/L10n.h"

namespace hvk::delivery_menu {

std::vector<SearchModel::Result>
documentDeliverySettingsMenuResults(const std::optional<bool>& settingsEnabled) {
    using Result = SearchModel::Result;
    static const Result entry = Result::make({
        .title = L10n::appsettings_notifications_overview_documents_label(),
        .summary = L10n::appsettings_notifications_overview_documents_label(),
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
