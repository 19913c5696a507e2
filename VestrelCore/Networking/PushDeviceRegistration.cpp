#include "VestrelCore/Networking/PushDeviceRegistration.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "dispatch/MainQueue.h"
#include "foundation/DataDirectory.h"
#include "security/Digest.h"
#include "security/OwnerOnlyFiles.h"

#include <fstream>
#include <mutex>
#include <system_error>

namespace hvk {

namespace {

std::mutex& pinpointMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Pinpoint>& pinpointSlot() {
    static std::shared_ptr<Pinpoint> client;
    return client;
}

SchedulerPtr mainSchedulerOf(AppCore& core) {
    return core.mainScheduler() ? core.mainScheduler() : MainQueue::scheduler();
}

} // namespace

std::shared_ptr<Pinpoint> pinpointClient() {
    std::lock_guard lock(pinpointMutex());
    return pinpointSlot();
}

void setPinpointClient(std::shared_ptr<Pinpoint> client) {
    std::lock_guard lock(pinpointMutex());
    pinpointSlot() = std::move(client);
}

std::optional<UUID> storedIdentifierForVendor(const std::filesystem::path& file) {
    narrowEarlierFile(file);
    std::string stored;
    if (std::ifstream in(file); in)
        std::getline(in, stored);
    if (auto parsed = UUID::parse(stored))
        return parsed;
    auto made = UUID::random();
    try {
        if (file.has_parent_path())
            createOwnerOnlyFolder(file.parent_path());
        replaceOwnerOnlyFile(file, byteView(made.uuidString() + '\n'));
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    return made;
}

std::optional<UUID> simulatedIdentifierForVendor() {
    static std::mutex mutex;
    static std::optional<UUID> identifier;
    std::lock_guard lock(mutex);
    if (!identifier)
        identifier = storedIdentifierForVendor(appDataDirectory() / "identifier-for-vendor");
    return identifier;
}

PushDeviceContext PushDeviceContext::live() {
    return {pinpointClient, UserDefaults::standard, simulatedIdentifierForVendor, "Phone"};
}

std::string PushDeviceContext::applicationId() const {
    auto client = pinpoint ? pinpoint() : nullptr;
    return client ? client->targetingClient().currentEndpointProfile().applicationId : "";
}

std::string PushDeviceContext::endpointId() const {
    auto client = pinpoint ? pinpoint() : nullptr;
    return client ? client->targetingClient().currentEndpointProfile().endpointId : "";
}

std::string PushDeviceContext::vendorIdentifier() const {
    return hvk::vendorIdentifier(identifierForVendor ? identifierForVendor() : std::nullopt);
}

std::optional<std::string> PushRegistrationMarker::digest(std::string_view deviceId) {
    return sha256Description(deviceId);
}

bool PushRegistrationMarker::isRegistered(const UserDefaults& defaults,
                                          const std::optional<std::string>& digest,
                                          const std::optional<std::string>& contractDigest) {
    return defaults.string(std::string(key)) == digest &&
           defaults.string(std::string(contractKey)) == contractDigest;
}

void PushRegistrationMarker::store(UserDefaults& defaults, const std::optional<std::string>& digest,
                                   const std::optional<std::string>& contractDigest) {
    defaults.set(digest ? std::optional<PropertyValue>(*digest) : std::nullopt, std::string(key));
    defaults.set(contractDigest ? std::optional<PropertyValue>(*contractDigest) : std::nullopt,
                 std::string(contractKey));
}

void PushRegistrationMarker::forgetIfRegistered(UserDefaults& defaults, std::string_view deviceId) {
    auto stored = defaults.string(std::string(key));
    if (stored && stored == digest(deviceId)) {
        defaults.removeObject(std::string(key));
        defaults.removeObject(std::string(contractKey));
    }
}

std::string redactedDeviceToken(const Data& token) {
    const auto fingerprint = SHA256::hash(ByteView(token)).hex();
    return "<" + std::to_string(token.size()) + " bytes, sha256 " + fingerprint.substr(0, 8) + "...>";
}

void requestRemoteNotificationRegistration(AppCore& core,
                                           std::shared_ptr<NotificationApplication> application) {
    mainSchedulerOf(core)->schedule(
        [application = std::move(application)] { application->registerForRemoteNotifications(); });
}

void notificationAuthorizationStatus(std::function<void(UNAuthorizationStatus)> completion,
                                     UNUserNotificationCenter& center) {
    center.getNotificationSettings([completion = std::move(completion)](UNNotificationSettings settings) {
        completion(settings.authorizationStatus);
    });
}

void requestRemoteNotificationRegistrationIfAllowed(AppCore& core, UNAuthorizationStatus status,
                                                    std::shared_ptr<NotificationApplication> application) {
    mainSchedulerOf(core)->schedule([&core, status, application = std::move(application)] {
        if (status == UNAuthorizationStatus::authorized && !application->isRegisteredForRemoteNotifications())
            requestRemoteNotificationRegistration(core, application);
    });
}

} // namespace hvk
