#include "NotificationPermissionFile.h"

#include "security/OwnerOnlyFiles.h"

#include <array>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

namespace hvk {

namespace {

constexpr std::array<std::pair<UNAuthorizationStatus, const char*>, 5> permissionNames{{
    {UNAuthorizationStatus::notDetermined, "notDetermined"},
    {UNAuthorizationStatus::denied, "denied"},
    {UNAuthorizationStatus::authorized, "authorized"},
    {UNAuthorizationStatus::provisional, "provisional"},
    {UNAuthorizationStatus::ephemeral, "ephemeral"},
}};

} // namespace

const char* notificationPermissionName(UNAuthorizationStatus status) {
    for (const auto& [value, name] : permissionNames)
        if (value == status)
            return name;
    return "notDetermined";
}

std::optional<UNAuthorizationStatus> notificationPermissionNamed(std::string_view text) {
    for (const auto& [value, name] : permissionNames)
        if (text == name)
            return value;
    return std::nullopt;
}

std::optional<UNAuthorizationStatus> readNotificationPermission(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string name;
    if (!(in >> name))
        return std::nullopt;
    return notificationPermissionNamed(name);
}

bool writeNotificationPermission(const std::filesystem::path& file, UNAuthorizationStatus status) {
    const std::string text = std::string(notificationPermissionName(status)) + "\n";
    try {
        replaceOwnerOnlyFile(file, byteView(text));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace hvk
