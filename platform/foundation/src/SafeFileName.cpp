#include "foundation/SafeFileName.h"

namespace hvk {

namespace {

// The longest name a file system holds (NAME_MAX); longer names could not be written at all.
constexpr std::size_t maximumFileNameBytes = 255;

/// Length of the valid UTF-8 character at `i`, 0 when there is none.
std::size_t fileNameUtf8Length(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80         ? 1
                         : (lead >> 5) == 6  ? 2
                         : (lead >> 4) == 14 ? 3
                         : (lead >> 3) == 30 ? 4
                                             : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    if (length == 2 && lead < 0xC2)
        return 0; // overlong
    return length;
}

/// Whether the UTF-8 character at `i` (of `length` bytes) turns the direction of the text around
/// it: U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069. In a file name such a mark
/// shows "invoice<U+202E>fdp.exe" as "invoiceexe.pdf".
bool fileNameIsDirectionMark(std::string_view text, std::size_t i, std::size_t length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    if (length == 2)
        return byte(0) == 0xD8 && byte(1) == 0x9C;
    if (length != 3 || byte(0) != 0xE2)
        return false;
    const auto second = byte(1), third = byte(2);
    if (second == 0x80)
        return third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE);
    return second == 0x81 && third >= 0xA6 && third <= 0xA9;
}

} // namespace

std::optional<std::string> safeFileName(std::string_view name) {
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        name = name.substr(slash + 1);
    std::string kept;
    for (std::size_t i = 0; i < name.size();) {
        const auto length = fileNameUtf8Length(name, i);
        if (length == 0)
            return std::nullopt;
        const auto c = static_cast<unsigned char>(name[i]);
        if (!(length == 1 && (c < 0x20 || c == 0x7F)) && !fileNameIsDirectionMark(name, i, length))
            kept.append(name.substr(i, length));
        i += length;
    }
    const auto firstKept = kept.find_first_not_of(". ");
    if (firstKept == std::string::npos)
        return std::nullopt;
    // No hidden file; but " .pdf" keeps its type rather than becoming "pdf".
    const bool onlyExtension =
        firstKept > 0 && kept[firstKept - 1] == '.' && kept.find('.', firstKept) == std::string::npos;
    kept.erase(0, firstKept);
    if (onlyExtension)
        kept.insert(0, "file.");
    while (!kept.empty() && kept.back() == ' ')
        kept.pop_back();
    if (kept.size() <= maximumFileNameBytes)
        return kept;
    // Too long to be written: cut the stem at a character boundary and keep a short extension.
    std::string extension;
    if (auto dot = kept.rfind('.'); dot != std::string::npos && kept.size() - dot <= 16)
        extension = kept.substr(dot);
    std::string stem = kept.substr(0, kept.size() - extension.size());
    std::size_t cut = 0;
    for (std::size_t i = 0; i < stem.size();) {
        const auto length = fileNameUtf8Length(stem, i);
        if (i + length > maximumFileNameBytes - extension.size())
            break;
        i += length;
        cut = i;
    }
    return stem.substr(0, cut) + extension;
}

} // namespace hvk
