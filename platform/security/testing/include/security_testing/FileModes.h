#pragma once
// For tests of files that must be the owner's alone: a umask for a scope, and a file's mode.
#include <filesystem>
#include <sys/stat.h>
#include <sys/types.h>

namespace hvk::fixtures {

class UmaskScope {
public:
    explicit UmaskScope(mode_t mask)
        : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t previous_;
};

/// The permission bits of the path itself (a link is not followed); all bits set when it is missing.
inline mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

} // namespace hvk::fixtures
