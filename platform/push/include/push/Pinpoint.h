#pragma once
// The push and analytics client: it keeps this installation's endpoint profile (application id,
// endpoint id, device token) current with the push service, and can record analytics events.
// Targeting (the endpoint profile) and events are switched on or off in the configuration; with
// events off nothing is recorded and nothing is ever sent. Thread-safe.
#include "foundation/Data.h"
#include "notifications/UNNotificationTypes.h"
#include "push/PushService.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

/// Keys of a push payload: the client's data lies under `AWSDataKey`, in it under `AWSPinpointKey`.
inline constexpr const char* AWSDataKey = "data";
inline constexpr const char* AWSPinpointKey = "pinpoint";
/// The launch option that holds the push payload the app was opened with.
inline constexpr const char* remoteNotificationLaunchOptionsKey = "remoteNotification";

using LaunchOptions = NotificationUserInfo;

struct PinpointConfiguration {
    std::string appId;
    std::string region;
    std::optional<LaunchOptions> launchOptions;
    bool enableTargeting = true;
    bool enableEvents = true;
    /// Empty: read from `endpointIdFile`, made and written there when absent, or made anew.
    std::string endpointId;
    std::optional<std::filesystem::path> endpointIdFile;
    /// None: the process's in-memory service.
    std::shared_ptr<PushService> service;

    /// The application and region from HVK_PUSH_APP_ID and HVK_PUSH_REGION (a local demo
    /// application when unset), the endpoint id kept in the app's data folder.
    static PinpointConfiguration
    defaultPinpointConfigurationWithLaunchOptions(std::optional<LaunchOptions> options);
    void setEnableTargeting(bool enabled) { enableTargeting = enabled; }
    void setEnableEvents(bool enabled) { enableEvents = enabled; }
};

class Pinpoint;

class TargetingClient {
public:
    EndpointProfile currentEndpointProfile() const;
    /// Sends the profile to the service; does nothing while targeting is off.
    void updateEndpointProfile();

private:
    friend class Pinpoint;
    explicit TargetingClient(Pinpoint& owner)
        : owner_(owner) {}
    Pinpoint& owner_;
};

class AnalyticsClient {
public:
    /// Kept for the next submission; dropped while events are off.
    void recordEvent(AnalyticsEvent event);
    /// Sends the recorded events; sends nothing while events are off.
    void submitEvents();
    std::size_t pendingEventCount() const;

private:
    friend class Pinpoint;
    explicit AnalyticsClient(Pinpoint& owner)
        : owner_(owner) {}
    Pinpoint& owner_;
};

class NotificationManager {
public:
    /// Notes an app opened from a push (an analytics event).
    void interceptDidFinishLaunchingWithOptions(const std::optional<LaunchOptions>& options);
    /// The token becomes the endpoint's address; the profile is sent when targeting is on.
    void interceptDidRegisterForRemoteNotificationsWithDeviceToken(const Data& deviceToken);
    /// Notes a received push (an analytics event).
    void interceptDidReceiveRemoteNotification(const NotificationUserInfo& userInfo);

private:
    friend class Pinpoint;
    explicit NotificationManager(Pinpoint& owner)
        : owner_(owner) {}
    Pinpoint& owner_;
};

class Pinpoint {
public:
    /// None when the configuration names no application.
    static std::shared_ptr<Pinpoint> pinpointWithConfiguration(PinpointConfiguration configuration);
    explicit Pinpoint(PinpointConfiguration configuration);
    ~Pinpoint();
    Pinpoint(const Pinpoint&) = delete;
    Pinpoint& operator=(const Pinpoint&) = delete;

    const PinpointConfiguration& configuration() const { return configuration_; }
    TargetingClient& targetingClient() { return targeting_; }
    AnalyticsClient& analyticsClient() { return analytics_; }
    NotificationManager& notificationManager() { return notifications_; }

private:
    friend class TargetingClient;
    friend class AnalyticsClient;
    friend class NotificationManager;
    struct State;

    PinpointConfiguration configuration_;
    std::unique_ptr<State> state_;
    TargetingClient targeting_{*this};
    AnalyticsClient analytics_{*this};
    NotificationManager notifications_{*this};
};

} // namespace hvk
