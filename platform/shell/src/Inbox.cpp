#include "shell/Inbox.h"

#include "shell/DebugLog.h"

#include "foundation/SafeFileName.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hvk {

namespace {

/// Cuts to at most `bytes`, never inside a UTF-8 character.
std::string cutAtCharacter(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes)
        return std::string(text);
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return std::string(text.substr(0, bytes));
}

/// "file" and the extension of `name` when that is a plain one: a name in another encoding than
/// UTF-8, as a file system may hold ("Rechnung M<E4>rz.pdf" in Latin-1), still opens as what it is.
std::optional<std::string> fallbackInboxName(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const auto extension = name.substr(dot + 1);
    const bool plain = !extension.empty() && extension.size() <= 15 &&
                       std::all_of(extension.begin(), extension.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                       });
    if (!plain)
        return std::nullopt;
    return "file." + std::string(extension);
}

} // namespace

std::optional<std::string> sanitizedInboxName(std::string_view name) {
    // The rule of every name from outside; only shorter, so that " 2" ... still fits.
    auto clean = safeFileName(name);
    if (!clean || clean->size() <= maximumInboxNameBytes)
        return clean;
    auto dot = clean->rfind('.');
    std::string extension = dot != std::string::npos && clean->size() - dot <= 16 ? clean->substr(dot) : "";
    return cutAtCharacter(std::string_view(*clean).substr(0, clean->size() - extension.size()),
                          maximumInboxNameBytes - extension.size()) +
           extension;
}

std::optional<std::filesystem::path> storeInInbox(const std::filesystem::path& folder, std::string_view name,
                                                  const Data& contents) {
    auto clean = sanitizedInboxName(name);
    if (!clean)
        clean = fallbackInboxName(name);
    if (!clean) {
        debugLog("inbox: refused a file without a usable name");
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Like every other folder of the app's data only its owner may read it, also when an earlier
    // version made it with the umask's mode.
    if (error || ::chmod(folder.c_str(), 0700) != 0) {
        debugLog("inbox: cannot make the folder");
        return std::nullopt;
    }
    const std::filesystem::path base(*clean);
    auto stem = base.stem().string();
    auto extension = base.extension().string();
    auto target = folder / base;
    int fd = -1;
    for (int n = 2; n <= 1000; ++n) {
        // A name that is taken, or a link put there, is never written through.
        fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            break;
        target = folder / (stem + " " + std::to_string(n) + extension);
    }
    if (fd < 0) {
        debugLog("inbox: cannot make the file");
        return std::nullopt;
    }
    std::size_t written = 0;
    while (written < contents.size()) {
        const auto n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 || written < contents.size()) {
        debugLog("inbox: cannot write the file");
        std::filesystem::remove(target, error);
        return std::nullopt;
    }
    return target;
}

} // namespace hvk
