#include "VestrelAuthenticationCore/Activation/DeviceInfo.h"

#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "foundation/DataDirectory.h"

#include <fstream>
#include <mutex>
#include <system_error>
#include <sys/utsname.h>

namespace hvk {

namespace {

std::string unameMachineField() {
    struct utsname name {};
    if (uname(&name) != 0)
        return {};
    return std::string(name.machine, sizeof name.machine);
}

std::optional<UUID> readVendorFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    if (!in || !std::getline(in, text))
        return std::nullopt;
    return UUID::parse(text);
}

} // namespace

std::optional<UUID> identifierForVendor(const std::filesystem::path& file) {
    static std::mutex lock;
    std::lock_guard guard(lock);
    if (auto kept = readVendorFile(file))
        return kept;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    UUID fresh;
    try {
        fresh = UUID::random();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    const auto temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << fresh.uuidString() << '\n';
        if (!out.flush())
            return std::nullopt;
    }
    std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 ignored);
    std::error_code moved;
    std::filesystem::rename(temporary, file, moved);
    if (moved)
        return std::nullopt;
    return readVendorFile(file);
}

std::optional<UUID> identifierForVendor() {
    return identifierForVendor(appDataDirectory() / "identifierForVendor");
}

std::string DeviceInfo::vendorIdentifier(const std::optional<UUID>& identifier) {
    return identifier ? identifier->uuidString() : "-";
}

std::string DeviceInfo::vendorIdentifier() {
    return vendorIdentifier(identifierForVendor());
}

std::string DeviceInfo::hardwareModelIdentifier(std::string_view machineField) {
    std::string model;
    for (char c : machineField) {
        if (c == '\0')
            continue;
        // The field holds ASCII; anything else would not be valid text in the request body.
        model += static_cast<unsigned char>(c) > 0x7F ? '?' : c;
    }
    return model;
}

std::string DeviceInfo::hardwareModelIdentifier() {
    return hardwareModelIdentifier(unameMachineField());
}

DeviceInfo DeviceInfo::current(const Bundle& bundle, const std::optional<UUID>& identifier,
                               std::string_view machineField) {
    auto [systemName, systemVersion] = systemNameAndVersion();
    DeviceInfo info;
    info.deviceId = vendorIdentifier(identifier);
    info.appName = displayName(bundle).value_or("-");
    info.appVersion = shortVersion(bundle).value_or("-");
    info.os = std::move(systemName);
    info.osVersion = std::move(systemVersion);
    info.deviceBrand = "Apple";
    info.deviceType = hardwareModelIdentifier(machineField);
    // No hardware-backed key store on this device: the lowest level above none.
    info.securityLevel = "1";
    return info;
}

DeviceInfo DeviceInfo::current() {
    return current(Bundle::main(), identifierForVendor(), unameMachineField());
}

} // namespace hvk
