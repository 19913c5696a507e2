#pragma once
// Temporary files: a private per-process folder with a random name inside the user's own runtime
// or data folder, removed when the program ends; scoped folders for tests.
#include "foundation/DataDirectory.h"

#include <filesystem>
#include <string_view>

namespace hvk {

/// Where the per-process folder is made: `$XDG_RUNTIME_DIR` when it is a folder of this user that
/// nobody else can write to, else `dataFolder` (made 0700 when missing) when it is such a folder,
/// else `$TMPDIR` or /tmp.
std::filesystem::path temporaryRoot(const Environment& environment = processEnvironment(),
                                    const std::filesystem::path& dataFolder = appDataDirectory());

/// "<temporaryRoot()>/hvk-XXXXXX", made by mkdtemp (mode 0700, a name nobody can know beforehand)
/// on first use and again when it was removed, and held locked (flock) while the process lives.
/// Throws std::filesystem_error when it cannot be made.
std::filesystem::path temporaryDirectory();

/// Removes the folder with everything in it. Called as the program ends, once no thread writes
/// there any more; a later `temporaryDirectory()` makes a new one.
void removeTemporaryDirectory() noexcept;

/// Removes the per-process folders ("hvk-XXXXXX", this user's) that ended runs left in `folder`:
/// those no live process holds locked, so never this process's own or another running one's, also
/// in a folder that several processes share. Anything else there is left as it is.
void removeLeftTemporaryDirectories(const std::filesystem::path& folder) noexcept;

/// Creates a new empty file "<prefix><random>.<extension>" (mode 0600) in `temporaryDirectory()`.
std::filesystem::path makeTemporaryFile(std::string_view prefix = "tmp", std::string_view extension = "");

/// A new private folder in `temporaryDirectory()`, removed with everything in it on destruction.
class ScopedTemporaryDirectory {
public:
    explicit ScopedTemporaryDirectory(std::string_view prefix = "scoped");
    ~ScopedTemporaryDirectory();
    ScopedTemporaryDirectory(const ScopedTemporaryDirectory&) = delete;
    ScopedTemporaryDirectory& operator=(const ScopedTemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace hvk
