/*
 * Runs the client against an in-memory service and real files in temporary folders. The tests
 * check what reaches the service with events on and off, when an endpoint id is reused or made
 * anew, and the modes of the id file and its folders. Each one starts from the same helper
 * configuration and changes only what it examines.
 */
#include "push/Pinpoint.h"

#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include "security_testing/FileModes.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace hvk {
namespace {

namespace fs = std::filesystem;

using fixtures::modeOf;
using fixtures::UmaskScope;

// Starts from the default configuration, then replaces the application id, which may come from the
// environment, and drops the id file so that no test touches the app's data folder. The launch
// options carry the push key, so a launch with them counts as opened from a push.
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
        // Targeting is on in both runs and only the token registration sends the profile, hence
        // exactly one update.
        ASSERT_EQ(service->endpointUpdates().size(), 1u);
        EXPECT_EQ(service->endpointUpdates()[0].address, Data({0x0a, 0xff}));
        // With events on the three are the launch, the received push and the custom event.
        EXPECT_EQ(service->receivedEvents().size(), events ? 3u : 0u);
        // Zero in both runs for different reasons: the submission emptied the queue, or nothing
        // was ever queued.
        EXPECT_EQ(client->analyticsClient().pendingEventCount(), 0u);
    }
}

TEST(Pinpoint, EndpointIdSurvivesARestartAndNoApplicationMeansNoClient) {
    ScopedTemporaryDirectory folder;
    auto config = configuration(std::make_shared<RecordingPushService>(), false);
    config.endpointIdFile = folder.path() / "push-endpoint-id";
    // The client is a temporary destroyed at the end of this statement, so the second one can
    // learn the id only from the file. The profile is a copy and outlives its client.
    auto first = Pinpoint::pinpointWithConfiguration(config)->targetingClient().currentEndpointProfile();
    auto second = Pinpoint::pinpointWithConfiguration(config)->targetingClient().currentEndpointProfile();
    EXPECT_EQ(first.endpointId, second.endpointId);

    config.endpointIdFile.reset();
    auto other = Pinpoint::pinpointWithConfiguration(config)->targetingClient().currentEndpointProfile();
    EXPECT_NE(other.endpointId, first.endpointId);

    config.appId.clear();
    EXPECT_FALSE(Pinpoint::pinpointWithConfiguration(config));
}

TEST(Pinpoint, EndpointIdFileIsTheOwnersAloneWhateverTheUmask) {
    const std::string earlierId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    struct Case {
        const char* name;
        std::string folder; // below the test's folder; made by the client when missing
        std::optional<std::string> before;
        bool keepsEarlierId;
    };
    const Case cases[] = {
        {"no file", "", std::nullopt, false},
        {"no folder yet", "data/hvk", std::nullopt, false},
        {"no id in it", "", "not an id\n", false},
        {"id of an earlier version", "", earlierId + "\n", true},
    };
    // With this mask a plainly created file gets 0666 less 022, which is 0644. That gives the
    // earlier files a wider mode than the client should leave, and shows that 0600 does not come
    // from the umask.
    const UmaskScope umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTemporaryDirectory root;
        const auto folder = root.path() / c.folder;
        const auto file = folder / "push-endpoint-id";
        if (c.before) {
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before the mode check and before the client reads it.
            std::ofstream(file) << *c.before;
            ASSERT_EQ(modeOf(file), 0644u);
        }
        auto config = configuration(std::make_shared<RecordingPushService>(), false);
        config.endpointIdFile = file;
        const auto endpointId = Pinpoint::pinpointWithConfiguration(config)
                                    ->targetingClient()
                                    .currentEndpointProfile()
                                    .endpointId;
        EXPECT_EQ(modeOf(file), 0600u);
        if (!c.folder.empty()) {
            EXPECT_EQ(modeOf(folder), 0700u);
            // For "data/hvk" the parent is "data", which the client also had to create, so both
            // levels must be closed to others.
            EXPECT_EQ(modeOf(folder.parent_path()), 0700u);
        }
        std::string stored;
        std::getline(std::ifstream(file), stored);
        EXPECT_EQ(stored, endpointId);
        // Checks both directions: a valid earlier id must be kept, and the other cases must not
        // produce it.
        EXPECT_EQ(endpointId == earlierId, c.keepsEarlierId);
        // The id file must be the only entry in its folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << "no temporary file stays behind";
    }
}

} // namespace
} // namespace hvk
