#pragma once
// The values of the notification centre: permission, settings, requests with their triggers,
// delivered notifications and the user's responses. Raw values are those the platform uses.
#include "foundation/Date.h"

#include <any>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

/// A notification's payload (user info). Nested dictionaries are `NotificationUserInfo` values too.
using NotificationUserInfo = std::map<std::string, std::any>;

enum class UNAuthorizationStatus : int {
    notDetermined = 0,
    denied = 1,
    authorized = 2,
    provisional = 3,
    ephemeral = 4,
};

/// What the app asks permission for; an option set.
struct UNAuthorizationOptions {
    std::uint32_t rawValue = 0;

    static const UNAuthorizationOptions badge, sound, alert, carPlay, criticalAlert,
        providesAppNotificationSettings, provisional;

    constexpr bool contains(UNAuthorizationOptions other) const {
        return (rawValue & other.rawValue) == other.rawValue;
    }
    constexpr UNAuthorizationOptions operator|(UNAuthorizationOptions other) const {
        return {rawValue | other.rawValue};
    }
    constexpr bool operator==(const UNAuthorizationOptions&) const = default;
};
inline constexpr UNAuthorizationOptions UNAuthorizationOptions::badge{1};
inline constexpr UNAuthorizationOptions UNAuthorizationOptions::sound{2};
inline constexpr UNAuthorizationOptions UNAuthorizationOptions::alert{4};
inline constexpr UNAuthorizationOptions UNAuthorizationOptions::carPlay{8};
inline constexpr UNAuthorizationOptions UNAuthorizationOptions::criticalAlert{16};
inline constexpr UNAuthorizationOptions UNAuthorizationOptions::providesAppNotificationSettings{32};
inline constexpr UNAuthorizationOptions UNAuthorizationOptions::provisional{64};

/// How a notification that arrives in the foreground is shown; an option set.
struct UNNotificationPresentationOptions {
    std::uint32_t rawValue = 0;

    static const UNNotificationPresentationOptions badge, sound, list, banner;

    constexpr bool contains(UNNotificationPresentationOptions other) const {
        return (rawValue & other.rawValue) == other.rawValue;
    }
    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr UNNotificationPresentationOptions operator|(UNNotificationPresentationOptions other) const {
        return {rawValue | other.rawValue};
    }
    constexpr bool operator==(const UNNotificationPresentationOptions&) const = default;
};
inline constexpr UNNotificationPresentationOptions UNNotificationPresentationOptions::badge{1};
inline constexpr UNNotificationPresentationOptions UNNotificationPresentationOptions::sound{2};
inline constexpr UNNotificationPresentationOptions UNNotificationPresentationOptions::list{8};
inline constexpr UNNotificationPresentationOptions UNNotificationPresentationOptions::banner{16};

enum class UNNotificationSetting : int { notSupported = 0, disabled = 1, enabled = 2 };

struct UNNotificationSettings {
    UNAuthorizationStatus authorizationStatus = UNAuthorizationStatus::notDetermined;
    UNNotificationSetting alertSetting = UNNotificationSetting::disabled;
    UNNotificationSetting soundSetting = UNNotificationSetting::disabled;
    UNNotificationSetting badgeSetting = UNNotificationSetting::disabled;
};

/// How urgently a notification asks for attention (the raw values are the platform's).
enum class UNNotificationInterruptionLevel : int { passive = 0, active = 1, timeSensitive = 2, critical = 3 };
/// "passive", "active", "timeSensitive" or "critical": how the device shows it.
inline const char* name(UNNotificationInterruptionLevel level) noexcept {
    switch (level) {
    case UNNotificationInterruptionLevel::passive:
        return "passive";
    case UNNotificationInterruptionLevel::timeSensitive:
        return "timeSensitive";
    case UNNotificationInterruptionLevel::critical:
        return "critical";
    case UNNotificationInterruptionLevel::active:
        break;
    }
    return "active";
}

struct UNNotificationContent {
    std::string title;
    std::string subtitle;
    std::string body;
    std::optional<int> badge;
    bool sound = false;
    NotificationUserInfo userInfo;
    UNNotificationInterruptionLevel interruptionLevel = UNNotificationInterruptionLevel::active;
};

/// A local notification that fires once the interval has passed.
struct UNTimeIntervalNotificationTrigger {
    std::chrono::nanoseconds timeInterval{0};
    bool repeats = false;
};
/// A notification that came from the push service.
struct UNPushNotificationTrigger {};
using UNNotificationTrigger = std::variant<UNTimeIntervalNotificationTrigger, UNPushNotificationTrigger>;

struct UNNotificationRequest {
    std::string identifier;
    UNNotificationContent content;
    std::optional<UNNotificationTrigger> trigger;

    bool hasTimeIntervalTrigger() const {
        return trigger && std::holds_alternative<UNTimeIntervalNotificationTrigger>(*trigger);
    }
};

struct UNNotification {
    Date date;
    UNNotificationRequest request;
};

inline constexpr const char* UNNotificationDefaultActionIdentifier = "UNNotificationDefaultActionIdentifier";
inline constexpr const char* UNNotificationDismissActionIdentifier = "UNNotificationDismissActionIdentifier";

struct UNNotificationResponse {
    UNNotification notification;
    std::string actionIdentifier = UNNotificationDefaultActionIdentifier;
};

enum class UNErrorCode : int {
    notificationsNotAllowed = 1,
    notificationInvalidNoDate = 1401,
};

struct UNError {
    UNErrorCode code;
    std::string description() const;
    bool operator==(const UNError&) const = default;
};

} // namespace hvk
