// The offline notification settings: every answer file decodes as its call's answer, and what a
// write sends is what the next read answers (channels, contract switches, alerts, order switches
// and aliases per account); the device list leads with this device and loses deregistered ones.
#include "VestrelAppSettings/Api/AppSettingsDevices.h"
#include "VestrelAppSettings/Api/OfflineNotificationSettings.h"
#include "VestrelAppSettings/Api/VeslApiNotificationSettings.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"
#include "foundation/TemporaryDirectory.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace hvk {
namespace {

// The address is on loopback and no test here starts a server there, so the answers have to come
// from the files and the in-memory state.
std::shared_ptr<ServerConfig> settingsOfflineConfig() {
    return std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9");
}

// The checks are `EXPECT` because the fatal `ASSERT` macros need a function that returns void.
// After a failure the test goes on with a default value, so `T` must be default-constructible.
// Writes use this helper as well, for its checks alone.
template <class T> T settingsOfflineValue(const AnyPublisher<T, Error>& call) {
    auto outcome = resttest::await(call);
    EXPECT_FALSE(outcome.error) << (outcome.error ? outcome.error->description() : "");
    EXPECT_EQ(outcome.values.size(), 1u);
    return outcome.values.empty() ? T{} : outcome.values[0];
}

// `state` must stay declared before `api`: members are initialised in declaration order, and the
// initialiser of `api` passes `state` on. Each test creates its own fixture, so writes of one test
// don't reach the next.
struct SettingsOffline {
    std::shared_ptr<OfflineNotificationSettings> state = std::make_shared<OfflineNotificationSettings>();
    VeslOfflineMocksNotificationSettings api{
        settingsOfflineConfig(), VeslOfflineMocksNotificationSettings::appSettingsBundle(), state};
};

// The result points into `list`, so the caller keeps the response in a named local for as long as
// it uses the pointer. A missing type gives null.
const ChannelSetting* settingsChannel(const NotificationsChannelResponse& list,
                                      ChannelSetting::ChannelType type) {
    const auto found = std::find_if(list.channelSettings.begin(), list.channelSettings.end(),
                                    [type](const ChannelSetting& s) { return s.type == type; });
    return found == list.channelSettings.end() ? nullptr : &*found;
}

TEST(NotificationSettingsOffline, EveryAnswerFileDecodes) {
    SettingsOffline offline;
    auto& api = offline.api;
    const auto channels = settingsOfflineValue(api.getNotificationChannels());
    for (const auto type : {ChannelSetting::ChannelType::push, ChannelSetting::ChannelType::sms,
                            ChannelSetting::ChannelType::email})
        EXPECT_TRUE(settingsChannel(channels, type)) << "the demo offers every channel";
    // This count and the one below mirror the answer files. Adding or removing an entry there
    // means changing the number here, and for the alerts also the 4 expected after a write in the
    // next test.
    EXPECT_EQ(settingsOfflineValue(api.getContractNotificationSettings()).notificationSettings.size(), 5u);
    EXPECT_EQ(
        settingsOfflineValue(api.getAccountNotificationSettings("A")).accountNotificationSettings.size(), 4u);
    EXPECT_FALSE(settingsOfflineValue(api.getAccountAlias("A")).alias.empty());
    // Before a write, the alias depends neither on the account id nor on the kind of account:
    // custody account `B` and account `A` get equal answers.
    EXPECT_EQ(settingsOfflineValue(api.getCustodyAccountAlias("B")),
              settingsOfflineValue(api.getAccountAlias("A")));
    EXPECT_TRUE(settingsOfflineValue(api.getCustodyAccountSettings("D")).buyOrderEnabled.has_value());
    // The device files are read straight from the bundle, because the fixture's `api` is used for
    // the notification settings. The last test covers the device calls themselves.
    const auto& bundle = VeslOfflineMocksNotificationSettings::appSettingsBundle();
    const auto devices = bundle.contents(VeslOfflineMocksNotificationSettings::devicesFile, "json");
    ASSERT_TRUE(devices);
    EXPECT_GE(JSONDecoder::shared().decode<DevicesResponse>(*devices).pushRegisteredDevices.size(), 2u);
    const auto deregistered =
        bundle.contents(VeslOfflineMocksNotificationSettings::deviceDeregisterFile, "json");
    ASSERT_TRUE(deregistered);
    // A failed decode throws, and this check turns that into a plain test failure. The content of
    // the answer doesn't matter here.
    EXPECT_NO_THROW(JSONDecoder::shared().decode<DeviceDeregisterResponse>(*deregistered));
}

TEST(NotificationSettingsOffline, WritesAreWhatTheNextReadsAnswer) {
    SettingsOffline offline;
    auto& api = offline.api;
    using Type = ChannelSetting::ChannelType;
    const auto before = settingsOfflineValue(api.getNotificationChannels());
    // This copies the address out of the first answer, to be compared after the write. It is taken
    // from the file's answer rather than spelled out, so the demo address can change without
    // touching the test.
    const auto mailBefore = settingsChannel(before, Type::email)->value;

    // A push entry carries no address; a switched-off channel without address keeps its address.
    settingsOfflineValue(api.updateNotificationChannels({{{Type::push, std::nullopt, true},
                                                          {Type::sms, "+41 79 123 45 67", true},
                                                          {Type::email, std::nullopt, false}}}));
    const auto after = settingsOfflineValue(api.getNotificationChannels());
    EXPECT_EQ(*settingsChannel(after, Type::push), (ChannelSetting{Type::push, std::nullopt, true}));
    // The number comes back with its blanks: the offline state stores the text as written and
    // doesn't reformat it.
    EXPECT_EQ(*settingsChannel(after, Type::sms), (ChannelSetting{Type::sms, "+41 79 123 45 67", true}));
    EXPECT_EQ(*settingsChannel(after, Type::email), (ChannelSetting{Type::email, mailBefore, false}));
    // Three entries were written and the list has its old length, so a write replaces the entry of
    // the same type instead of adding one.
    EXPECT_EQ(after.channelSettings.size(), before.channelSettings.size());

    // One switch is turned off and another on, so neither a write that ignores its flag nor one
    // that keeps just the latest type would pass.
    settingsOfflineValue(
        api.updateContractNotificationSetting(false, appsettings::NotificationType::secureEmail));
    settingsOfflineValue(
        api.updateContractNotificationSetting(true, appsettings::NotificationType::paymentVisa));
    // The loop ranges over a member of a temporary response. Binding directly to the data member
    // keeps the whole response alive for the loop; going through a function that returns a
    // reference would not give that guarantee.
    for (const auto& setting :
         settingsOfflineValue(api.getContractNotificationSettings()).notificationSettings) {
        if (setting.type == appsettings::NotificationType::secureEmail)
            EXPECT_FALSE(setting.enabled);
        if (setting.type == appsettings::NotificationType::paymentVisa)
            EXPECT_TRUE(setting.enabled);
    }

    using Alert = AccountNotificationSetting::NotificationType;
    // The amount of 250 CHF makes this alert differ from the one of the same kind in the answer
    // file, so finding it again can only come from the write.
    const AccountNotificationSetting low{Amount{Decimal(250), "CHF"}, Alert::balanceLessThan};
    settingsOfflineValue(api.updateAccountNotificationSetting("A-1", low));
    const auto alerts =
        settingsOfflineValue(api.getAccountNotificationSettings("A-1")).accountNotificationSettings;
    EXPECT_EQ(std::count(alerts.begin(), alerts.end(), low), 1) << "replaces the alert of its kind";
    // The file supplies four alerts. Replacing the one of this kind leaves four, while appending
    // would give five.
    EXPECT_EQ(alerts.size(), 4u);
    const auto other =
        settingsOfflineValue(api.getAccountNotificationSettings("A-2")).accountNotificationSettings;
    EXPECT_EQ(std::count(other.begin(), other.end(), low), 0) << "per account";

    settingsOfflineValue(api.updateAccountAlias("A-1", "Ferien"));
    EXPECT_EQ(settingsOfflineValue(api.getAccountAlias("A-1")).alias, "Ferien");
    // The same id is used for both kinds of account on purpose: an alias store keyed by the id
    // alone would return `Ferien` here.
    EXPECT_NE(settingsOfflineValue(api.getCustodyAccountAlias("A-1")).alias, "Ferien")
        << "custody aliases apart";
    settingsOfflineValue(api.updateCustodyAccountAlias("A-1", "Depot"));
    EXPECT_EQ(settingsOfflineValue(api.getCustodyAccountAlias("A-1")).alias, "Depot");

    const auto custody = settingsOfflineValue(api.getCustodyAccountSettings("D-1"));
    // The new value is the opposite of whatever the file says, with an absent switch counted as
    // off: true is written as false, and false or absent as true. The write is thus a real change
    // whatever the demo data holds.
    settingsOfflineValue(
        api.updateCustodyAccountSettings("D-1", {std::nullopt, !custody.sellOrderEnabled.value_or(false)}));
    const auto changed = settingsOfflineValue(api.getCustodyAccountSettings("D-1"));
    EXPECT_EQ(changed.buyOrderEnabled, custody.buyOrderEnabled) << "an absent switch stays";
    EXPECT_EQ(changed.sellOrderEnabled, !custody.sellOrderEnabled.value_or(false));
}

TEST(NotificationSettingsOffline, DevicesLeadWithThisDeviceAndLoseDeregisteredOnes) {
    auto state = std::make_shared<OfflineNotificationSettings>();
    // The defaults live in a temporary folder, so the test neither reads nor changes stored
    // settings. `folder` is declared before `store` and is therefore destroyed after this
    // function's own pointer to it.
    ScopedTemporaryDirectory folder{"devices"};
    auto store = std::make_shared<DefaultsStore>(folder.path());
    PushDeviceContext context;
    // Each call wraps the same `store`, so a value written through one `UserDefaults` can be read
    // through the next.
    context.defaults = [store] { return UserDefaults(store); };
    // The fixed identifier and the model below are what the first entry of the list is compared
    // with.
    context.identifierForVendor = [] { return UUID::parse("0F5A6C2E-7B1D-4E8A-9C3F-2D4B6A8E1C07"); };
    context.model = "iPhone15,2";
    VeslOfflineMocksAppSettingsDevices api(settingsOfflineConfig(), context,
                                           VeslOfflineMocksNotificationSettings::appSettingsBundle(), state);
    const auto devices = settingsOfflineValue(api.getRegisteredDevices(std::nullopt)).pushRegisteredDevices;
    // Index 0 is this device and index 1 the one to be removed; a third entry means the list still
    // holds another device afterwards. The check is fatal because of the indexing below.
    ASSERT_GE(devices.size(), 3u);
    EXPECT_EQ(devices[0].device.deviceId, "0F5A6C2E-7B1D-4E8A-9C3F-2D4B6A8E1C07");
    EXPECT_EQ(devices[0].device.type, "iPhone15,2");
    const auto other = devices[1].device.deviceId;
    EXPECT_EQ(settingsOfflineValue(api.deregisterDevice(other)).deviceId, other);
    const auto left = settingsOfflineValue(api.getRegisteredDevices(std::nullopt)).pushRegisteredDevices;
    // One entry fewer, and no entry with that id, together show that the call removed that device
    // and left the number of the others unchanged.
    EXPECT_EQ(left.size(), devices.size() - 1);
    EXPECT_TRUE(std::none_of(left.begin(), left.end(),
                             [&](const auto& entry) { return entry.device.deviceId == other; }));

    // Fresh containers keep these registrations out of the shared one. With the flag false,
    // nothing may be registered for the protocol, so `optional` comes back empty.
    Container live;
    registerAppSettingsDeviceAnswers(live, false);
    EXPECT_FALSE(live.optional<VeslApiDevicesProtocol>()) << "live calls stay the core's";

    // Offline, these answers win over the core's, which sit in the registry resolutions go through.
    Container offline;
    offline.register_<ServerConfig>([] { return settingsOfflineConfig(); });
    // The core's answers go into a child registry that then becomes the root. A registration made
    // in `main` alone would be hidden behind the child's, so `setRoot` has to come before
    // `registerAppSettingsDeviceAnswers` for the test to show which one wins.
    auto& core = offline.makeChildRegistry(offline.main());
    core.register_<VeslApiDevicesProtocol>(
        [](Container& c) { return std::make_shared<VeslOfflineMocksDevices>(c.resolve<ServerConfig>()); });
    offline.setRoot(core);
    registerAppSettingsDeviceAnswers(offline, true);
    // Both registrations satisfy the same protocol, so resolving alone proves nothing. The cast
    // gives null unless the object is the one from this module.
    EXPECT_TRUE(std::dynamic_pointer_cast<VeslOfflineMocksAppSettingsDevices>(
        offline.resolve<VeslApiDevicesProtocol>()));
}

} // namespace
} // namespace hvk
