#include "WebRoot.h"

#include <cstdlib>
#include <system_error>

namespace hvk {

namespace fs = std::filesystem;

std::optional<fs::path> findWebRoot(const WebRootPlaces& places) {
    std::vector<fs::path> candidates;
    if (places.environment && !places.environment->empty())
        candidates.push_back(*places.environment);
    if (places.executableDirectory) {
        candidates.push_back(*places.executableDirectory / "web");
        candidates.push_back(*places.executableDirectory / ".." / "share" / "hvk" / "web");
    }
    candidates.insert(candidates.end(), places.fallbacks.begin(), places.fallbacks.end());
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (fs::is_regular_file(candidate / "index.html", error)) {
            auto canonical = fs::weakly_canonical(candidate, error);
            return error ? candidate : canonical;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> findWebRoot() {
    WebRootPlaces places;
    if (const char* env = std::getenv("HVK_WEB_ROOT"))
        places.environment = fs::path(env);
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        places.executableDirectory = exe.parent_path();
    places.fallbacks = {fs::path(HVK_SOURCE_WEB_DIR), fs::path(HVK_INSTALL_WEB_DIR)};
    return findWebRoot(places);
}

} // namespace hvk
