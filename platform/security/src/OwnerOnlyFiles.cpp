#include "security/OwnerOnlyFiles.h"

#include "security/Random.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace hvk {

namespace fs = std::filesystem;

namespace {

constexpr mode_t ownerOnlyFileMode = 0600;
constexpr mode_t ownerOnlyFolderMode = 0700;
constexpr std::size_t temporaryNameRandomBytes = 8;

[[noreturn]] void fail(int error, const std::string& what, const fs::path& path) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    /// Closes now, so that a failing close is seen.
    bool close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

int openFile(const fs::path& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

void restrictOpenFile(int fd, const fs::path& file) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        fail(errno, "cannot inspect", file);
    if (!S_ISREG(info.st_mode))
        fail(EINVAL, "not a regular file:", file);
    // An umask can narrow a new file below 0600 as well; the owner still needs to write it.
    if ((info.st_mode & 07777) != ownerOnlyFileMode && ::fchmod(fd, ownerOnlyFileMode) != 0)
        fail(errno, "cannot restrict", file);
}

void writeAll(int fd, ByteView bytes, const fs::path& file) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n < 0 ? errno : EIO, "cannot write", file);
        written += std::size_t(n);
    }
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

/// mkdir 0700; missing parents are made the same way first.
void makeOwnerOnlyFolder(const fs::path& target) {
    int made = ::mkdir(target.c_str(), ownerOnlyFolderMode);
    if (made != 0 && errno == ENOENT && target.has_parent_path() && target.parent_path() != target) {
        makeOwnerOnlyFolder(target.parent_path());
        made = ::mkdir(target.c_str(), ownerOnlyFolderMode);
    }
    if (made != 0) {
        const int mkdirError = errno;
        std::error_code error;
        if (mkdirError == EEXIST && fs::is_directory(target, error))
            return; // there already, or another process made it meanwhile
        fail(mkdirError, "cannot create the folder", target);
    }
    // The umask can take the owner's own bits (and a parent without them takes no child); it cannot
    // have widened the folder.
    if (::chmod(target.c_str(), ownerOnlyFolderMode) != 0)
        fail(errno, "cannot restrict the folder", target);
}

/// Writes `bytes` to a new synced 0600 file next to `file` and gives its path.
fs::path writeOwnerOnlyTemporary(const fs::path& file, ByteView bytes) {
    fs::path temporary = file;
    temporary += ".tmp." + hexEncodedString(secureRandomBytes(temporaryNameRandomBytes));
    FileDescriptor fd(openFile(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, ownerOnlyFileMode));
    if (!fd.isOpen())
        fail(errno, "cannot create", temporary);
    try {
        restrictOpenFile(fd.get(), temporary);
        writeAll(fd.get(), bytes, temporary);
        if (::fsync(fd.get()) != 0 || !fd.close())
            fail(errno, "cannot write", temporary);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    return temporary;
}

} // namespace

void createOwnerOnlyFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error))
        return;
    makeOwnerOnlyFolder(folder.has_filename() ? folder : folder.parent_path()); // "a/b/" is "a/b"
}

void ensureOwnerOnlyFile(const fs::path& file) {
    FileDescriptor fd(openFile(file, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK, ownerOnlyFileMode));
    if (!fd.isOpen())
        fail(errno, "cannot open", file);
    restrictOpenFile(fd.get(), file);
}

void restrictToOwnerIfPresent(const fs::path& file) {
    FileDescriptor fd(openFile(file, O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    if (!fd.isOpen()) {
        if (errno == ENOENT)
            return;
        fail(errno, "cannot open", file);
    }
    restrictOpenFile(fd.get(), file);
}

void narrowEarlierFile(const fs::path& file) noexcept {
    try {
        restrictToOwnerIfPresent(file);
    } catch (const std::exception&) {
    }
}

void ensureOwnerOnlyDatabaseFiles(const fs::path& database) {
    ensureOwnerOnlyFile(database);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path companion = database;
        companion += suffix;
        restrictToOwnerIfPresent(companion);
    }
}

bool linkNewOwnerOnlyFile(const fs::path& file, ByteView bytes) {
    const fs::path temporary = writeOwnerOnlyTemporary(file, bytes);
    // A link, unlike a rename, never replaces: of two processes racing here, the first one wins.
    const int linked = ::link(temporary.c_str(), file.c_str());
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked != 0) {
        if (linkError == EEXIST)
            return false;
        fail(linkError, "cannot link", file);
    }
    syncFolder(folderOf(file));
    return true;
}

void replaceOwnerOnlyFile(const fs::path& file, ByteView bytes) {
    const fs::path temporary = writeOwnerOnlyTemporary(file, bytes);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        fail(renameError, "cannot replace", file);
    }
    syncFolder(folderOf(file));
}

void syncFolder(const fs::path& folder) {
    FileDescriptor fd(openFile(folder, O_RDONLY | O_DIRECTORY));
    if (!fd.isOpen())
        fail(errno, "cannot open the folder", folder);
    if (::fsync(fd.get()) != 0)
        fail(errno, "cannot sync the folder", folder);
}

} // namespace hvk
