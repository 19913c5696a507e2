#pragma once
// The app's notification permission, kept in the data folder across starts as the phone keeps it:
// the status's name in a file of its own.
#include "notifications/UNNotificationTypes.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace hvk {

/// "notDetermined", "denied", "authorized", "provisional" or "ephemeral".
const char* notificationPermissionName(UNAuthorizationStatus status);
std::optional<UNAuthorizationStatus> notificationPermissionNamed(std::string_view name);

/// None when the file is missing or holds no known status.
std::optional<UNAuthorizationStatus> readNotificationPermission(const std::filesystem::path& file);
/// False when the file cannot be written; the one written before stays.
bool writeNotificationPermission(const std::filesystem::path& file, UNAuthorizationStatus status);

} // namespace hvk
