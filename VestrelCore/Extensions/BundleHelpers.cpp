#include "VestrelCore/Extensions/BundleHelpers.h"

#include "VestrelCore/L10n/L10n.h"

#include <algorithm>
#include <cstdlib>
#include <sys/utsname.h>

namespace hvk {

std::optional<std::string> shortVersion(const Bundle& bundle) {
    return bundle.object("CFBundleShortVersionString");
}
std::optional<std::string> buildVersion(const Bundle& bundle) {
    return bundle.object("CFBundleVersion");
}
std::optional<std::string> displayName(const Bundle& bundle) {
    if (auto name = bundle.object("CFBundleDisplayName"))
        return name;
    return bundle.object("CFBundleName");
}
std::optional<std::string> identifierValue(const Bundle& bundle) {
    return bundle.object("CFBundleIdentifier");
}

std::optional<std::string> modelIdentifier() {
    std::optional<std::string> simulatorModel;
    if (const char* value = std::getenv("SIMULATOR_MODEL_IDENTIFIER"))
        simulatorModel = value;
    struct utsname name {};
    if (uname(&name) != 0)
        return simulatorModel;
    return modelIdentifier(std::move(simulatorModel), std::string_view(name.machine, sizeof name.machine));
}

std::optional<std::string> modelIdentifier(std::optional<std::string> simulatorModel,
                                           std::string_view machineField) {
    if (simulatorModel)
        return simulatorModel;
    if (std::any_of(machineField.begin(), machineField.end(),
                    [](char c) { return static_cast<unsigned char>(c) > 0x7F; }))
        return std::nullopt;
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    const auto first = std::find_if_not(machineField.begin(), machineField.end(), isControl);
    const auto last = std::find_if_not(machineField.rbegin(), machineField.rend(), isControl).base();
    if (first >= last)
        return std::string();
    return std::string(first, last);
}

std::string brandName() {
    return "Apple";
}

std::string vendorIdentifier(const std::optional<UUID>& identifierForVendor) {
    if (!identifierForVendor)
        return {};
    std::string text = identifierForVendor->uuidString();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; });
    return text;
}

std::string localizedName(LABiometryType type) {
    switch (type) {
    case LABiometryType::touchID:
        return L10n::lookup("generic_touch_id");
    case LABiometryType::faceID:
        return L10n::lookup("generic_face_id");
    case LABiometryType::none:
        break;
    }
    return {};
}

std::string localizedDescription(LABiometryType type) {
    switch (type) {
    case LABiometryType::touchID:
        return L10n::lookup("authentication_generic_touch_id_description");
    case LABiometryType::faceID:
        return L10n::lookup("authentication_generic_face_id_description");
    case LABiometryType::none:
        break;
    }
    return {};
}

} // namespace hvk
