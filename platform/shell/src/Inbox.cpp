#include "shell/Inbox.h"

#include "shell/DebugLog.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hvk {

namespace {

bool isValidUtf8Text(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || i + length > text.size() || (length == 2 && lead < 0xC2))
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

/// Cuts to at most `bytes`, never inside a UTF-8 character.
std::string cutAtCharacter(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes)
        return std::string(text);
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return std::string(text.substr(0, bytes));
}

} // namespace

std::optional<std::string> sanitizedInboxName(std::string_view name) {
    if (!isValidUtf8Text(name))
        return std::nullopt;
    if (auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name = name.substr(slash + 1);
    std::string clean;
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            clean += c;
    auto first = clean.find_first_not_of(". ");
    if (first == std::string::npos)
        return std::nullopt;
    // No hidden file; but "..pdf" keeps its type rather than becoming "pdf".
    const bool onlyExtension =
        first > 0 && clean[first - 1] == '.' && clean.find('.', first) == std::string::npos;
    clean.erase(0, first);
    if (onlyExtension)
        clean = "file." + clean;
    if (clean.size() <= maximumInboxNameBytes)
        return clean;
    auto dot = clean.rfind('.');
    std::string extension = dot != std::string::npos && clean.size() - dot <= 16 ? clean.substr(dot) : "";
    return cutAtCharacter(clean.substr(0, clean.size() - extension.size()),
                          maximumInboxNameBytes - extension.size()) +
           extension;
}

std::optional<std::filesystem::path> storeInInbox(const std::filesystem::path& folder, std::string_view name,
                                                  const Data& contents) {
    auto clean = sanitizedInboxName(name);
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
