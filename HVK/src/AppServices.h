#pragma once
// The app's registration hook of the dependency container: the services that the shared modules
// resolve, registered once at the first resolution of the process.
#include "VestrelCore/Configuration/EnvConfigModel.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace hvk {

class Container;
class DemoBackend;
struct DemoCertificate;
class StrongAuthService;

/// Registers the app's services in `container`: the configuration, the REST protocols of the core
/// (offline answers or the live client, as `AppCore::isOfflineMode()` says now), the device, the
/// keychain and its store, the technical storage, local authentication, the font provider and the
/// simulated strong-authentication service with the SDK's environment.
void registerAppServices(Container& container);

/// Makes the offline registry the root and answers the core's REST protocols offline there, and
/// the one-app calls by the demonstration back-end (`DemoBackend`, started when first resolved).
void registerOfflineServices(Container& container);

/// The pin of "localhost" for the demonstration back-end's certificate.
PinnedDomain demoBackendPin(const DemoCertificate& certificate);

/// Starts the demonstration back-end over `dataFolder` and trusts and pins its certificate for
/// "localhost" in every URL session made afterwards.
std::shared_ptr<DemoBackend> startDemoBackend(std::shared_ptr<StrongAuthService> service,
                                              const std::filesystem::path& dataFolder);

/// Installs `registerAppServices` as the shared container's hook.
void installAppServices();

} // namespace hvk
