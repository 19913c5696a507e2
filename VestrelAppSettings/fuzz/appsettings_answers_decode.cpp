// The notification-settings answers decoded into their models. The first byte picks the answer,
// the rest is the JSON text. Decoding the text must agree with decoding its free-form value, and
// every model (all are sent back to the back-end in some form) encodes to text that decodes
// again and encodes the same; the alerts also give their identities and the channels the list a
// form would send.
#include "VestrelAppSettings/Models/AccountNotificationSettings.h"
#include "VestrelAppSettings/Models/AliasResponse.h"
#include "VestrelAppSettings/Models/ContractNotificationSettingsResponse.h"
#include "VestrelAppSettings/Models/CustodyAccountSettings.h"
#include "VestrelAppSettings/Models/NotificationsChannelResponse.h"
#include "VestrelCore/Networking/VeslApiDevicesProtocol.h"
#include "json/DecodingAgreement.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using hvk::decoding_agreement::Encodable;

template <class T, Encodable encodable = Encodable::yes>
std::optional<T> appSettingsFuzzCheck(std::string_view text, const char* model) {
    return hvk::decoding_agreement::check<T, encodable>(text, "appsettings_answers_decode", model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 7) {
    case 0:
        appSettingsFuzzCheck<hvk::NotificationsChannelResponse>(text, "NotificationsChannelResponse");
        break;
    case 1:
        appSettingsFuzzCheck<hvk::ContractNotificationSettingsResponse>(
            text, "ContractNotificationSettingsResponse");
        break;
    case 2:
        if (const auto alerts =
                appSettingsFuzzCheck<hvk::AccountNotificationSettings>(text, "AccountNotificationSettings"))
            for (const auto& alert : alerts->accountNotificationSettings)
                hvk::decoding_agreement::require(alert.id() >= 1 && alert.id() <= 4,
                                                 "appsettings_answers_decode", "AccountNotificationSetting",
                                                 "identity outside 1 to 4");
        break;
    case 3:
        appSettingsFuzzCheck<hvk::CustodyAccountSettingsResponse>(text, "CustodyAccountSettingsResponse");
        break;
    case 4:
        appSettingsFuzzCheck<hvk::AliasResponse>(text, "AliasResponse");
        break;
    case 5:
        if (const auto devices = appSettingsFuzzCheck<hvk::DevicesResponse>(text, "DevicesResponse"))
            for (const auto& entry : devices->pushRegisteredDevices)
                (void)entry.device.displayName();
        break;
    default:
        appSettingsFuzzCheck<hvk::DeviceDeregisterResponse>(text, "DeviceDeregisterResponse");
        break;
    }
    return 0;
}
