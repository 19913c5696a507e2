/*
 * Writes buffers to files, converts text to bytes and works out sizes. `writeData` cuts an outside
 * name down to one path component before it opens anything, then writes through a POSIX
 * descriptor. `appendString` validates and converts the whole text before it touches the buffer,
 * so it appends everything or nothing.
 */
#include "VestrelCore/Storage/DataHelpers.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace hvk {

namespace fs = std::filesystem;

namespace {

/// The last path component of an outside name; none for names that cannot name a file in a folder.
std::optional<std::string> safeBaseName(std::string_view name) {
    // `open` reads the path only up to the first null byte: "a.txt\0.png" would create "a.txt".
    if (name.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::size_t slash = name.find_last_of('/');
    // "x/../report.pdf" becomes "report.pdf"; "dir/" leaves an empty name, which is refused below.
    std::string base(slash == std::string_view::npos ? name : name.substr(slash + 1));
    if (base.empty() || base == "." || base == "..")
        return std::nullopt;
    return base;
}

/// The code points of a UTF-8 text; none when it is not valid UTF-8.
std::optional<std::vector<std::uint32_t>> codePoints(std::string_view text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length of the sequence; a stray continuation byte or
        // 0xF8 and above gives 0 and is refused.
        std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        // The mask keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
        // 0x29 gives 0xE9.
        std::uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        // The smallest point that needs each length, indexed by length. It refuses overlong forms:
        // C0 80 decodes to 0, below 0x80.
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        points.push_back(point);
        i += length;
    }
    return points;
}

} // namespace

URL writeData(const Data& data, std::string_view directory, std::optional<std::string_view> fileName) {
    if (!fileName || directory.empty())
        throw FileWriteUnknownError();
    auto base = safeBaseName(*fileName);
    if (!base)
        throw FileWriteUnknownError();
    const fs::path folder(directory);
    const fs::path target = (folder / *base).lexically_normal();
    // One component below the folder, so the target lies directly inside it; checked all the same.
    if (target.parent_path() != (folder / "file").lexically_normal().parent_path())
        throw FileWriteUnknownError();

    // Not atomic, like a plain write; a symbolic link in place of the file is not followed.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A missing folder ends here too, since `O_CREAT` makes only the file.
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open " + target.string());
    std::size_t written = 0;
    // `write` may take fewer bytes than asked, so the loop goes on from `written`. An empty buffer
    // skips it and leaves an empty file.
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Kept before `close`, which may overwrite `errno`.
            const int error = errno;
            ::close(fd);
            throw std::system_error(error, std::generic_category(), "cannot write " + target.string());
        }
        written += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only on closing.
    if (::close(fd) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot write " + target.string());
    return URL::fileURL(target.string());
}

void appendString(Data& data, std::string_view text, StringEncoding encoding) {
    auto points = codePoints(text);
    // Invalid UTF-8 appends nothing, even when the target encoding is UTF-8.
    if (!points)
        return;
    if (encoding == StringEncoding::utf8) {
        data.insert(data.end(), text.begin(), text.end());
        return;
    }
    const std::uint32_t limit = encoding == StringEncoding::ascii ? 0x7F : 0xFF;
    // Collected apart from `data`: with "aé" in ASCII, the "a" is already encoded when 0xE9
    // exceeds the limit, and `data` must stay unchanged.
    Data encoded;
    encoded.reserve(points->size());
    for (std::uint32_t point : *points) {
        if (point > limit)
            return;
        encoded.push_back(static_cast<std::uint8_t>(point));
    }
    data.insert(data.end(), encoded.begin(), encoded.end());
}

std::int64_t sizeInKilobytes(const Data& data) {
    // 0 bytes give 0, 1 and 1000 give 1, 1001 gives 2.
    return static_cast<std::int64_t>((data.size() + 999) / 1000);
}

} // namespace hvk
