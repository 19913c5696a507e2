#include "foundation/TemporaryDirectory.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace hvk {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

std::string randomSuffix() {
    static std::mutex mutex;
    static std::mt19937_64 engine{std::random_device{}()};
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::lock_guard lock(mutex);
    std::string out;
    for (int i = 0; i < 12; ++i)
        out += letters[engine() % (sizeof letters - 1)];
    return out;
}

// A folder of this user that nobody else can write to: what is made inside it stays ours.
bool isOwnFolder(const std::filesystem::path& path) {
    struct stat info {};
    return path.is_absolute() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 022) == 0;
}

struct MadeFolder {
    std::mutex mutex;
    std::filesystem::path path;
    // The folder open with a lock on it for as long as this process lives: a sweep by another
    // process leaves every folder it cannot lock.
    int lock = -1;
};

/// The folder at `path`, open and locked; -1 when another process holds it or it is no longer the
/// folder of that name (a sweep removed it before the lock was taken).
int lockFolder(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || held.st_nlink == 0 ||
        ::lstat(path.c_str(), &named) != 0 || named.st_ino != held.st_ino || named.st_dev != held.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void unlock(MadeFolder& made) {
    if (made.lock >= 0)
        ::close(made.lock);
    made.lock = -1;
}

// Never destroyed: the exit handlers may still ask for it.
MadeFolder& madeFolder() {
    static auto* folder = new MadeFolder;
    return *folder;
}

} // namespace

std::filesystem::path temporaryRoot(const Environment& environment, const std::filesystem::path& dataFolder) {
    if (auto runtime = environment("XDG_RUNTIME_DIR"); runtime && isOwnFolder(*runtime))
        return *runtime;
    if (!dataFolder.empty() && dataFolder.is_absolute()) {
        ::mkdir(dataFolder.c_str(), 0700); // an existing one is checked below
        if (isOwnFolder(dataFolder))
            return dataFolder;
    }
    if (auto tmp = environment("TMPDIR"); tmp && std::filesystem::path(*tmp).is_absolute())
        return *tmp;
    return "/tmp";
}

std::filesystem::path temporaryDirectory() {
    auto& made = madeFolder();
    std::lock_guard lock(made.mutex);
    struct stat info {};
    if (!made.path.empty() && ::lstat(made.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return made.path;
    unlock(made);
    // mkdtemp takes a name nobody has, so a folder someone made first never stops the program. A
    // start sweeping the same root may take the new folder before it is locked: then another one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string pattern = (temporaryRoot() / "hvk-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            const int error = errno;
            fail("cannot create temporary folder", pattern, error);
        }
        made.lock = lockFolder(pattern);
        if (made.lock >= 0) {
            made.path = pattern;
            return made.path;
        }
    }
    fail("cannot lock temporary folder", temporaryRoot(), EAGAIN);
}

void removeTemporaryDirectory() noexcept {
    auto& made = madeFolder();
    std::lock_guard lock(made.mutex);
    if (made.path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(made.path, ignored);
    made.path.clear();
    unlock(made);
}

void removeLeftTemporaryDirectories(const std::filesystem::path& folder) noexcept {
    auto& made = madeFolder();
    std::lock_guard lock(made.mutex);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto name = entry.path().filename().string();
        // What mkdtemp makes of "hvk-XXXXXX", and nothing of another kind.
        const bool ourKind =
            name.size() == 10 && name.starts_with("hvk-") &&
            std::all_of(name.begin() + 4, name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
        struct stat info {};
        if (!ourKind || entry.path() == made.path || ::lstat(entry.path().c_str(), &info) != 0 ||
            !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        // A live process holds its folder locked; the lock of a killed one went with it.
        const int lock = lockFolder(entry.path());
        if (lock < 0)
            continue;
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
        ::close(lock);
    }
}

std::filesystem::path makeTemporaryFile(std::string_view prefix, std::string_view extension) {
    const auto folder = temporaryDirectory();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = std::string(prefix) + randomSuffix();
        if (!extension.empty())
            name += "." + std::string(extension);
        const auto path = folder / name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            fail("cannot create temporary file", path, errno);
    }
    fail("cannot create temporary file", folder, EEXIST);
}

ScopedTemporaryDirectory::ScopedTemporaryDirectory(std::string_view prefix) {
    const auto folder = temporaryDirectory();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = folder / (std::string(prefix) + randomSuffix());
        if (::mkdir(candidate.c_str(), 0700) == 0) {
            path_ = std::move(candidate);
            return;
        }
        if (errno != EEXIST)
            fail("cannot create temporary folder", candidate, errno);
    }
    fail("cannot create temporary folder", folder, EEXIST);
}

ScopedTemporaryDirectory::~ScopedTemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace hvk
