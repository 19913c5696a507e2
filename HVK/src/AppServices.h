#pragma once
// The app's registration hook of the dependency container: the services that the shared modules
// resolve, registered once at the first resolution of the process.
#include <optional>

namespace hvk {

class Container;

/// Registers the app's services in `container`: the configuration, the REST protocols of the core
/// (offline answers or the live client, as `AppCore::isOfflineMode()` says now), the device, the
/// keychain and its store, the technical storage, local authentication, the font provider and the
/// simulated strong-authentication service with the SDK's environment.
void registerAppServices(Container& container);

/// Makes the offline registry the root and answers the core's REST protocols offline there.
void registerOfflineServices(Container& container);

/// Installs `registerAppServices` as the shared container's hook.
void installAppServices();

} // namespace hvk
