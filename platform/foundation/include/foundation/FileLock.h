#pragma once
// An exclusive lock on a file that one process holds for as long as it runs: the kernel releases it
// when the holder ends in any way, a kill -9 included.
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <variant>

namespace hvk {

/// Why a lock was not taken.
struct FileLockRefusal {
    /// Another holder has it; its process id as it wrote it, when it could be read.
    bool held = false;
    std::optional<pid_t> holder;
    /// Otherwise, why the file could not be opened or locked.
    std::string problem;
};

class ExclusiveFileLock {
public:
    /// Opens (or creates, mode 0600) `path` and locks it without waiting; the holder writes its
    /// process id into it. Another holder, in this process or another, keeps it from being taken.
    static std::variant<ExclusiveFileLock, FileLockRefusal> tryLock(const std::filesystem::path& path);

    ExclusiveFileLock(ExclusiveFileLock&& other) noexcept;
    ExclusiveFileLock& operator=(ExclusiveFileLock&& other) noexcept;
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;
    /// Releases the lock.
    ~ExclusiveFileLock();

    const std::filesystem::path& path() const { return path_; }

private:
    ExclusiveFileLock(int fd, std::filesystem::path path)
        : fd_(fd)
        , path_(std::move(path)) {}
    int fd_ = -1;
    std::filesystem::path path_;
};

} // namespace hvk
