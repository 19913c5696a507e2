// The device list's state: the load split into this device and the others, deletions routed by
// whether the device is this one (both signed), their banners and results, the logout after this
// device is gone and the overlay cleared 1.5 s later in virtual time.
#include "DeviceTestSupport.h"
#include "VestrelDeviceManagement/DeviceListViewModel.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hvk {
namespace {

using namespace devicetest;
using namespace std::chrono_literals;

// The ids are what the model compares. The phone is the one that loaded() answers as the current
// device.
const Device phone{"d1", "My phone"};
const Device tablet{"d2", "Tablet"};
const Device watch{"d3", "Watch"};

struct DeviceListModel : ::testing::Test {
    Fixture fixture;
    std::shared_ptr<DeviceListViewModel> model = std::make_shared<DeviceListViewModel>(fixture.services());

    // Brings the model to its usual starting point: the phone as this device and the given others.
    // It leaves one load counted in the fake service, which later count checks include.
    void loaded(std::vector<Device> others = {tablet, watch}) {
        model->loadDevices();
        fixture.settle();
        fixture.service->devices.answer({phone, std::move(others)});
        fixture.settle();
    }
    // Lets the request reach the fake before answering it, then settles again so that the outcome
    // is published.
    void deleteAndAnswer(const Device& device) {
        model->requestDeletion(device);
        fixture.settle();
        fixture.service->deletions.answer(Void{});
        fixture.settle();
    }
    // The same round as deleteAndAnswer, ending in the given error.
    void deleteAndFail(const Device& device, const Error& error) {
        model->requestDeletion(device);
        fixture.settle();
        fixture.service->deletions.fail(error);
        fixture.settle();
    }
};

TEST_F(DeviceListModel, NothingLoadsAtCreationThenALoadSplitsThisDeviceFromTheOthers) {
    fixture.settle();
    EXPECT_EQ(fixture.service->devices.count(), 0u);
    model->loadDevices();
    fixture.settle();
    EXPECT_TRUE(model->isLoading.peek());
    // Called while the first load is unanswered; the count below must stay at one.
    model->loadDevices();
    fixture.settle();
    EXPECT_EQ(fixture.service->devices.count(), 1u) << "no second load while one runs";
    fixture.service->devices.answer({phone, {tablet, watch}});
    fixture.settle();
    EXPECT_FALSE(model->isLoading.peek());
    EXPECT_EQ(model->currentDevice.peek(), phone);
    EXPECT_EQ(model->otherDevices.peek(), (std::vector<Device>{tablet, watch}));
    EXPECT_FALSE(model->error.peek());
}

TEST_F(DeviceListModel, AFailedLoadIsKeptAndLeavesTheSectionsAsTheyWere) {
    loaded();
    model->loadDevices();
    fixture.settle();
    // This error is neither a lost connection, a server error nor unauthorized, so it belongs in
    // the list's own row.
    fixture.service->devices.fail(Error(DeviceManagementServiceError::currentDeviceNotFound));
    fixture.settle();
    ASSERT_TRUE(model->error.peek());
    EXPECT_TRUE(DeviceListViewModel::showsLoadErrorRow(*model->error.peek()));
    EXPECT_EQ(model->currentDevice.peek(), phone);
    EXPECT_EQ(model->otherDevices.peek()->size(), 2u);

    // A row is expected only where no other screen is meant to take over: 404 and a timeout give
    // one, while 500, offline and 401 do not.
    const struct {
        Error error;
        bool row;
    } cases[] = {{httpError(404), true},
                 {Error(APIError::timeout()), true},
                 {httpError(500), false},
                 {offline(), false},
                 {httpError(401), false}};
    for (const auto& c : cases)
        EXPECT_EQ(DeviceListViewModel::showsLoadErrorRow(c.error), c.row) << c.error.description();
}

TEST_F(DeviceListModel, EveryDeletionIsSignedAndThisDeviceTakesItsOwnPath) {
    // Nothing is loaded yet, so there is no current device to compare with and the deletion takes
    // the other path.
    model->requestDeletion(tablet);
    fixture.settle();
    EXPECT_TRUE(fixture.service->deletionCalls.size() == 1 && model->deleteOtherDeviceProvider->input.peek())
        << "without a current device every device is another one";
    loaded();
    // Same id as the phone but another name. Comparing whole devices would send it down the path
    // for other devices.
    model->requestDeletion(Device{"d1", "renamed"});
    fixture.settle();
    EXPECT_EQ(model->deleteCurrentDeviceProvider->input.peek()->id, "d1") << "matched by id alone";
    // Goes to the other provider while the deletion of d1 is still unanswered, so both requests
    // reach the service.
    model->requestDeletion(watch);
    fixture.settle();
    EXPECT_EQ(fixture.service->deletionCalls,
              (std::vector<std::string>{"signed d2", "signed d1", "signed d3"}))
        << "no deletion is sent unsigned";
}

TEST_F(DeviceListModel, DeletingAnotherDeviceRemovesItsRowsAndShowsTheSuccessBanner) {
    // The tablet is listed twice on purpose: removal goes by id and must take both entries,
    // leaving just the watch.
    loaded({tablet, watch, tablet});
    deleteAndAnswer(tablet);
    EXPECT_TRUE(model->showsOtherDeviceSuccessBanner.peek());
    EXPECT_EQ(model->deletedDeviceName.peek(), "Tablet");
    EXPECT_EQ(model->otherDevices.peek(), std::vector<Device>{watch});
    // The one load is that of loaded(); the row was removed from the list in memory.
    EXPECT_EQ(fixture.service->devices.count(), 1u) << "the list is not loaded again";
}

TEST_F(DeviceListModel, ASecondDeletionReplacesARunningOne) {
    loaded();
    model->requestDeletion(tablet);
    fixture.settle();
    // Both are other devices and share one provider, so this input replaces the tablet's request
    // before it was answered.
    model->requestDeletion(watch);
    fixture.settle();
    // Index 0 is the tablet's replaced request. Its late answer must neither raise the banner nor
    // remove a row.
    fixture.service->deletions.answer(Void{}, 0);
    fixture.settle();
    EXPECT_FALSE(model->showsOtherDeviceSuccessBanner.peek())
        << "the cancelled deletion's outcome is not shown";
    // Index 1 is the watch's request, the one whose outcome counts, so only the watch leaves the
    // list.
    fixture.service->deletions.answer(Void{}, 1);
    fixture.settle();
    EXPECT_EQ(model->deletedDeviceName.peek(), "Watch");
    EXPECT_EQ(model->otherDevices.peek(), std::vector<Device>{tablet});
}

TEST_F(DeviceListModel, AFailedDeletionOfAnotherDeviceShowsABannerUnlessAnErrorScreenShowsIt) {
    const struct {
        Error error;
        bool banner;
    } cases[] = {{httpError(404), true}, {httpError(500), false}, {offline(), false}};
    for (const auto& c : cases) {
        // Each case starts with a fresh fake, so calls and load counts do not carry over. The
        // model is built after it, because it takes its services from the fixture.
        fixture.service = std::make_shared<FakeDeviceService>();
        model = std::make_shared<DeviceListViewModel>(fixture.services());
        loaded();
        deleteAndFail(watch, c.error);
        EXPECT_EQ(model->showsOtherDeviceErrorBanner.peek(), c.banner) << c.error.description();
        // The error is kept in each case, with or without a banner, since the full-screen display
        // reads it.
        EXPECT_TRUE(model->otherDeviceError.peek());
        EXPECT_EQ(model->deletedDeviceName.peek(), "Watch");
        EXPECT_EQ(model->otherDevices.peek()->size(), 2u) << "nothing removed";
    }
}

TEST_F(DeviceListModel, DeletingThisDeviceShowsTheResultAndItsButtonLogsOutOnce) {
    loaded();
    deleteAndAnswer(phone);
    EXPECT_TRUE(model->showsCurrentDeviceSuccessScreen.peek());
    EXPECT_EQ(model->deletedDeviceName.peek(), "My phone");
    // The deletion alone must not end the session; the user first sees the result and presses its
    // button.
    EXPECT_TRUE(fixture.routes.empty()) << "no logout before the button";

    model->logOutAfterDeletion();
    EXPECT_TRUE(model->isLoading.peek());
    EXPECT_FALSE(model->showsCurrentDeviceSuccessScreen.peek());
    EXPECT_EQ(fixture.routes, std::vector<std::string>{"//authentication/logout?startAction=true"});
    // One millisecond short of the delay, so this and the next step pin the reset to exactly 1.5
    // s.
    fixture.scheduler->advance(1499ms);
    EXPECT_TRUE(model->isLoading.peek()) << "the overlay stays until 1.5 s have passed";
    fixture.scheduler->advance(1ms);
    EXPECT_FALSE(model->isLoading.peek());
    // The reset only hides the overlay and sends no second logout.
    EXPECT_EQ(fixture.routes.size(), 1u);
}

TEST_F(DeviceListModel, TheDelayedResetDoesNothingOnceTheListIsGone) {
    loaded();
    model->logOutAfterDeletion();
    // Watches the model without owning it. That it expires although a reset is pending shows that
    // the scheduled closure does not keep it alive.
    std::weak_ptr<DeviceListViewModel> weak = model;
    model.reset();
    EXPECT_TRUE(weak.expired());
    // Passes the 1.5 s at which the reset would have run. There is nothing left to check but that
    // the closure does not touch the destroyed model.
    fixture.scheduler->advance(2s);
}

TEST_F(DeviceListModel, AFailedDeletionOfThisDeviceShowsTheFailureResultUnlessOfflineOrUnauthorized) {
    // Here a 500 does open the model's own screen, unlike for another device, where it raises no
    // banner. Offline and 401 leave only the stored error.
    const struct {
        Error error;
        bool screen;
    } cases[] = {{httpError(500), true}, {httpError(404), true}, {offline(), false}, {httpError(401), false}};
    for (const auto& c : cases) {
        // A new service and model per case, so a flag raised by one case cannot be taken for the
        // result of the next.
        fixture.service = std::make_shared<FakeDeviceService>();
        model = std::make_shared<DeviceListViewModel>(fixture.services());
        loaded();
        deleteAndFail(phone, c.error);
        EXPECT_EQ(model->showsCurrentDeviceErrorScreen.peek(), c.screen) << c.error.description();
        EXPECT_TRUE(model->currentDeviceError.peek());
        // A failed deletion must not take this device off the list, so it can be tried again.
        EXPECT_EQ(model->currentDevice.peek(), phone) << "the list stays as it was";
        EXPECT_FALSE(model->showsCurrentDeviceSuccessScreen.peek());
    }
}

} // namespace
} // namespace hvk
