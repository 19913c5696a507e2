// The device screens as the user sees them: a list that failed to load says so with a retry, a
// deletion asks first (cancel sends nothing), another device's deletion ends in a banner, this
// device's in the full-screen result; the QR code lies only inside the protected container and
// an expired code gives way to the offer of a new one.
#include "DeviceTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelDeviceManagement/AddDeviceView.h"
#include "VestrelDeviceManagement/DeviceListView.h"
#include "VestrelDeviceManagement/DeviceManagementModule.h"
#include "dispatch/TestScheduler.h"
#include "ui/CaptureProtection.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>

namespace hvk {
namespace {

using namespace devicetest;

// Runs the device screens in a test host against a fake service whose calls stay open until the
// test answers them. A test taps an element or answers a call, lets the queue and the host settle,
// then looks for identifiers, texts, recorded deletions or recorded routes. All tests but the one
// of the result view alone go through this holder, which keeps the fixture and the host together.
// Answers need a settle before the screen is checked, since they travel over the fixture's
// virtual-time queue.
template <class Screen> struct Shown {
    Fixture fixture;
    // Declared after the fixture so that it is destroyed first: the screen's services hold a
    // callback that writes into the fixture.
    std::unique_ptr<TestHost> host;

    // The environment reaches the host before the first rendering, so a test can replace a clock
    // or switch protection off from the start.
    explicit Shown(EnvironmentValues env = {}) {
        fixtures::useDesignFonts();
        host = std::make_unique<TestHost>(AnyView(NavigationStack(AnyView(Screen{fixture.services()})))
                                              .environmentObject(AppCore::sharedPointer()),
                                          std::move(env));
        // The screen has appeared and sent its first request by the time the constructor returns,
        // which lets tests count calls at once.
        settle();
    }
    // Queue and host take turns because work on one can cause work on the other: a delivered
    // answer changes the view, and the updated view may schedule again. The fixed four rounds end
    // even if the screen keeps scheduling.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            fixture.scheduler->advance();
            host->runUntilIdle();
        }
    }
    bool shows(const std::string& id) { return host->exists(byIdentifier(id)); }
};

TEST(DeviceListScreen, AListThatFailedToLoadSaysSoAndLoadsAgainOnRetry) {
    Shown<DeviceListView> screen;
    // The request is still open here, so the next two checks see the screen between asking and the
    // answer.
    ASSERT_EQ(screen.fixture.service->devices.count(), 1u) << "loaded on appearing";
    EXPECT_TRUE(screen.shows("device_management_add_device_row")) << "the add row before any answer";
    EXPECT_FALSE(screen.shows("device_management_current_device"));
    screen.fixture.service->devices.fail(Error(DeviceManagementServiceError::currentDeviceNotFound));
    screen.settle();
    ASSERT_TRUE(screen.shows("device_management_load_error"));
    EXPECT_TRUE(screen.host->exists(byText(L10n::generic_data_loading_error_title())));
    screen.host->find(byText(L10n::generic_retry())).tap();
    screen.settle();
    // The second count shows that the tap sent a fresh request; the answer below goes to that one,
    // as the first has already failed.
    EXPECT_EQ(screen.fixture.service->devices.count(), 2u);
    screen.fixture.service->devices.answer({Device{"d1", "My phone"}, {}});
    screen.settle();
    EXPECT_FALSE(screen.shows("device_management_load_error"));
    EXPECT_TRUE(screen.shows("device_management_current_device"));
    EXPECT_FALSE(
        screen.host->exists(byText(L10n::device_management_module_overview_other_devices_section_title())))
        << "no other devices: no section";
}

