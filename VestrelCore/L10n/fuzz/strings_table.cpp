// A strings table (the bank's texts come with the app's resources, but a broken file must stop
// the app with its line, not crash it): a table that parses is written out again and parses to
// the same entries, and each of its texts is formatted with values of every kind.
#include "FuzzRequire.h"
#include "VestrelCore/L10n/StringsTable.h"
#include "VestrelCore/L10n/TextFormat.h"
#include "foundation/Locale.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "strings_table", what);
}

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hvk::StringsTable table;
    try {
        table = hvk::StringsTable::parse(text, "Localizable.strings");
    } catch (const hvk::StringsTableError& error) {
        require(error.line() >= 1, "an error on no line");
        require(error.file() == "Localizable.strings", "an error naming another file");
        return 0;
    }

    std::string written = "/* written again */\n";
    for (const auto& [key, value] : table.entries()) {
        appendQuoted(written, key);
        written += " = ";
        appendQuoted(written, value);
        written += ";\n";
        require(table.text(key) && *table.text(key) == value, "a key does not find its text");
    }
    const auto again = hvk::StringsTable::parse(written, "again.strings");
    require(again.entries() == table.entries(), "the table written out parses to other entries");

    static const hvk::Locale locale("de_CH");
    const std::vector<hvk::TextArgument> arguments{std::string("Anna"), std::int64_t{-42}, 1234.5,
                                                   hvk::FixedPointNumber{0.125, 2}, std::string("%@%1$@")};
    for (const auto& [key, value] : table.entries()) {
        (void)hvk::formatText(value, arguments, locale);
        (void)hvk::formatText(value, {}, locale);
        if (value.find('%') == std::string::npos)
            require(hvk::formatText(value, arguments, locale) == value, "a text without '%' changes");
    }
    return 0;
}
