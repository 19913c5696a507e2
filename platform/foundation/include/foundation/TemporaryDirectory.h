#pragma once
// Temporary files: a private per-process folder under TMPDIR (or /tmp), and scoped folders for tests.
#include <filesystem>
#include <string_view>

namespace hvk {

/// "<TMPDIR or /tmp>/hvk-<pid>", created with mode 0700 on first use. Throws std::filesystem_error
/// when it cannot be created or is not a folder owned by this user with mode 0700.
std::filesystem::path temporaryDirectory();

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
