#pragma once
// The hyphenation service: where long words may break with a hyphen, per locale, from the
// hyphenation dictionaries installed on the system (one per language, some per region). Text is
// UTF-16 and locations are UTF-16 offsets, as the platform's strings count them.
#include "foundation/Locale.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// A location of `hyphenationLocationBeforeIndex` when there is none.
inline constexpr std::ptrdiff_t hyphenationNotFound = -1;

struct Utf16Range {
    std::size_t location = 0;
    std::size_t length = 0;
};

/// True when a dictionary serves the locale ("de_CH": hyph_de_CH, else hyph_de, else any hyph_de_*).
bool isHyphenationAvailableForLocale(const Locale& locale);

/// True when the locale's answers come without reading a dictionary file: its dictionary has been
/// read, or it has none. Reading one of the large dictionaries takes a tenth of a second or more.
bool isHyphenationReadyForLocale(const Locale& locale);
/// Reads the locale's dictionary on a thread of its own, unless it is ready; returns at once.
void prepareHyphenation(const Locale& locale);

/// The last hyphenation point before `index` inside `range` of `text`: the offset at which a
/// hyphen may be put, strictly inside a word (a run of letters and marks) and after the range's
/// start; `hyphenationNotFound` when there is none or the locale has no dictionary.
std::ptrdiff_t hyphenationLocationBeforeIndex(std::u16string_view text, std::size_t index, Utf16Range range,
                                              const Locale& locale);

/// The folder of the dictionaries: the one set here, else $HVK_HYPHEN_DIR, else /usr/share/hyphen.
/// None returns to the default. Loaded dictionaries are dropped.
void setHyphenationDictionaryDirectory(std::optional<std::filesystem::path> folder);

/// UTF-8 and UTF-16 text; none for input that is not valid in its encoding.
std::optional<std::u16string> utf16Text(std::string_view utf8);
std::optional<std::string> utf8Text(std::u16string_view utf16);

} // namespace hvk
