#pragma once
// The package's own resource bundle, "ConfigurationPackage_ConfigurationPackage.bundle": located
// once per process, on the first lookup of one of the package's texts, in the first of these
// folders that holds it: the app's resources, the resources beside the package's code, the app's
// own folder. None holding it is a packaging fault: the program stops.
#include "foundation/Bundle.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace hvk::ConfigurationPackage {

inline constexpr std::string_view resourceBundleName = "ConfigurationPackage_ConfigurationPackage.bundle";

/// The folders to look in, best first; a place the process cannot tell is left out.
std::vector<std::filesystem::path> resourceBundleCandidates();

/// The bundle in the first candidate folder that holds one; none when no candidate does.
std::optional<Bundle> findResourceBundle(const std::vector<std::filesystem::path>& candidates);

/// Finds the bundle on the first call, once even when threads ask together, and keeps it.
class ResourceBundleLocator {
public:
    explicit ResourceBundleLocator(std::function<std::vector<std::filesystem::path>()> candidates);

    /// Stops the program with "unable to find bundle named ConfigurationPackage_ConfigurationPackage"
    /// when no candidate holds the bundle.
    const Bundle& bundle();

private:
    std::function<std::vector<std::filesystem::path>()> candidates_;
    std::once_flag once_;
    std::optional<Bundle> bundle_;
};

/// The package bundle of the process, for the package's lookup only.
const Bundle& resourceBundle();

} // namespace hvk::ConfigurationPackage
