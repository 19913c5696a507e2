#pragma once
// The push service's side of the push client: endpoint profiles (where pushes for this
// installation go) and analytics events. `RecordingPushService` keeps what it receives in memory:
// the device shell uses it (nothing leaves the device), tests read it back.
#include "foundation/Data.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct EndpointProfile {
    std::string applicationId;
    std::string endpointId;
    std::string channelType = "APNS";
    /// The device token; none until the device registered for remote notifications.
    std::optional<Data> address;
    bool operator==(const EndpointProfile&) const = default;
};

struct AnalyticsEvent {
    std::string eventType;
    std::map<std::string, std::string> attributes;
    bool operator==(const AnalyticsEvent&) const = default;
};

class PushService {
public:
    virtual ~PushService() = default;
    virtual void updateEndpoint(const EndpointProfile& profile) = 0;
    virtual void putEvents(const std::string& applicationId, const std::vector<AnalyticsEvent>& events) = 0;
};

class RecordingPushService : public PushService {
public:
    void updateEndpoint(const EndpointProfile& profile) override;
    void putEvents(const std::string& applicationId, const std::vector<AnalyticsEvent>& events) override;

    /// Every endpoint update, oldest first.
    std::vector<EndpointProfile> endpointUpdates() const;
    /// Every event received, oldest first.
    std::vector<AnalyticsEvent> receivedEvents() const;

private:
    mutable std::mutex mutex_;
    std::vector<EndpointProfile> endpointUpdates_;
    std::vector<AnalyticsEvent> events_;
};

} // namespace hvk
