#include "VestrelDashboard/Module/SystemSettingsAction.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/OpenSettingsClient.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "di/Container.h"
#include "ui/ViewHost.h"
#include "ui/Views.h"

namespace hvk::dashboard_module {

bool settingsExitRequested(const URL& url) {
    const auto parameters = queryParameters(url);
    const auto exit = parameters.find("exit");
    return exit != parameters.end() && exit->second == "true";
}

void openSystemSettings(const URL& url) {
    // The app's registered client when there is one (tests and the device may replace it).
    if (auto client = Container::shared().optional<OpenSettingsClient>(); client && client->run)
        client->run();
    else
        OpenSettingsClient::live().run();
    // The device does not end the app: the page's notice of the opened settings is all there is.
    if (settingsExitRequested(url))
        uiDebug("dashboard: system settings opened; the app keeps running");
}

AnyView SystemSettingsOpenedView::body(ViewContext& cx) const {
    const bool startsPresentation = cx.environment<ModalContextKey>() == ModalContext::modal &&
                                    cx.environment<DrillDownContextKey>() == DrillDownContext::start;
    auto level = cx.environmentValues().object<NavigationModel>();
    if (!startsPresentation || !level)
        return EmptyView();
    return AnyView(EmptyView()).onAppear([level] { level->dismiss(); });
}

} // namespace hvk::dashboard_module
