#pragma once
// The module of the host "device-management": the device list, the activation QR code for a
// further device and the two results of deleting this device. A route is one of the four URLs
// exactly (no other path, trailing slash or query). The result routes answer only with a
// `CurrentDeviceDeletionResultView::State` as data, and its kind, not the route, picks success or
// failure. The module registers nothing: the device service comes from the authentication
// variant's module. One entry for the search, the shortcuts and the global menu.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <optional>
#include <string_view>

namespace hvk {

enum class DeviceManagementDeepLink {
    overview,
    addDevice,
    currentDeviceDeletionSuccess,
    currentDeviceDeletionFailure
};

namespace device_management {
/// The route of a case.
const URL& url(DeviceManagementDeepLink link);
/// The case whose route equals `url` as a whole; none for any other URL.
std::optional<DeviceManagementDeepLink> deepLink(const URL& url);
} // namespace device_management

struct DeviceManagementModule {
    static constexpr std::string_view host = "device-management";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies() {}
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);
    /// The module's one entry, built anew.
    static SearchModel::Result searchEntry();
};

} // namespace hvk
