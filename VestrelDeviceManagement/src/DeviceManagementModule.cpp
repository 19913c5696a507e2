/*
 * Connects device management to the app: it maps deep links to views and offers one search entry
 * that opens the list. A URL is first turned into a DeviceManagementDeepLink by deepLink(), which
 * compares it with the fixed URLs from url(). canHandle() stops at that, while response() goes on
 * to build the view and, for the deletion results, takes the view's state from the data passed
 * along.
 */
#include "VestrelDeviceManagement/DeviceManagementModule.h"

#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelDeviceManagement/AddDeviceView.h"
#include "VestrelDeviceManagement/DeviceListView.h"

#include <array>

namespace hvk {

namespace device_management {

namespace {
// deepLink() searches only this list, so a new enumerator has to be added here as well as in
// url(), or its URL is not recognized.
constexpr std::array<DeviceManagementDeepLink, 4> allLinks{
    DeviceManagementDeepLink::overview, DeviceManagementDeepLink::addDevice,
    DeviceManagementDeepLink::currentDeviceDeletionSuccess,
    DeviceManagementDeepLink::currentDeviceDeletionFailure};
} // namespace

const URL& url(DeviceManagementDeepLink link) {
    // Indexed by the enumerator's value, so the order here must follow the enum. The array is
    // static, which keeps the returned references valid after the call.
    static const std::array<URL, 4> urls{
        urlFromStaticString("//device-management"),
        urlFromStaticString("//device-management/add-device"),
        urlFromStaticString("//device-management/delete-device/current/success"),
        urlFromStaticString("//device-management/delete-device/current/failure"),
    };
    return urls[static_cast<std::size_t>(link)];
}

std::optional<DeviceManagementDeepLink> deepLink(const URL& candidate) {
    // Compares the URL as a whole and not by prefix: //device-management/add-device gives
    // addDevice, although it begins with the URL of the overview.
    for (const auto link : allLinks)
        if (url(link) == candidate)
            return link;
    return std::nullopt;
}

} // namespace device_management

bool DeviceManagementModule::canHandle(const URL& url, const std::any&) {
    return device_management::deepLink(url).has_value();
}

std::optional<ModularResponse> DeviceManagementModule::response(const URL& url, const std::any& data) {
    const auto link = device_management::deepLink(url);
    if (!link)
        return std::nullopt;
    switch (*link) {
    case DeviceManagementDeepLink::overview:
        return ModularResponse::makeView(DeviceListView{});
    case DeviceManagementDeepLink::addDevice:
        return ModularResponse::makeView(AddDeviceView{});
    case DeviceManagementDeepLink::currentDeviceDeletionSuccess:
    case DeviceManagementDeepLink::currentDeviceDeletionFailure:
        // Both result links share one view, which picks its look from the state. The pointer form
        // of any_cast yields null for empty or differently typed data instead of throwing, so such
        // a link opened without its state gives no response.
        if (const auto* state = std::any_cast<CurrentDeviceDeletionResultView::State>(&data))
            return ModularResponse::makeView(CurrentDeviceDeletionResultView{*state});
        return std::nullopt;
    }
    return std::nullopt;
}

SearchModel::Result DeviceManagementModule::searchEntry() {
    using Result = SearchModel::Result;
    using Context = Result::Context;
    return Result::make({
        .title = L10n::device_management_module_menu_button_title(),
        .summary = "",
        .icon = "Icons/Admin/MultiDevice/Outlined-30",
        .confidence = 1.0F,
        .provider = L10n::device_and_contract_management_title(),
        .url = device_management::url(DeviceManagementDeepLink::overview),
        .type = Result::ResultType::action,
        .keywords = L10n::device_management_module_keywords(),
        .dismissible = false,
        .contexts = {Context::shortcut(), Context::globalMenu(Result::GlobalMenuContext::drillDown)},
    });
}

SearchPublisher DeviceManagementModule::search(std::string_view text,
                                               const std::optional<SearchModel::Result::Context>& context) {
    // The entry is built again for each search, and filterResults decides from the text and
    // context whether it is returned.
    return filterResults(text, context, std::vector<SearchModel::Result>{searchEntry()});
}

} // namespace hvk
