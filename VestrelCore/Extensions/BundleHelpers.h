#pragma once
// What the app says about itself and the device: the version and name values of a bundle's
// information dictionary, the hardware model identifier, the brand, the vendor identifier, and
// the names of the device's biometry kind.
#include "foundation/Bundle.h"
#include "foundation/UUID.h"
#include "localauth/LAError.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

std::optional<std::string>
shortVersion(const Bundle& bundle = Bundle::main()); // "CFBundleShortVersionString"
std::optional<std::string> buildVersion(const Bundle& bundle = Bundle::main()); // "CFBundleVersion"
/// "CFBundleDisplayName", else "CFBundleName".
std::optional<std::string> displayName(const Bundle& bundle = Bundle::main());
std::optional<std::string> identifierValue(const Bundle& bundle = Bundle::main()); // "CFBundleIdentifier"

/// "SIMULATOR_MODEL_IDENTIFIER" from the environment when set, else the machine field of uname.
std::optional<std::string> modelIdentifier();
/// The rule behind `modelIdentifier`: the simulator's value when there is one, else the machine
/// field read as ASCII (none when it is not) with control characters trimmed from both ends.
std::optional<std::string> modelIdentifier(std::optional<std::string> simulatorModel,
                                           std::string_view machineField);

std::string brandName();
/// The vendor identifier in upper case; the empty text when the platform has none.
std::string vendorIdentifier(const std::optional<UUID>& identifierForVendor);

/// The localized name and description of a biometry kind; empty for none.
std::string localizedName(LABiometryType type);
std::string localizedDescription(LABiometryType type);

} // namespace hvk
