// The wire models of the notification settings: optional fields may be missing or null and are
// left out when encoded; required fields, unknown enumeration texts and half amounts fail the
// whole answer; unlisted members are ignored.
#include "VestrelAppSettings/Models/AccountNotificationSettings.h"
#include "VestrelAppSettings/Models/AliasResponse.h"
#include "VestrelAppSettings/Models/ContractNotificationSettingsResponse.h"
#include "VestrelAppSettings/Models/CustodyAccountSettings.h"
#include "VestrelAppSettings/Models/NotificationsChannelResponse.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

// T appears only in the return type, so callers must name it. A body that breaks the model throws
// from here, which the failure tests rely on.
template <class T> T settingsDecoded(const std::string& json) {
    return JSONDecoder::shared().decode<T>(json);
}
// The tests compare the result as exact text, so member order and the lack of spaces are part of
// what they check.
template <class T> std::string settingsEncoded(const T& value) {
    return JSONEncoder::shared().encode(value);
}

// A null and a missing value both decode to an empty optional, and encoding drops the member. An
// answer with "value": null therefore does not come back as the same text.
TEST(NotificationSettingsModels, ChannelsKeepAnAbsentAddressAbsentBothWays) {
    const auto channels = settingsDecoded<NotificationsChannelResponse>(R"({"channelSettings": [
        {"type": "TEXT_MESSAGE", "value": "+41 79 123 45 67", "enabled": true},
        {"type": "EMAIL", "value": null, "enabled": false},
        {"type": "MOBILE_PUSH", "enabled": true, "extra": 1}], "other": "ignored"})");
    // All three entries survive, the one with the unlisted member "extra" too; an unknown member
    // costs neither its entry nor the answer.
    ASSERT_EQ(channels.channelSettings.size(), 3u);
    EXPECT_EQ(channels.channelSettings[0],
              (ChannelSetting{ChannelSetting::ChannelType::sms, "+41 79 123 45 67", true}));
    EXPECT_EQ(channels.channelSettings[1],
              (ChannelSetting{ChannelSetting::ChannelType::email, std::nullopt, false}));
    EXPECT_EQ(channels.channelSettings[2],
              (ChannelSetting{ChannelSetting::ChannelType::push, std::nullopt, true}));
    // Entries keep the order in which they came, each written as type, value, enabled.
    EXPECT_EQ(settingsEncoded(channels),
              R"({"channelSettings":[{"type":"TEXT_MESSAGE","value":"+41 79 123 45 67","enabled":true},)"
              R"({"type":"EMAIL","enabled":false},{"type":"MOBILE_PUSH","enabled":true}]})");
}

TEST(NotificationSettingsModels, AnswersThatBreakTheirContractFailWhole) {
    // In turn: an unknown type, a missing enabled, a text in place of a boolean, a null list and a
    // missing list. In the second body the first entry is valid, yet the whole answer must fail
    // instead of keeping that entry.
    const std::vector<std::string> channels{
        R"({"channelSettings": [{"type": "FAX", "enabled": true}]})",
        R"({"channelSettings": [{"type": "EMAIL", "enabled": true}, {"type": "EMAIL"}]})",
        R"({"channelSettings": [{"type": "EMAIL", "enabled": "yes"}]})",
        R"({"channelSettings": null})",
        R"({})",
    };
    for (const auto& json : channels)
        EXPECT_ANY_THROW(settingsDecoded<NotificationsChannelResponse>(json)) << json;
    // The spelling with an underscore is not the back-end's text for this type, so it counts as
    // unknown.
    EXPECT_ANY_THROW(settingsDecoded<ContractNotificationSettingsResponse>(
        R"({"notificationSettings": [{"type": "SECURE_EMAIL", "enabled": true}]})"));
    // An amount may be left out entirely, but one that is present needs its currency as well as
    // its value.
    EXPECT_ANY_THROW(settingsDecoded<AccountNotificationSettings>(
        R"({"accountNotificationSettings": [{"notificationType": "CREDIT_GREATER_THAN", "amount": {"value": 5}}]})"));
    // A complete amount does not make up for the missing kind.
    EXPECT_ANY_THROW(settingsDecoded<AccountNotificationSettings>(
        R"({"accountNotificationSettings": [{"amount": {"value": 5, "currency": "CHF"}}]})"));
    // The order switches are optional while sanityValue is not; the next body has it, but with an
    // unknown text.
    EXPECT_ANY_THROW(settingsDecoded<CustodyAccountSettingsResponse>(R"({"buyOrderEnabled": true})"));
    EXPECT_ANY_THROW(settingsDecoded<CustodyAccountSettingsResponse>(R"({"sanityValue": "PERFECT"})"));
    EXPECT_ANY_THROW(settingsDecoded<AliasResponse>(R"({"alias": null})"));
}