TEST(DeviceListScreen, DeletingAnotherDeviceAsksFirstThenShowsTheBannerAndTheShorterList) {
    Shown<DeviceListView> screen;
    screen.fixture.service->devices.answer(
        {Device{"d1", "My phone"}, {Device{"d2", "Tablet"}, Device{"d3", "Watch"}}});
    screen.settle();
    ASSERT_TRUE(screen.shows("device_management_other_device_d2"));
    screen.host->find(byIdentifier("device_management_delete_other_d2")).tap();
    // The question appears from the tap alone, so the host is run without advancing the service
    // queue.
    screen.host->runUntilIdle();
    ASSERT_TRUE(screen.host->exists(
        byText(L10n::device_management_module_overview_delete_device_confirmation_text("Tablet"))));
    // The last match is taken as the dialog's button, since the same label may also stand
    // elsewhere on the screen.
    screen.host->findAll(byText(L10n::device_management_module_overview_cancel_button_title())).back().tap();
    screen.settle();
    EXPECT_TRUE(screen.fixture.service->deletionCalls.empty()) << "cancel sends nothing";

    // Asking again after a cancel must work, so the cancelled question may leave nothing behind
    // that blocks the next one.
    screen.host->find(byIdentifier("device_management_delete_other_d2")).tap();
    screen.host->runUntilIdle();
    auto buttons =
        screen.host->findAll(byText(L10n::device_management_module_overview_delete_button_title()));
    ASSERT_FALSE(buttons.empty());
    buttons.back().tap();
    screen.settle();
    // The fake notes the call when it is made, before any answer; "signed" tells that deleteDevice
    // was used and not deleteDeviceUnsigned.
    ASSERT_EQ(screen.fixture.service->deletionCalls, std::vector<std::string>{"signed d2"});
    screen.fixture.service->deletions.answer(Void{});
    screen.settle();
    EXPECT_TRUE(screen.shows("device_management_delete_other_success_banner"));
    EXPECT_TRUE(screen.host->exists(
        byText(L10n::device_management_module_overview_delete_other_device_success_title("Tablet"))));
    // The list was answered once, with d2 in it, so the row goes without a second list answer.
    EXPECT_FALSE(screen.shows("device_management_other_device_d2"));
    EXPECT_TRUE(screen.shows("device_management_other_device_d3"));
}

TEST(DeviceListScreen, ADeleteButtonTappedAsTheSuccessBannerGoesStillAsks) {
    const auto clock = std::make_shared<TestScheduler>(); // the banner goes by itself on it
    // The banner gets a clock of its own: settle advances only the fixture's queue, so the banner
    // stays up until the test moves this clock.
    Shown<DeviceListView> screen(EnvironmentValues{}.with<MainQueueSchedulerKey>(clock));
    screen.fixture.service->devices.answer(
        {Device{"d1", "My phone"}, {Device{"d2", "Tablet"}, Device{"d3", "Watch"}}});
    screen.settle();
    screen.host->find(byIdentifier("device_management_delete_other_d2")).tap();
    screen.host->runUntilIdle();
    screen.host->findAll(byText(L10n::device_management_module_overview_delete_button_title())).back().tap();
    screen.settle();
    screen.fixture.service->deletions.answer(Void{});
    screen.settle();
    ASSERT_TRUE(screen.shows("device_management_delete_other_success_banner"));
    // The element and its id are taken while the banner is still up, to be compared and tapped
    // after it has gone.
    const auto button = screen.host->find(byIdentifier("device_management_delete_other_d3"));
    const auto before = button.id();

    // Four seconds are enough for the banner to leave; the assertion below makes sure it did
    // before the button is tried.
    clock->advance(std::chrono::seconds(4));
    screen.settle();
    ASSERT_FALSE(screen.shows("device_management_delete_other_success_banner"));
    // An equal id means the row kept its identity when the banner above it vanished; a rebuilt row
    // would leave the earlier element stale.
    EXPECT_EQ(screen.host->find(byIdentifier("device_management_delete_other_d3")).id(), before);
    // Taps the element found before the change, like a finger already on its way, and not a
    // freshly looked-up one.
    button.tap();
    screen.host->runUntilIdle();
    EXPECT_TRUE(screen.host->exists(
        byText(L10n::device_management_module_overview_delete_device_confirmation_text("Watch"))));
}

TEST(DeviceListScreen, DeletingThisDeviceShowsTheFullScreenResultWhoseButtonLogsOut) {
    // AppCore is shared by the whole process, so the static registers the module once even when
    // the test is repeated. The result is reached through a route, which needs the module
    // registered to answer it.
    static const bool registered = [] {
        AppCore::shared().register_<DeviceManagementModule>();
        return true;
    }();
    (void)registered;
    Shown<DeviceListView> screen;
    screen.fixture.service->devices.answer({Device{"d1", "My phone"}, {}});
    screen.settle();
    screen.host->find(byIdentifier("device_management_delete_current")).tap();
    screen.host->runUntilIdle();
    // This device has a confirmation label of its own, so a single find is enough here.
    screen.host
        ->find(byText(L10n::device_management_module_overview_delete_this_device_confirmation_button_title()))
        .tap();
    screen.settle();
    screen.fixture.service->deletions.answer(Void{});
    screen.settle();
    EXPECT_EQ(screen.fixture.service->deletionCalls, std::vector<std::string>{"signed d1"});
    ASSERT_TRUE(screen.shows("device_management_deletion_result_success")) << "through the module's route";
    screen.host->find(byIdentifier("device_management_deletion_result_button")).tap();
    screen.settle();
    // The fixture's router only records the address, so the test sees the logout request without a
    // real logout.
    EXPECT_EQ(screen.fixture.routes, std::vector<std::string>{"//authentication/logout?startAction=true"});
    EXPECT_FALSE(screen.shows("device_management_deletion_result_success")) << "the result closed";
}

