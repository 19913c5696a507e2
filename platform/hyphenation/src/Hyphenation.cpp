#include "hyphenation/Hyphenation.h"

#include "LibraryHyphens.h"

#include "PatternFile.h"

#include <hyphen.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hvk {

namespace {

struct DictionaryDeleter {
    void operator()(HyphenDict* dictionary) const { hnj_hyphen_free(dictionary); }
};
using Dictionary = std::unique_ptr<HyphenDict, DictionaryDeleter>;

// One dictionary file, read once; readers of other files never wait for it.
struct DictionaryEntry {
    std::filesystem::path file;
    std::once_flag once;
    std::atomic<bool> loaded{false};
    std::shared_ptr<HyphenDict> dictionary; // null when the file does not load
};

// Dictionaries are read once per file and only read afterwards, so any thread may use them. The
// registry lives as long as the process, so a read still running at exit touches nothing freed.
struct Dictionaries {
    std::mutex mutex;
    std::optional<std::filesystem::path> folder;
    std::map<std::string, std::shared_ptr<DictionaryEntry>> byLocale; // null: none for that locale
    std::map<std::filesystem::path, std::shared_ptr<DictionaryEntry>> byFile;
};

Dictionaries& dictionaries() {
    static auto* shared = new Dictionaries;
    return *shared;
}

std::shared_ptr<HyphenDict> loadDictionary(const std::filesystem::path& file) {
    HyphenDict* loaded = loadPatternFile(file);
    if (!loaded)
        return nullptr;
    return std::shared_ptr<HyphenDict>(loaded, DictionaryDeleter{});
}

std::filesystem::path folderLocked(const Dictionaries& all) {
    if (all.folder)
        return *all.folder;
    if (const char* variable = std::getenv("HVK_HYPHEN_DIR"); variable && *variable)
        return variable;
    return "/usr/share/hyphen";
}

std::optional<std::filesystem::path> dictionaryFile(const std::filesystem::path& folder, const Locale& locale) {
    std::string identifier = locale.identifier();
    std::replace(identifier.begin(), identifier.end(), '-', '_');
    const std::string language = identifier.substr(0, identifier.find('_'));
    if (language.empty())
        return std::nullopt;
    std::vector<std::string> names{"hyph_" + identifier + ".dic"};
    if (auto region = locale.regionCode())
        names.push_back("hyph_" + language + "_" + *region + ".dic");
    names.push_back("hyph_" + language + ".dic");
    std::error_code error;
    for (const auto& name : names)
        if (std::filesystem::is_regular_file(folder / name, error))
            return folder / name;
    // Any regional dictionary of the language, the first by name.
    std::vector<std::filesystem::path> regional;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto name = entry.path().filename().string();
        if (name.starts_with("hyph_" + language + "_") && name.ends_with(".dic") && entry.is_regular_file(error))
            regional.push_back(entry.path());
    }
    if (regional.empty())
        return std::nullopt;
    return *std::min_element(regional.begin(), regional.end());
}

// The entry of the locale's dictionary file, found (not read) on first use; null when it has none.
std::shared_ptr<DictionaryEntry> entryFor(const Locale& locale) {
    auto& all = dictionaries();
    std::lock_guard lock(all.mutex);
    if (auto found = all.byLocale.find(locale.identifier()); found != all.byLocale.end())
        return found->second;
    std::shared_ptr<DictionaryEntry> entry;
    if (auto file = dictionaryFile(folderLocked(all), locale)) {
        std::error_code error;
        auto canonical = std::filesystem::canonical(*file, error);
        if (error)
            canonical = *file;
        auto& slot = all.byFile[canonical];
        if (!slot) {
            slot = std::make_shared<DictionaryEntry>();
            slot->file = canonical;
        }
        entry = slot;
    }
    all.byLocale.emplace(locale.identifier(), entry);
    return entry;
}

std::shared_ptr<HyphenDict> dictionaryFor(const Locale& locale) {
    auto entry = entryFor(locale);
    if (!entry)
        return nullptr;
    std::call_once(entry->once, [&entry] {
        entry->dictionary = loadDictionary(entry->file);
        entry->loaded = true;
    });
    return entry->dictionary;
}

bool isWordScalar(UChar32 scalar) {
    return u_hasBinaryProperty(scalar, UCHAR_ALPHABETIC) || (U_GET_GC_MASK(scalar) & U_GC_M_MASK) != 0;
}

struct WordScalar {
    UChar32 value;
    std::size_t offset; // UTF-16 offset of the scalar in the text
};