TEST(NotificationSettingsModels, ContractSwitchTypesUseTheBackEndsOneWordTexts) {
    const std::vector<std::pair<appsettings::NotificationType, const char*>> cases{
        {appsettings::NotificationType::cancelOrder, "CANCEL_ORDER"},
        {appsettings::NotificationType::eDocument, "EDOCUMENT"},
        {appsettings::NotificationType::paymentVisa, "PAYMENT_VISA"},
        {appsettings::NotificationType::rateChange, "RATE_CHANGE"},
        {appsettings::NotificationType::secureEmail, "SECUREMAIL"}};
    // Checks both directions for each pair, so a text changed on one side only is caught.
    for (const auto& [type, raw] : cases) {
        EXPECT_EQ(json::rawValue(type), raw);
        EXPECT_EQ(json::enumFromRawValue<appsettings::NotificationType>(raw), type);
    }
    // The lookup itself reports an unknown text as an empty optional; it is the decoding of an
    // answer that throws.
    EXPECT_EQ(json::enumFromRawValue<appsettings::NotificationType>("SECURE_EMAIL"), std::nullopt);
    const auto settings = settingsDecoded<ContractNotificationSettingsResponse>(
        R"({"notificationSettings": [{"type": "SECUREMAIL", "enabled": true}, {"type": "EDOCUMENT", "enabled": false}]})");
    EXPECT_EQ(settings.notificationSettings,
              (std::vector<NotificationSetting>{{appsettings::NotificationType::secureEmail, true},
                                                {appsettings::NotificationType::eDocument, false}}));
}

TEST(NotificationSettingsModels, AccountAlertsCarryTheirKindAsIdentityAndOmitAMissingAmount) {
    const auto alerts = settingsDecoded<AccountNotificationSettings>(R"({"accountNotificationSettings": [
        {"notificationType": "CREDIT_GREATER_THAN", "amount": {"value": 1000.5, "currency": "CHF"}},
        {"notificationType": "DEBIT_GREATER_THAN", "amount": {"value": 20, "currency": "EUR"}},
        {"notificationType": "BALANCE_LESS_THAN", "amount": null},
        {"notificationType": "BALANCE_GREATER_THAN"},
        {"notificationType": "BALANCE_LESS_THAN", "amount": {"value": 7, "currency": "CHF"}}]})");
    // BALANCE_LESS_THAN comes twice, first with a null amount and then with 7 CHF. Both entries
    // are kept and both have id 3, so an id is unique only in a list that names each kind once.
    const auto& list = alerts.accountNotificationSettings;
    ASSERT_EQ(list.size(), 5u);
    std::vector<int> ids;
    for (const auto& alert : list)
        ids.push_back(alert.id());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 3})) << "the kind alone, whatever the amount";
    EXPECT_EQ(list[0].amount, (Amount{Decimal::parse("1000.5").value(), "CHF"}));
    // The third alert has a null amount and the fourth has none at all; both read as empty.
    EXPECT_FALSE(list[2].amount);
    EXPECT_FALSE(list[3].amount);
    EXPECT_EQ(settingsEncoded(list[2]), R"({"notificationType":"BALANCE_LESS_THAN"})");
    // The amount is written before the kind, unlike in the answer above, and 20 stays a whole
    // number.
    EXPECT_EQ(settingsEncoded(list[1]),
              R"({"amount":{"value":20,"currency":"EUR"},"notificationType":"DEBIT_GREATER_THAN"})");
}

TEST(NotificationSettingsModels, CustodyOrderSwitchesMayBeAbsentAndAreSentOnlyWhenSet) {
    // An absent switch stays empty and does not become false, so unknown and off remain distinct.
    const auto bare = settingsDecoded<CustodyAccountSettingsResponse>(R"({"sanityValue": "DATA_COMPLETE"})");
    EXPECT_EQ(bare, (CustodyAccountSettingsResponse{SanityValue::dataComplete, std::nullopt, std::nullopt}));
    // The key is written sanity_value here and sanityValue above; both spellings fill the same
    // field.
    const auto full = settingsDecoded<CustodyAccountSettingsResponse>(
        R"({"sanity_value": "INCOMPLETE_DATA", "buyOrderEnabled": true, "sellOrderEnabled": false})");
    EXPECT_EQ(full, (CustodyAccountSettingsResponse{SanityValue::incompleteData, true, false}));
    // With neither switch set the body is an empty object. A change to one switch can thus be sent
    // without saying anything about the other.
    EXPECT_EQ(settingsEncoded(CustodyAccountSettingsRequestBody{}), "{}");
    EXPECT_EQ(settingsEncoded(CustodyAccountSettingsRequestBody{true, std::nullopt}),
              R"({"buyOrderEnabled":true})");
    // A switch set to false is still set, so it must be sent; only an empty optional is left out.
    EXPECT_EQ(settingsEncoded(CustodyAccountSettingsRequestBody{std::nullopt, false}),
              R"({"sellOrderEnabled":false})");
    EXPECT_EQ(settingsEncoded(AliasResponse{"Ferien"}), R"({"alias":"Ferien"})");
}

} // namespace
} // namespace hvk
