/*
 * Appends what it receives to in-memory lists under one mutex and hands out copies, so a result
 * stays unchanged while other threads keep recording.
 */
#include "push/PushService.h"

namespace hvk {

void RecordingPushService::updateEndpoint(const EndpointProfile& profile) {
    std::lock_guard lock(mutex_);
    endpointUpdates_.push_back(profile);
}

// Batches are joined into one list; the application id is not kept.
void RecordingPushService::putEvents(const std::string&, const std::vector<AnalyticsEvent>& events) {
    std::lock_guard lock(mutex_);
    events_.insert(events_.end(), events.begin(), events.end());
}

std::vector<EndpointProfile> RecordingPushService::endpointUpdates() const {
    std::lock_guard lock(mutex_);
    return endpointUpdates_;
}

std::vector<AnalyticsEvent> RecordingPushService::receivedEvents() const {
    std::lock_guard lock(mutex_);
    return events_;
}

} // namespace hvk