// The hyphenation points of one word, as UTF-16 offsets of the text, rising.
std::vector<std::size_t> wordHyphenPoints(HyphenDict& dictionary, const std::vector<WordScalar>& word) {
    // The dictionary's patterns are lower case, in its own encoding: UTF-8 or Latin-1.
    std::string encoded;
    std::vector<std::size_t> scalarOfByte;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const UChar32 lower = u_tolower(word[i].value);
        if (!dictionary.utf8) {
            if (lower > 0xFF)
                return {};
            encoded += static_cast<char>(lower);
            scalarOfByte.push_back(i);
            continue;
        }
        char bytes[4];
        std::size_t length = 0;
        if (lower < 0x80) {
            bytes[length++] = static_cast<char>(lower);
        } else if (lower < 0x800) {
            bytes[length++] = static_cast<char>(0xC0 | (lower >> 6));
            bytes[length++] = static_cast<char>(0x80 | (lower & 0x3F));
        } else if (lower < 0x10000) {
            bytes[length++] = static_cast<char>(0xE0 | (lower >> 12));
            bytes[length++] = static_cast<char>(0x80 | ((lower >> 6) & 0x3F));
            bytes[length++] = static_cast<char>(0x80 | (lower & 0x3F));
        } else {
            bytes[length++] = static_cast<char>(0xF0 | (lower >> 18));
            bytes[length++] = static_cast<char>(0x80 | ((lower >> 12) & 0x3F));
            bytes[length++] = static_cast<char>(0x80 | ((lower >> 6) & 0x3F));
            bytes[length++] = static_cast<char>(0x80 | (lower & 0x3F));
        }
        encoded.append(bytes, length);
        scalarOfByte.insert(scalarOfByte.end(), length, i);
    }
    // libhyphen works on words of bounded length; longer ones are not hyphenated.
    if (encoded.size() < 2 || encoded.size() > 250)
        return {};
    const LibraryHyphens hyphens(dictionary, encoded);
    if (!hyphens.succeeded())
        return {};
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i + 1 < encoded.size(); ++i) {
        // A point after byte i; only at the end of a scalar, and not where the dictionary would
        // change the letters around the break (a soft hyphen cannot show that).
        if (!hyphens.plainPointAfter(i) || scalarOfByte[i + 1] == scalarOfByte[i])
            continue;
        points.push_back(word[scalarOfByte[i + 1]].offset);
    }
    return points;
}

} // namespace

bool isHyphenationAvailableForLocale(const Locale& locale) {
    return dictionaryFor(locale) != nullptr;
}

bool isHyphenationReadyForLocale(const Locale& locale) {
    auto entry = entryFor(locale);
    return !entry || entry->loaded;
}

void prepareHyphenation(const Locale& locale) {
    if (isHyphenationReadyForLocale(locale))
        return;
    std::thread([locale] { dictionaryFor(locale); }).detach();
}

std::ptrdiff_t hyphenationLocationBeforeIndex(std::u16string_view text, std::size_t index, Utf16Range range,
                                              const Locale& locale) {
    const std::size_t start = std::min(range.location, text.size());
    const std::size_t end = std::min(start + std::min(range.length, text.size() - start), index);
    if (end <= start)
        return hyphenationNotFound;
    auto dictionary = dictionaryFor(locale);
    if (!dictionary)
        return hyphenationNotFound;
    // Words are taken whole from the text, so that a word cut by the range keeps its points;
    // the last word first: the latest point before `index` wins.
    std::vector<std::vector<WordScalar>> words(1);
    for (std::size_t i = 0; i < text.size();) {
        UChar32 scalar;
        const std::size_t at = i;
        U16_NEXT(text.data(), i, text.size(), scalar);
        if (isWordScalar(scalar)) {
            words.back().push_back({scalar, at});
        } else if (!words.back().empty()) {
            if (at >= end)
                break;
            words.emplace_back();
        }
    }
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        if (word->size() < 2 || word->front().offset >= end || word->back().offset < start)
            continue;
        const auto points = wordHyphenPoints(*dictionary, *word);
        for (auto point = points.rbegin(); point != points.rend(); ++point)
            if (*point < end && *point > start)
                return static_cast<std::ptrdiff_t>(*point);
    }
    return hyphenationNotFound;
}

void setHyphenationDictionaryDirectory(std::optional<std::filesystem::path> folder) {
    auto& all = dictionaries();
    std::lock_guard lock(all.mutex);
    all.folder = std::move(folder);
    all.byLocale.clear();
    all.byFile.clear();
}

std::optional<std::u16string> utf16Text(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    for (std::int32_t i = 0, size = static_cast<std::int32_t>(utf8.size()); i < size;) {
        UChar32 scalar;
        U8_NEXT(bytes, i, size, scalar);
        if (scalar < 0)
            return std::nullopt;
        if (scalar < 0x10000) {
            out += static_cast<char16_t>(scalar);
        } else {
            out += static_cast<char16_t>(U16_LEAD(scalar));
            out += static_cast<char16_t>(U16_TRAIL(scalar));
        }
    }
    return out;
}

std::optional<std::string> utf8Text(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size();) {
        UChar32 scalar;
        U16_NEXT(utf16.data(), i, utf16.size(), scalar);
        if (U_IS_SURROGATE(scalar))
            return std::nullopt;
        std::uint8_t bytes[4];
        std::int32_t length = 0;
        UBool error = false;
        U8_APPEND(bytes, length, 4, scalar, error);
        if (error)
            return std::nullopt;
        out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    }
    return out;
}

} // namespace hvk
