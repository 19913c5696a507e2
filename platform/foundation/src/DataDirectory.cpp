/*
 * Decides where the application's data lives: a folder set explicitly, else one derived from the
 * environment, else one under the temporary directory. A mutex guards the chosen folder, so it may
 * be set and read from different threads; callers get a copy of the path and nothing here creates
 * the folder.
 */
#include "foundation/DataDirectory.h"

#include <cstdlib>
#include <mutex>

namespace hvk {

namespace {
std::mutex folderMutex;
std::optional<std::filesystem::path> chosenFolder;
} // namespace

Environment processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name.c_str()))
            return std::string(value);
        return std::nullopt;
    };
}

std::optional<std::filesystem::path> defaultDataDirectory(const Environment& environment) {
    // An empty or relative XDG_DATA_HOME is passed over, and HOME decides.
    if (auto xdg = environment("XDG_DATA_HOME");
        xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "hvk";
    if (auto home = environment("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".local" / "share" / "hvk";
    return std::nullopt;
}

std::filesystem::path appDataDirectory() {
    std::lock_guard lock(folderMutex);
    if (chosenFolder)
        return *chosenFolder;
    if (auto folder = defaultDataDirectory())
        return *folder;
    return std::filesystem::temp_directory_path() / "hvk";
}

void setAppDataDirectory(std::filesystem::path folder) {
    std::lock_guard lock(folderMutex);
    chosenFolder = std::move(folder);
}

} // namespace hvk
