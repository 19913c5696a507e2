#pragma once
// Value types shared by the simulated SDK, its service and their callers.
#include "strongauth/StrongAuthError.h"
#include "json/JSONValue.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hvk {

/// A value or an error; what every asynchronous call of the SDK answers with.
template <class T> class StrongAuthResult {
public:
    StrongAuthResult(T value) // NOLINT: implicit, as a value is a success
        : state_(std::in_place_index<0>, std::move(value)) {}
    StrongAuthResult(StrongAuthError error) // NOLINT: implicit, as an error is a failure
        : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const noexcept { return state_.index() == 0; }
    /// Only when `ok()`.
    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    /// Only when not `ok()`.
    const StrongAuthError& error() const { return std::get<1>(state_); }

private:
    std::variant<T, StrongAuthError> state_;
};

struct StrongAuthNothing {
    bool operator==(const StrongAuthNothing&) const = default;
};

template <class T> using StrongAuthCompletion = std::function<void(StrongAuthResult<T>)>;
using StrongAuthDone = StrongAuthCompletion<StrongAuthNothing>;

/// Ordered (key, value) rows that travel with a session or an offline code.
using StrongAuthExtraInfo = std::vector<std::pair<std::string, std::string>>;

struct SDKAccount {
    std::optional<std::string> userId;
    std::optional<std::string> deviceId;
    std::string username;
    bool operator==(const SDKAccount&) const = default;
};

enum class SDKAccountStatus { active, removed };

struct SDKAccountStatusEntry {
    std::string userId;
    SDKAccountStatus status;
    bool operator==(const SDKAccountStatusEntry&) const = default;
};

/// The active unlock methods, with the integer values the callers read.
enum class SDKUnlockMethod : int { biometrics = 1, biometricsOrPasscode = 2, sdkPin = 3, none = 4 };

/// The classification of a scanned text, with the integer values the callers read.
enum class SDKQRCodeType : int { invalid = 0, online = 1, offline = 2 };

enum class SDKLockType { sdkPinWithBiometricsOptional };

struct SDKLockConfiguration {
    SDKLockType type = SDKLockType::sdkPinWithBiometricsOptional;
    double unlockDuration = 60.0; // seconds
    bool invalidatedByBiometricsChange = true;
    int maxPinAttempts = 5; // wrong PINs before the hard lock
};

struct SDKConfiguration {
    std::string sdkId;
    std::string sdkKey; // a setting of the deployment, never built in
    std::string baseUrl;
    SDKLockConfiguration lockConfiguration;
};

/// What the earlier app's store offers for migration.
struct SDKMigrationCheck {
    bool pinProtected = false;
    int numberOfAccountsToMigrate = 0;
    std::vector<std::string> userIds;
    bool operator==(const SDKMigrationCheck&) const = default;
};

/// Receives what the SDK makes of a push payload. Called on the SDK's callback queue.
class SDKNotificationDelegate {
public:
    virtual ~SDKNotificationDelegate() = default;
    /// An authentication is waiting: a dictionary with "session_id" and "user_id".
    virtual void approveAuthenticationReceived(const JSONValue& info) = 0;
    /// The service removed an account: a dictionary with "user_id" and "device_id".
    virtual void unenrollUserReceived(const JSONValue& info) = 0;
    /// The payload could not be used; `pushExpired` when its session is over.
    virtual void notificationError(const StrongAuthError& error) = 0;
};

} // namespace hvk
