// The registered devices: this device first, the others with their deregister buttons; a
// deregistration reloads the list when it succeeds and shows its error when it fails; without a
// vendor id no device is this one, so every device is listed and can be deregistered.
#include "Support/NotificationSettingsFakes.h"
#include "VestrelAppSettings/Devices/NotificationsChannelDetails.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace settingstest;

// The screen's own vendor id unless a test passes another. The match is by suffix, so a listed
// device with exactly this id counts as this one too.
constexpr const char* thisDevice = "0F5A6C2E-7B1D-4E8A-9C3F-2D4B6A8E1C07";

// Hosts the screen over a fake api and a hand-driven scheduler. Members are destroyed in reverse
// order, so host, declared last, takes the view down while the api, the scheduler and the session
// still exist.
struct DevicesScreen {
    SettingsLoggedIn session;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeDevicesApi> api = std::make_shared<FakeDevicesApi>();
    std::unique_ptr<TestHost> host;

    // Settles once before it returns, so the screen's first list request is already out and a test
    // can call answer() straight away.
    explicit DevicesScreen(std::string vendorIdentifier = thisDevice) {
        fixtures::useDesignFonts();
        // The factory hands out the same shared fake the test holds, so requests the view makes
        // are counted and answered through api.
        NotificationsChannelDetails view{
            {[a = api] { return a; }, [vendorIdentifier] { return vendorIdentifier; }, scheduler}};
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(view))).environmentObject(AppCore::sharedPointer()));
        settle();
    }
    void settle() {
        // One round is not enough: work released by the scheduler changes state, the host renders
        // it, and that can schedule more. The count is fixed, so a longer chain would be cut off
        // after four rounds.
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    // Needs an open list request: the constructor leaves the first one, a successful
    // deregistration the next.
    void answer(std::vector<DevicesResponse::PushRegisteredDevice> devices) {
        api->devices.succeed(DevicesResponse{std::move(devices)});
        settle();
    }
    // Only taps and settles; the request stays unanswered, so the test decides whether it succeeds
    // or fails.
    void deregister(const std::string& id) {
        host->find(byIdentifier("appsettings_devices_deregister_" + id)).tap();
        settle();
    }
};

// Both "push-XYZ" and "old-XYZ" end with "XYZ". The earlier one becomes current, the later one is
// dropped from both parts, and only "a" is left in others.
TEST(RegisteredDevicesSplit, ThisDeviceIsTheFirstWhoseIdEndsWithTheVendorId) {
    const std::vector<DevicesResponse::Device> devices{{std::nullopt, "Apple", "a", "iPad"},
                                                       {std::nullopt, "Apple", "push-XYZ", "iPhone"},
                                                       {std::nullopt, "Apple", "old-XYZ", "iPhone"}};
    const auto split = RegisteredDevicesSplit::make(devices, "XYZ");
    ASSERT_TRUE(split.current);
    EXPECT_EQ(split.current->deviceId, "push-XYZ");
    ASSERT_EQ(split.others.size(), 1u) << "a second match is neither this one nor another";
    EXPECT_EQ(split.others[0].deviceId, "a");
    // Without a vendor id nothing is split off: current stays empty and all three devices land in
    // others.
    const auto none = RegisteredDevicesSplit::make(devices, "");
    EXPECT_FALSE(none.current);
    EXPECT_EQ(none.others.size(), 3u);
}

// The answer puts this device between the two others, so it has to be picked out by its id and not
// by its position.
TEST(NotificationsChannelDetails, ListsThisDeviceFirstThenTheOthersByName) {
    DevicesScreen screen;
    // The request goes out when the screen appears, with no tap.
    ASSERT_EQ(screen.api->devices.count(), 1u);
    EXPECT_TRUE(screen.host->exists(byKind(ElementKind::progressView))) << "a spinner before the first list";
    screen.answer({settingsDevice("other-1", "Anna's tablet", "iPad"),
                   settingsDevice(thisDevice, "Mein Telefon"), settingsDevice("other-2", "", "iPhone")});
    EXPECT_FALSE(screen.host->exists(byKind(ElementKind::progressView)));
    EXPECT_EQ(screen.host->find(byIdentifier("appsettings_devices_current")).text(), "Mein Telefon");
    EXPECT_TRUE(
        screen.host->exists(byText(L10n::appsettings_notifications_channels_detail_other_devices_label())));
    // Looks for a part of the text, so the row may hold more than the device's name.
    EXPECT_TRUE(
        screen.host->find(byIdentifier("appsettings_devices_other_other-1")).text().find("Anna's tablet") !=
        std::string::npos);
    EXPECT_TRUE(
        screen.host->find(byIdentifier("appsettings_devices_other_other-2")).text().find("Apple iPhone") !=
        std::string::npos)
        << "brand and type without an alias";
    // The identifier ends with the device id, so this checks the button of one device while
    // other-1 still has its own.
    EXPECT_FALSE(
        screen.host->exists(byIdentifier(std::string("appsettings_devices_deregister_") + thisDevice)));
    EXPECT_EQ(screen.host->find(byIdentifier("appsettings_devices_deregister_other-1")).accessibilityLabel(),
              L10n::appsettings_notifications_channels_detail_deregister_voice());
}