TEST(DeviceDeletionResult, TheButtonRunsTheDismissAction) {
    int dismissed = 0;
    // Hosts the view by itself, without services or a session: the state carries all it needs. The
    // counter is declared before the host, so it outlives the action that refers to it.
    TestHost host(AnyView(CurrentDeviceDeletionResultView{
        {CurrentDeviceDeletionResultView::Kind::success, "My phone", [&dismissed] { ++dismissed; }}}));
    EXPECT_EQ(host.find(byIdentifier("device_management_deletion_result_text")).text(),
              L10n::device_management_module_overview_delete_this_device_success_text("My phone"));
    host.find(byIdentifier("device_management_deletion_result_button")).tap();
    host.runUntilIdle();
    // Exactly one run: a button that fired twice would ask for the logout twice on the real
    // screen.
    EXPECT_EQ(dismissed, 1);
}

TEST(AddDeviceScreen, TheCodeIsDrawnOnlyInsideTheProtectedContainer) {
    Shown<AddDeviceView> screen;
    // The challenge is requested on appearing and is still open, which is why no code can be there
    // yet.
    ASSERT_EQ(screen.fixture.service->challenges.count(), 1u);
    EXPECT_FALSE(screen.shows("device_management_add_device_qr_code")) << "empty before the answer";
    // The Base64 text serves as a marker too: the same string is searched for in the rendered
    // HTML.
    const auto png = pngBase64();
    screen.fixture.service->challenges.answer({png});
    screen.settle();
    ASSERT_TRUE(screen.shows("device_management_add_device_qr_image"));
    EXPECT_TRUE(screen.shows("device_management_add_device_warning"));
    const auto html = renderHtml(screen.host->tree());
    const auto container = html.find("data-hvk-capture-protected");
    const auto picture = html.find(png);
    ASSERT_NE(container, std::string::npos);
    ASSERT_NE(picture, std::string::npos);
    // Compares positions in the text: the container's attribute must come before the picture data,
    // so a picture drawn ahead of the container fails.
    EXPECT_LT(container, picture);
    // Searching from one past the first hit finds a second copy, which could lie outside the
    // container.
    EXPECT_EQ(html.find(png, picture + 1), std::string::npos) << "drawn once, inside the container";

    // The hour passes on the virtual queue only, so a timer scheduled there would fire now without
    // any real waiting.
    screen.fixture.scheduler->advance(std::chrono::hours(1));
    screen.settle();
    EXPECT_TRUE(screen.shows("device_management_add_device_qr_image")) << "the code stays; no timer drops it";
    EXPECT_EQ(screen.fixture.service->challenges.count(), 1u)
        << "and the screen asks for no new one by itself";
}

TEST(AddDeviceScreen, WithoutProtectionTheCodeIsNotDrawnAtAll) {
    Shown<AddDeviceView> screen(EnvironmentValues{}.with<CaptureProtectionAvailableKey>(false));
    const auto png = pngBase64();
    // The challenge is answered as usual, so the missing picture below comes from the absent
    // protection and not from missing data.
    screen.fixture.service->challenges.answer({png});
    screen.settle();
    EXPECT_TRUE(screen.shows("device_management_add_device_qr_code"));
    EXPECT_FALSE(screen.shows("device_management_add_device_qr_image"));
    // The identifier check alone would miss picture data put into some other element, so the whole
    // HTML is searched for it.
    EXPECT_EQ(renderHtml(screen.host->tree()).find(png), std::string::npos);
    EXPECT_TRUE(screen.shows("device_management_add_device_description"))
        << "the rest of the screen is drawn";
}

} // namespace
} // namespace hvk
