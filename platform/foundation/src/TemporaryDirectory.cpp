#include "foundation/TemporaryDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <string>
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

// Creates `path` as a 0700 folder, or accepts an existing one only when it is safe to use.
void makePrivateFolder(const std::filesystem::path& path) {
    if (::mkdir(path.c_str(), 0700) == 0)
        return;
    if (errno != EEXIST)
        fail("cannot create temporary folder", path, errno);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        fail("cannot inspect temporary folder", path, errno);
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        fail("temporary folder is not private", path, EACCES);
}

} // namespace

std::filesystem::path temporaryDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path root =
        tmp && *tmp ? std::filesystem::path(tmp) : std::filesystem::path("/tmp");
    const auto folder = root / ("hvk-" + std::to_string(::getpid()));
    makePrivateFolder(folder);
    return folder;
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
