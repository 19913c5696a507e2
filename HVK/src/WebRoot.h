#pragma once
// Where the device page's files (web/) are, found the way the app's resources are.
#include <filesystem>
#include <optional>
#include <vector>

namespace hvk {

struct WebRootPlaces {
    std::optional<std::filesystem::path> environment; // $HVK_WEB_ROOT
    std::optional<std::filesystem::path> executableDirectory;
    std::vector<std::filesystem::path> fallbacks; // the source tree's and the install tree's
};

/// The first of: the environment's folder; <executable dir>/web; <executable dir>/../share/hvk/web;
/// the fallbacks; that holds an index.html. None when no candidate does.
std::optional<std::filesystem::path> findWebRoot(const WebRootPlaces& places);
/// The same for this program.
std::optional<std::filesystem::path> findWebRoot();

} // namespace hvk
