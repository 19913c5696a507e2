#include "VestrelDocuments/Delivery/DocumentDeliveryAccountSettings.h"

#include "VestrelCore/Models/AccountProtocol.h"

#include <algorithm>

namespace hvk {

std::optional<FeesOnDeliveryChannel> feesOnDeliveryChannel(const std::optional<std::string>& profileValue) {
    if (!profileValue)
        return std::nullopt;
    return json::enumFromRawValue<FeesOnDeliveryChannel>(*profileValue);
}

std::optional<AvailableDeliveryOptions>
AvailableDeliveryOptions::fromProfileValue(const std::optional<std::string>& profileValue) {
    if (!profileValue)
        return std::nullopt;
    if (*profileValue == "0")
        return eitherDigitalOrPost(true);
    if (*profileValue == "1")
        return bothDigitalAndPost();
    if (*profileValue == "2")
        return eitherDigitalOrPost(false);
    return std::nullopt;
}

std::vector<DocumentDeliveryAccountSettings>
documentDeliveryAccountSettings(const std::vector<DocumentDeliverySettings>& deliverySettings,
                                const std::vector<std::shared_ptr<const AccountProtocol>>& accounts) {
    std::vector<DocumentDeliveryAccountSettings> rows;
    for (const auto& entry : deliverySettings) {
        if (!entry.account)
            continue;
        const auto match = std::ranges::find_if(accounts, [&](const auto& account) {
            return account && account->id() == entry.account->id;
        });
        if (match == accounts.end())
            continue;
        const auto& account = **match;
        auto icon = account.icon();
        rows.push_back(DocumentDeliveryAccountSettings{
            .accountId = account.id(),
            .accountOwnerName = account.accountOwnerName(),
            .icon = icon.empty() ? std::nullopt : std::optional<std::string>(std::move(icon)),
            .categoryGroupName = account.displayCategory(),
            .groupName = account.groupName(),
            .iban = account.iban(),
            .accountNumber = account.accountNumber(),
            .newDeliveryOptions = entry.newOptions,
            .selectedDeliveryOptions = entry.selectedOptions,
            .deliveryOptionsEditable = entry.editable,
        });
    }
    return rows;
}

} // namespace hvk
