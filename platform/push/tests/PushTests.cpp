#include "push/Pinpoint.h"

#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

PinpointConfiguration configuration(std::shared_ptr<PushService> service, bool events) {
    auto result = PinpointConfiguration::defaultPinpointConfigurationWithLaunchOptions(
        LaunchOptions{{remoteNotificationLaunchOptionsKey, NotificationUserInfo{}}});
    result.appId = "app-1";
    result.endpointIdFile.reset();
    result.service = std::move(service);
    result.setEnableTargeting(true);
    result.setEnableEvents(events);
    return result;
}

TEST(Pinpoint, TargetingKeepsTheEndpointAndEventsOffSendNothing) {
    for (bool events : {false, true}) {
        SCOPED_TRACE(events ? "events on" : "events off");
        auto service = std::make_shared<RecordingPushService>();
        auto client = Pinpoint::pinpointWithConfiguration(configuration(service, events));
        ASSERT_TRUE(client);
        auto& manager = client->notificationManager();
        manager.interceptDidFinishLaunchingWithOptions(client->configuration().launchOptions);
        manager.interceptDidRegisterForRemoteNotificationsWithDeviceToken({0x0a, 0xff});
        manager.interceptDidReceiveRemoteNotification({{AWSDataKey, NotificationUserInfo{}}});
        client->analyticsClient().recordEvent({"custom", {}});
        client->analyticsClient().submitEvents();

        auto profile = client->targetingClient().currentEndpointProfile();
        EXPECT_EQ(profile.applicationId, "app-1");
        EXPECT_FALSE(profile.endpointId.empty());
        ASSERT_EQ(service->endpointUpdates().size(), 1u);
        EXPECT_EQ(service->endpointUpdates()[0].address, Data({0x0a, 0xff}));
        EXPECT_EQ(service->receivedEvents().size(), events ? 3u : 0u);
        EXPECT_EQ(client->analyticsClient().pendingEventCount(), 0u);
    }
}

TEST(Pinpoint, EndpointIdSurvivesARestartAndNoApplicationMeansNoClient) {
    ScopedTemporaryDirectory folder;
    auto config = configuration(std::make_shared<RecordingPushService>(), false);
    config.endpointIdFile = folder.path() / "push-endpoint-id";
    auto first = Pinpoint::pinpointWithConfiguration(config)->targetingClient().currentEndpointProfile();
    auto second = Pinpoint::pinpointWithConfiguration(config)->targetingClient().currentEndpointProfile();
    EXPECT_EQ(first.endpointId, second.endpointId);

    config.endpointIdFile.reset();
    auto other = Pinpoint::pinpointWithConfiguration(config)->targetingClient().currentEndpointProfile();
    EXPECT_NE(other.endpointId, first.endpointId);

    config.appId.clear();
    EXPECT_FALSE(Pinpoint::pinpointWithConfiguration(config));
}

} // namespace
} // namespace hvk