// Each block builds its own screen, so no answer or request count carries over to the next.
TEST(NotificationsChannelDetails, ShortListsShowWhatTheyHold) {
    {
        DevicesScreen screen;
        screen.answer({});
        EXPECT_FALSE(screen.host->exists(byKind(ElementKind::progressView)));
        EXPECT_FALSE(screen.host->exists(byIdentifier("appsettings_devices_current")));
    }
    {
        DevicesScreen screen;
        screen.answer({settingsDevice(thisDevice, "Mein Telefon")});
        EXPECT_TRUE(screen.host->exists(byIdentifier("appsettings_devices_current")));
        // The heading belongs to the other devices and goes away with them, even though this
        // device is listed.
        EXPECT_FALSE(screen.host->exists(
            byText(L10n::appsettings_notifications_channels_detail_other_devices_label())));
    }
    {
        // A vendor id is set here, but the listed device does not match it, so there is no current
        // row.
        DevicesScreen screen;
        screen.answer({settingsDevice("other-1", "Anna's tablet")});
        EXPECT_FALSE(screen.host->exists(byIdentifier("appsettings_devices_current")));
        EXPECT_TRUE(screen.host->exists(byIdentifier("appsettings_devices_other_other-1")))
            << "a lone other device is still listed";
    }
    {
        DevicesScreen screen("");
        screen.answer({settingsDevice("a", "Eins"), settingsDevice("b", "Zwei")});
        EXPECT_FALSE(screen.host->exists(byIdentifier("appsettings_devices_current")))
            << "without a vendor id no device is this one";
        // With no current device each row keeps its button; the request must carry the id of the
        // tapped row.
        screen.deregister("a");
        ASSERT_EQ(screen.api->deregistrations.count(), 1u);
        EXPECT_EQ(screen.api->deregistrations.requests->back(), "a");
    }
}

TEST(NotificationsChannelDetails, ADeregistrationReloadsWhenItSucceedsAndShowsItsErrorWhenItFails) {
    DevicesScreen screen;
    screen.answer({settingsDevice(thisDevice, "Mein Telefon"), settingsDevice("other-1", "Tablet"),
                   settingsDevice("other-2", "Alt")});
    screen.deregister("other-1");
    // The first request is still unanswered, so this tap shows that a running deregistration does
    // not block the button.
    screen.deregister("other-1");
    ASSERT_EQ(screen.api->deregistrations.count(), 2u) << "each tap sends";
    screen.api->deregistrations.fail(settingsApiError(409, "Gerät unbekannt"));
    screen.settle();
    // The one request counted is the first load from the constructor.
    EXPECT_EQ(screen.api->devices.count(), 1u) << "no reload after a failure";
    ASSERT_TRUE(screen.host->exists(byIdentifier("appsettings_devices_deregister_error")));
    EXPECT_TRUE(screen.host->find(byIdentifier("appsettings_devices_deregister_error"))
                    .text()
                    .find(L10n::appsettings_notifications_channels_detail_deregister_failed_text()) !=
                std::string::npos);
    EXPECT_TRUE(screen.host->exists(byIdentifier("appsettings_devices_other_other-1"))) << "the list stays";

    // The error of the failed attempt is still on screen here; the success that follows has to
    // remove it.
    screen.deregister("other-2");
    screen.api->deregistrations.succeed(DeviceDeregisterResponse{"other-2"});
    screen.settle();
    ASSERT_EQ(screen.api->devices.count(), 2u) << "a success reloads the list";
    EXPECT_FALSE(screen.host->exists(byIdentifier("appsettings_devices_deregister_error")));
    // The reload is asked for but not answered, so the old rows, the deregistered device included,
    // are still shown.
    EXPECT_TRUE(screen.host->exists(byIdentifier("appsettings_devices_other_other-2")))
        << "until the new list comes";
    // The row goes because the new list lacks it, not because the deregistration was confirmed.
    screen.answer({settingsDevice(thisDevice, "Mein Telefon"), settingsDevice("other-1", "Tablet")});
    EXPECT_FALSE(screen.host->exists(byIdentifier("appsettings_devices_other_other-2")));
}

} // namespace
} // namespace hvk
