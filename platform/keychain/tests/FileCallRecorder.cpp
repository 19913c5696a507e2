// This file defines open() itself, so the C library's inline checking wrappers must stay out.
#undef _FORTIFY_SOURCE
#include "FileCallRecorder.h"

#include <atomic>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace hvk::fixtures {

namespace fs = std::filesystem;

namespace {

// Read without the lock, so file calls outside a recording return at once.
std::atomic<bool> recording{false};
std::mutex mutex;
std::optional<fs::path> watchedFolder; // guarded by mutex
std::vector<FileCall> recorded;        // guarded by mutex

// Keeps a call only if its path is the watched folder or directly inside it; deeper levels are
// dropped. With /t/a watched, /t/a/x is kept and /t/a/b/x is not. The comparison is on path text,
// so a path that goes through a symbolic link may not match.
void note(FileCall call) {
    if (!recording.load())
        return;
    call.path = call.path.lexically_normal();
    std::lock_guard lock(mutex);
    if (watchedFolder && (call.path == *watchedFolder || call.path.parent_path() == *watchedFolder))
        recorded.push_back(std::move(call));
}

// Reads the mode from the open descriptor, so it describes the very file that was opened even if
// the name changes meanwhile. A null path means the name has to be found through /proc. Failed
// calls, with fd below 0, are not recorded.
void noteDescriptor(FileCall::Kind kind, const char* path, int fd) {
    if (!recording.load() || fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return;
    fs::path named = path ? fs::path(path) : fs::path();
    if (!path) {
        char target[4096];
        const auto link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
        if (n <= 0)
            return;
        // readlink adds no terminating zero, so the length it returned sets the end of the name.
        named = std::string(target, std::size_t(n));
    }
    // Masking with 07777 drops the file type and keeps the permission, set-id and sticky bits.
    note({kind, named, info.st_mode & 07777, S_ISDIR(info.st_mode)});
}

// RTLD_NEXT finds the next definition after this program's own. A plain call by name would come
// straight back to the wrapper.
template <class Function> Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool takesMode(int flags) {
    // O_TMPFILE consists of several bits, one of them shared with O_DIRECTORY, so the whole
    // pattern must match; a simple nonzero test would also accept a plain directory open.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

} // namespace

FileCallRecorder::FileCallRecorder(fs::path folder) {
    std::lock_guard lock(mutex);
    watchedFolder = fs::weakly_canonical(folder).lexically_normal();
    recorded.clear();
    // Switched on last: resolving the folder happens under the lock, and noting a call then would
    // try to take the same mutex again.
    recording = true;
}

FileCallRecorder::~FileCallRecorder() {
    // Switched off before the lock is taken. A call that had already passed the flag then either
    // finishes first or finds no watched folder.
    recording = false;
    std::lock_guard lock(mutex);
    watchedFolder.reset();
    recorded.clear();
}

std::vector<FileCall> FileCallRecorder::calls() const {
    std::lock_guard lock(mutex);
    return recorded;
}

} // namespace hvk::fixtures

using hvk::fixtures::FileCall;
using hvk::fixtures::noteDescriptor;

extern "C" {

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    // The third argument may be read only when the flags say the caller passed one. Otherwise 0 is
    // handed on, which the real function ignores.
    if (hvk::fixtures::takesMode(flags)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    static const auto real = hvk::fixtures::next<int (*)(const char*, int, ...)>("open");
    const int fd = real(path, flags, mode);
    // Records after the real call, so the mode already reflects the umask: a request for 0666
    // under umask 022 shows as 0644. A file that existed before is recorded too, with the mode it
    // already had.
    if (flags & O_CREAT)
        noteDescriptor(FileCall::Kind::opened, path, fd);
    return fd;
}

// Large-file builds call this name instead of open, so it needs the same treatment.
int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (hvk::fixtures::takesMode(flags)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    static const auto real = hvk::fixtures::next<int (*)(const char*, int, ...)>("open64");
    const int fd = real(path, flags, mode);
    if (flags & O_CREAT)
        noteDescriptor(FileCall::Kind::opened, path, fd);
    return fd;
}

int mkdir(const char* path, mode_t mode) {
    static const auto real = hvk::fixtures::next<int (*)(const char*, mode_t)>("mkdir");
    const int result = real(path, mode);
    if (result == 0) {
        // The stat below may change errno, and the caller should see it as mkdir left it.
        const int saved = errno;
        struct stat info {};
        if (::stat(path, &info) == 0)
            hvk::fixtures::note({FileCall::Kind::madeFolder, path, info.st_mode & 07777, true});
        errno = saved;
    }
    return result;
}

int link(const char* from, const char* to) {
    static const auto real = hvk::fixtures::next<int (*)(const char*, const char*)>("link");
    const int result = real(from, to);
    // Records the new name, not the source; mode and isFolder keep their defaults.
    if (result == 0)
        hvk::fixtures::note({FileCall::Kind::linked, to});
    return result;
}

int fsync(int fd) {
    static const auto real = hvk::fixtures::next<int (*)(int)>("fsync");
    const int result = real(fd);
    // fsync receives no path, so null tells the helper to look the name up from the descriptor.
    if (result == 0)
        noteDescriptor(FileCall::Kind::synced, nullptr, fd);
    return result;
}

} // extern "C"
