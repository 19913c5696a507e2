/*
 * Builds a client from a configuration, settles its endpoint id once during construction, and
 * turns app callbacks into profile updates and events for the push service. The three sub-clients
 * hold only a reference to their owner, so they work on one shared state: the profile and the
 * queue of unsent events, both behind one mutex. The configuration no longer changes after
 * construction and is read without that lock. Calls to the service run on the caller's thread with
 * the lock released.
 */
#include "push/Pinpoint.h"

#include "foundation/DataDirectory.h"
#include "foundation/UUID.h"
#include "security/OwnerOnlyFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

namespace hvk {

namespace {

std::string newEndpointId() {
    auto text = UUID::random().uuidString();
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

/// The endpoint id kept in `file`; a new one is written there when the file holds none.
std::string storedEndpointId(const std::filesystem::path& file) {
    // Runs before the read because a file with a valid id is returned early and never rewritten,
    // so its mode has to be narrowed here.
    narrowEarlierFile(file);
    std::string stored;
    if (std::ifstream in(file); in)
        std::getline(in, stored);
    // Only the first line counts, and it is returned as stored, without lower-casing. A missing or
    // unreadable file leaves `stored` empty and leads to a new id.
    if (UUID::parse(stored))
        return stored;
    auto made = newEndpointId();
    try {
        if (file.has_parent_path())
            createOwnerOnlyFolder(file.parent_path());
        replaceOwnerOnlyFile(file, byteView(made + '\n'));
    } catch (const std::system_error&) {
        // Not kept: the id serves this run only.
    }
    return made;
}

std::string environmentOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // An unset variable (null) and one set to nothing both give the fallback.
    return value && *value ? value : fallback;
}

const std::shared_ptr<PushService>& localService() {
    // Clients configured without a service share this one instance, so their updates and events
    // end up in the same lists.
    static const std::shared_ptr<PushService> service = std::make_shared<RecordingPushService>();
    return service;
}

} // namespace

struct Pinpoint::State {
    mutable std::mutex mutex;
    EndpointProfile profile;
    std::vector<AnalyticsEvent> pendingEvents;
};

PinpointConfiguration
PinpointConfiguration::defaultPinpointConfigurationWithLaunchOptions(std::optional<LaunchOptions> options) {
    PinpointConfiguration configuration;
    configuration.appId = environmentOr("HVK_PUSH_APP_ID", "hvk-local-push");
    configuration.region = environmentOr("HVK_PUSH_REGION", "local");
    configuration.launchOptions = std::move(options);
    configuration.endpointIdFile = appDataDirectory() / "push-endpoint-id";
    return configuration;
}

std::shared_ptr<Pinpoint> Pinpoint::pinpointWithConfiguration(PinpointConfiguration configuration) {
    if (configuration.appId.empty())
        return nullptr;
    return std::make_shared<Pinpoint>(std::move(configuration));
}

Pinpoint::Pinpoint(PinpointConfiguration configuration)
    : configuration_(std::move(configuration))
    , state_(std::make_unique<State>()) {
    if (!configuration_.service)
        configuration_.service = localService();
    // An id given in the configuration wins, and the file is then neither read nor written.
    if (configuration_.endpointId.empty())
        configuration_.endpointId = configuration_.endpointIdFile
                                        ? storedEndpointId(*configuration_.endpointIdFile)
                                        : newEndpointId();
    state_->profile.applicationId = configuration_.appId;
    state_->profile.endpointId = configuration_.endpointId;
}

// Defined here because unique_ptr needs the complete State type to delete it, and the header only
// declares it.
Pinpoint::~Pinpoint() = default;

EndpointProfile TargetingClient::currentEndpointProfile() const {
    std::lock_guard lock(owner_.state_->mutex);
    return owner_.state_->profile;
}

void TargetingClient::updateEndpointProfile() {
    if (!owner_.configuration_.enableTargeting)
        return;
    owner_.configuration_.service->updateEndpoint(currentEndpointProfile());
}

void AnalyticsClient::recordEvent(AnalyticsEvent event) {
    if (!owner_.configuration_.enableEvents)
        return;
    std::lock_guard lock(owner_.state_->mutex);
    owner_.state_->pendingEvents.push_back(std::move(event));
}

void AnalyticsClient::submitEvents() {
    if (!owner_.configuration_.enableEvents)
        return;
    std::vector<AnalyticsEvent> events;
    {
        std::lock_guard lock(owner_.state_->mutex);
        // Swapping empties the queue under the lock, so no event goes out in two batches; one
        // recorded during the send waits for the next submission.
        events.swap(owner_.state_->pendingEvents);
    }
    if (!events.empty())
        owner_.configuration_.service->putEvents(owner_.configuration_.appId, events);
}

std::size_t AnalyticsClient::pendingEventCount() const {
    std::lock_guard lock(owner_.state_->mutex);
    return owner_.state_->pendingEvents.size();
}

void NotificationManager::interceptDidFinishLaunchingWithOptions(
    const std::optional<LaunchOptions>& options) {
    if (options && options->contains(remoteNotificationLaunchOptionsKey))
        owner_.analytics_.recordEvent({"_campaign.opened_notification", {}});
}

void NotificationManager::interceptDidRegisterForRemoteNotificationsWithDeviceToken(const Data& deviceToken) {
    {
        // The inner block must end before the update below, which locks the same non-recursive
        // mutex to copy the profile and would deadlock otherwise. The address is stored even while
        // targeting is off.
        std::lock_guard lock(owner_.state_->mutex);
        owner_.state_->profile.address = deviceToken;
    }
    owner_.targeting_.updateEndpointProfile();
}

void NotificationManager::interceptDidReceiveRemoteNotification(const NotificationUserInfo& userInfo) {
    if (userInfo.contains(AWSDataKey))
        owner_.analytics_.recordEvent({"_campaign.received", {}});
}

} // namespace hvk
