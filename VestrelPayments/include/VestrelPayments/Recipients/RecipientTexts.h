#pragma once
// Small text rules of the recipient records: bank lines without empty ones, a scanned clearing
// number read as a whole number, and the PostFinance mark of a bank's lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

/// The non-empty lines, in order.
std::vector<std::string> removingEmptyLines(const std::vector<std::string>& lines);

/// An optional "+" or "-", then only digits, within the 64-bit range; none for anything else
/// (also for blanks around it).
std::optional<std::int64_t> clearingNumberValue(std::string_view text);

/// Letters a to z upper-cased, everything else kept (account numbers, country codes).
std::string uppercasedAscii(std::string_view text);

/// The text without the invisible format characters that copying from a document brings along
/// (direction marks, zero-width spaces and joiners, the byte-order mark, the soft hyphen). Text
/// that is not valid UTF-8 is returned as it is.
std::string removingFormatCharacters(std::string_view text);

/// "post", any Unicode white space, "finance", letters in any case.
bool containsPostFinance(std::string_view line);

} // namespace hvk
