/*
 * Finds the localization folders of a bundle, chooses among them for a list of languages and looks
 * a key up in the chosen strings table. A lookup lists the folders, ranks them by preference,
 * loads the first table that exists and parses it afresh on each call; nothing is cached. The
 * parser is strict: one fault discards the whole table, and the lookup then answers as if the key
 * were missing.
 */
#include "localization/BundleLocalization.h"

#include <algorithm>
#include <filesystem>

namespace hvk {

namespace {

constexpr std::string_view lprojSuffix = ".lproj";

void appendUtf8(std::string& out, char32_t scalar) {
    if (scalar < 0x80) {
        out += static_cast<char>(scalar);
    } else if (scalar < 0x800) {
        out += static_cast<char>(0xC0 | (scalar >> 6));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (scalar >> 12));
        out += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    }
}

// Reads a table in one forward pass with at_ as its position. It holds only a view, so the text
// must outlive the reader; read() starts from the current position, so a reader serves for one
// pass.
class StringsReader {
public:
    explicit StringsReader(std::string_view text)
        : text_(text) {}

    std::optional<std::vector<std::pair<std::string, std::string>>> read() {
        std::vector<std::pair<std::string, std::string>> entries;
        for (;;) {
            if (!skipSpaceAndComments())
                return std::nullopt;
            // The only successful end: the text may stop between entries but not inside one. An
            // empty text therefore gives an empty list, not a failure.
            if (at_ >= text_.size())
                return entries;
            auto key = quoted();
            // The order of these calls is the grammar, and each one moves the position only
            // because those before it succeeded.
            if (!key || !skipSpaceAndComments() || !take('=') || !skipSpaceAndComments())
                return std::nullopt;
            auto value = quoted();
            if (!value || !skipSpaceAndComments() || !take(';'))
                return std::nullopt;
            entries.emplace_back(std::move(*key), std::move(*value));
        }
    }

private:
    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Returns false only for a block comment that is never closed; reaching the end of the text is
    // fine.
    bool skipSpaceAndComments() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++at_;
            } else if (text_.substr(at_, 2) == "//") {
                const auto end = text_.find('\n', at_);
                // Stops on the line break itself, which the next round skips as white space.
                at_ = end == std::string_view::npos ? text_.size() : end;
            } else if (text_.substr(at_, 2) == "/*") {
                const auto end = text_.find("*/", at_ + 2);
                if (end == std::string_view::npos)
                    return false;
                at_ = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // Reads one quoted text and leaves the position behind the closing quote. Line breaks inside
    // the quotes are kept as they are; a text that ends first gives none.
    std::optional<std::string> quoted() {
        if (!take('"'))
            return std::nullopt;
        std::string out;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size())
                return std::nullopt;
            switch (const char escaped = text_[at_++]) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '"':
            case '\\':
            case '\'': out += escaped; break;
            case 'u': {
                // Checked once for all four digits, so the reads in the loop stay within the text.
                if (at_ + 4 > text_.size())
                    return std::nullopt;
                char32_t scalar = 0;
                for (int i = 0; i < 4; ++i) {
                    const char h = text_[at_++];
                    const int digit = h >= '0' && h <= '9'   ? h - '0'
                                      : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                      : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                             : -1;
                    if (digit < 0)
                        return std::nullopt;
                    // For "00FC" the value goes 0, 0, 15 and then 15 * 16 + 12 = 252.
                    scalar = scalar * 16 + static_cast<char32_t>(digit);
                }
                // Surrogates have no UTF-8 form of their own. Pairs are not joined, so a character
                // above U+FFFF must stand in the table directly.
                if (scalar >= 0xD800 && scalar <= 0xDFFF)
                    return std::nullopt;
                appendUtf8(out, scalar);
                break;
            }
            default: return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// "de-CH" and "de_CH" give "de". A tag without a separator comes back whole, since substr takes
// npos as "to the end".
std::string languageOnly(std::string_view tag) {
    return std::string(tag.substr(0, tag.find_first_of("-_")));
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

std::vector<std::string> bundleLocalizations(const Bundle& bundle) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(bundle.resourcePath(), error)) {
        const auto name = entry.path().filename().string();
        // Strictly longer, so a folder named just ".lproj" does not produce an empty name.
        if (name.size() > lprojSuffix.size() && name.ends_with(lprojSuffix) && entry.is_directory(error))
            names.push_back(name.substr(0, name.size() - lprojSuffix.size()));
    }
    // Directory order is unspecified; sorting keeps the choice of the first localization as last
    // resort the same on each run.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> preferredLocalizations(const std::vector<std::string>& localizations,
                                                const std::vector<std::string>& preferences) {
    if (localizations.empty())
        return {};
    for (const auto& tag : preferences) {
        std::string underscored = tag;
        std::replace(underscored.begin(), underscored.end(), '-', '_');
        const std::string language = languageOnly(tag);
        std::vector<std::string> chosen;
        // For "de" all three candidates are equal, and the check against chosen keeps one. The
        // first language with a hit ends the search, so later preferences are not mixed in.
        for (const auto& candidate : {tag, underscored, language})
            if (!candidate.empty() && contains(localizations, candidate) && !contains(chosen, candidate))
                chosen.push_back(candidate);
        if (!chosen.empty())
            return chosen;
    }
    for (const char* fallback : {"en", "Base"})
        if (contains(localizations, fallback))
            return {fallback};
    return {localizations.front()};
}

std::optional<Bundle> localizationFolderBundle(const Bundle& bundle, std::string_view localization) {
    // Refused before a path is built, so a name such as "../x" does not get as far as the bundle.
    if (localization.empty() || localization.find('/') != std::string_view::npos || localization == "..")
        return std::nullopt;
    return bundle.bundle(std::string(localization) + std::string(lprojSuffix));
}

std::string localizedString(const Bundle& bundle, std::string_view key, std::string_view value,
                            const std::vector<std::string>& preferences) {
    std::optional<std::string> table;
    const auto localizations = bundleLocalizations(bundle);
    if (localizations.empty()) {
        table = bundle.contents("Localizable", "strings");
    } else {
        // A later choice is tried only when a table is absent. With de_CH and de, a key missing
        // from an existing de_CH table is not looked up in de.
        for (const auto& localization : preferredLocalizations(localizations, preferences)) {
            table = bundle.contents("Localizable", "strings", localization + std::string(lprojSuffix));
            if (table)
                break;
        }
    }
    // Walks from the back, so the last of several entries with the same key wins. An entry whose
    // text is empty counts as found.
    if (table)
        if (auto entries = parseStringsTable(*table))
            for (auto entry = entries->rbegin(); entry != entries->rend(); ++entry)
                if (entry->first == key)
                    return entry->second;
    return std::string(value.empty() ? key : value);
}

std::optional<std::vector<std::pair<std::string, std::string>>> parseStringsTable(std::string_view text) {
    return StringsReader(text).read();
}

} // namespace hvk
