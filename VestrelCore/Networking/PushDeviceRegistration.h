#pragma once
// What push-device registration shares between the app delegate and the devices calls: the
// process-wide push client, the device facts the back-end is told, and the standard-defaults
// marker that remembers which device identifier was registered with success.
#include "defaults/UserDefaults.h"
#include "foundation/Data.h"
#include "foundation/UUID.h"
#include "notifications/NotificationApplication.h"
#include "notifications/UNUserNotificationCenter.h"
#include "push/Pinpoint.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class AppCore;

/// The push client made at launch; none before launch or when it could not be made.
std::shared_ptr<Pinpoint> pinpointClient();
void setPinpointClient(std::shared_ptr<Pinpoint> client);

/// The identifier for vendor of this (simulated) device: kept in the app's data folder, made on
/// first use; none when it can be neither read nor kept.
std::optional<UUID> simulatedIdentifierForVendor();
/// The identifier kept in `file` (owner-only), made and written there when the file holds none;
/// none when it can be neither read nor kept.
std::optional<UUID> storedIdentifierForVendor(const std::filesystem::path& file);

/// The process facts that registration and the devices calls read, replaceable in tests.
struct PushDeviceContext {
    std::function<std::shared_ptr<Pinpoint>()> pinpoint;
    std::function<UserDefaults()> defaults;
    std::function<std::optional<UUID>()> identifierForVendor;
    /// The device model as the system reports it.
    std::string model;

    static PushDeviceContext live();

    /// The application and endpoint ids of the push client's current profile; empty texts without
    /// a client.
    std::string applicationId() const;
    std::string endpointId() const;
    /// Upper-case UUID text; empty when the device has none.
    std::string vendorIdentifier() const;
};

/// What was last registered with success, in the standard defaults: the digest of the device's
/// identifier and, beside it, the digest of the contract it was registered for. The back-end
/// registers a device per contract, so another contract on the same device registers again.
struct PushRegistrationMarker {
    static constexpr std::string_view key = "lastRegisteredDeviceIdDigest";
    static constexpr std::string_view contractKey = "lastRegisteredContractIdDigest";

    /// "SHA256 digest: <hex>" of the identifier's UTF-8 bytes.
    static std::optional<std::string> digest(std::string_view deviceId);
    /// Both stored digests equal the given ones (an absent one counts as equal to none).
    static bool isRegistered(const UserDefaults& defaults, const std::optional<std::string>& digest,
                             const std::optional<std::string>& contractDigest);
    /// None removes the key.
    static void store(UserDefaults& defaults, const std::optional<std::string>& digest,
                      const std::optional<std::string>& contractDigest);
    /// After a deregistration: forgets the marker when it was stored for `deviceId`, so the next
    /// login registers this device again; the marker of another device stays.
    static void forgetIfRegistered(UserDefaults& defaults, std::string_view deviceId);
};

/// A device token for debug output: its length and a short fingerprint, never the token itself.
std::string redactedDeviceToken(const Data& token);

// The operations of `AppCore` that ask the system for a push token.

/// Schedules the registration for remote notifications on the main queue; returns at once.
void requestRemoteNotificationRegistration(
    AppCore& core, std::shared_ptr<NotificationApplication> application = NotificationApplication::shared());
/// The current authorization status, handed over on the queue on which the centre answers.
void notificationAuthorizationStatus(std::function<void(UNAuthorizationStatus)> completion,
                                     UNUserNotificationCenter& center = *UNUserNotificationCenter::current());
/// On the main queue: registers when `status` is authorized and the application is not registered yet.
void requestRemoteNotificationRegistrationIfAllowed(
    AppCore& core, UNAuthorizationStatus status,
    std::shared_ptr<NotificationApplication> application = NotificationApplication::shared());

} // namespace hvk
