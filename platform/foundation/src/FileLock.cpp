#include "foundation/FileLock.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace hvk {

namespace {

// An open file description's lock: a second open of the same file conflicts with it, in this
// process too, and it goes with the last descriptor of that open (so with the process).
bool lockWithoutWaiting(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

std::optional<pid_t> writtenProcessId(int fd) {
    char buffer[32] = {};
    const ssize_t size = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (size <= 0)
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + size, pid);
    if (error != std::errc() || pid <= 0 || (end != buffer + size && *end != '\n'))
        return std::nullopt;
    return pid;
}

} // namespace

std::variant<ExclusiveFileLock, FileLockRefusal>
ExclusiveFileLock::tryLock(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return FileLockRefusal{false, std::nullopt, std::strerror(errno)};
    if (!lockWithoutWaiting(fd)) {
        const int error = errno;
        FileLockRefusal refusal;
        refusal.held = error == EAGAIN || error == EACCES;
        if (refusal.held)
            refusal.holder = writtenProcessId(fd);
        else
            refusal.problem = std::strerror(error);
        ::close(fd);
        return refusal;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        const int error = errno;
        ::close(fd);
        return FileLockRefusal{false, std::nullopt, std::strerror(error)};
    }
    return ExclusiveFileLock(fd, path);
}

ExclusiveFileLock::ExclusiveFileLock(ExclusiveFileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , path_(std::move(other.path_)) {}

ExclusiveFileLock& ExclusiveFileLock::operator=(ExclusiveFileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

ExclusiveFileLock::~ExclusiveFileLock() {
    // The file stays: removing it would let a later start lock a new file while another still
    // holds the old one open.
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace hvk
