/*
 * Keeps private copies of picked files and gives out file URLs for them. store() cleans the name,
 * hashes the contents and writes to folder / hash / name, so the same name and bytes lead back to
 * the same file while other bytes get another sub-folder. A copy found there is compared byte by
 * byte before it is reused. removeAll() deletes the whole folder, after which URLs given out
 * earlier point at nothing.
 */
#include "pickers/PickedFileStore.h"

#include "foundation/TemporaryDirectory.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hvk {

namespace {

std::filesystem::path& pickedFolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

std::string pickedContentsKey(const Data& contents) {
    // FNV-1a over 64 bits: XOR first, then multiply, wrapping on overflow. It makes 16 hex digits,
    // and text has one more place for the closing NUL.
    std::uint64_t hash = 14695981039346656037ull;
    for (auto byte : contents) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool pickedFileHolds(const std::filesystem::path& path, const Data& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    Data existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return existing == contents;
}

bool writePickedFile(const std::filesystem::path& path, const Data& contents) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < contents.size()) {
        const auto n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n <= 0) {
            ::close(fd);
            // Without this a half-written copy would stay and take up the name in this sub-folder.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

// The mode is set afterwards because creation follows the umask and an existing folder keeps its
// old mode.
bool makePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return false;
    ::chmod(folder.c_str(), 0700);
    return true;
}

} // namespace

std::filesystem::path PickedFileStore::folder() {
    if (!pickedFolderOverride().empty())
        return pickedFolderOverride();
    return temporaryDirectory() / "picked";
}

void PickedFileStore::setFolder(std::filesystem::path folder) {
    pickedFolderOverride() = std::move(folder);
}

std::optional<URL> PickedFileStore::store(std::string_view name, const Data& contents,
                                          std::string_view fallbackName) {
    auto safe = safeFileName(name);
    if (!safe)
        safe = safeFileName(fallbackName);
    if (!safe)
        return std::nullopt;
    const auto base = folder();
    if (!makePrivateFolder(base))
        return std::nullopt;
    const auto key = pickedContentsKey(contents);
    // The sub-folders tried are key, key-2 and so on to key-8.
    for (int attempt = 1; attempt <= 8; ++attempt) {
        const auto subfolder = base / (attempt == 1 ? key : key + "-" + std::to_string(attempt));
        const auto path = subfolder / *safe;
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            if (pickedFileHolds(path, contents))
                return URL::fileURL(path.string());
            continue; // another file with the same key and name
        }
        if (!makePrivateFolder(subfolder) || !writePickedFile(path, contents))
            return std::nullopt;
        return URL::fileURL(path.string());
    }
    return std::nullopt;
}

void PickedFileStore::removeAll() {
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
}

} // namespace hvk
