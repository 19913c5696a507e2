#pragma once
// The folder where the app keeps its stored data (keychain, user defaults, device state).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace hvk {

/// Reads an environment variable; none when it is not set.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
Environment processEnvironment();

/// `$XDG_DATA_HOME/hvk` (when set to an absolute path), else `$HOME/.local/share/hvk`.
std::optional<std::filesystem::path>
defaultDataDirectory(const Environment& environment = processEnvironment());

/// The folder chosen at start (`--data-dir`); until one is set, the default above, else a folder
/// under the temporary directory.
std::filesystem::path appDataDirectory();
void setAppDataDirectory(std::filesystem::path folder);

} // namespace hvk
