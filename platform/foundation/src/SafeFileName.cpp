#include "foundation/SafeFileName.h"

namespace hvk {

namespace {

// The longest name a file system holds (NAME_MAX); longer names could not be written at all.
constexpr std::size_t maximumFileNameBytes = 255;

/// Length of the well-formed UTF-8 character at `i`, 0 when there is none: no overlong form, no
/// surrogate, nothing past U+10FFFF, as every later reader of the name (the screen's JSON among
/// them) requires.
std::size_t fileNameUtf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const auto lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
    return length;
}

/// Whether the UTF-8 character at `i` (of `length` bytes) is left out of a name:
/// - a control character, C0, DEL or C1 (U+0085 breaks a line, U+009B starts a terminal's escape);
/// - a line or paragraph separator (U+2028, U+2029), which breaks the name on the screen;
/// - a mark that turns the direction of the text around it: U+061C, U+200E, U+200F, U+202A to
///   U+202E, U+2066 to U+2069. Such a mark shows "invoice<U+202E>fdp.exe" as "invoiceexe.pdf".
bool fileNameDropsCharacter(std::string_view text, std::size_t i, std::size_t length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    if (length == 1)
        return byte(0) < 0x20 || byte(0) == 0x7F;
    if (length == 2)
        return (byte(0) == 0xC2 && byte(1) <= 0x9F) || (byte(0) == 0xD8 && byte(1) == 0x9C);
    if (length != 3 || byte(0) != 0xE2)
        return false;
    const auto second = byte(1), third = byte(2);
    if (second == 0x80)
        return third == 0x8E || third == 0x8F || (third >= 0xA8 && third <= 0xAE);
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
        if (!fileNameDropsCharacter(name, i, length))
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
