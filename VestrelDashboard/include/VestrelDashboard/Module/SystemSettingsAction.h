#pragma once
// The route "//systemsettings": opens the app's page of the system settings. On a phone an exit
// request ("exit=true") ended the app once the page opened; the device must keep serving its
// screen, so the app stays running and the device shell shows that the settings opened.
#include "foundation/URL.h"
#include "ui/View.h"

namespace hvk::dashboard_module {

/// True only when the query item "exit" is present with the value "true" exactly.
bool settingsExitRequested(const URL& url);

/// Opens the settings page through the app's `OpenSettingsClient` (the device's URL opener).
void openSystemSettings(const URL& url);

/// What a presentation of the route shows: nothing. At the start of a presentation it closes
/// that presentation when it appears, so the user is back where they tapped (rather than on an
/// error page, or on an empty screen with no way out).
struct SystemSettingsOpenedView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::dashboard_module
