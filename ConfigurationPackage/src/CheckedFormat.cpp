/*
 * Decides whether a text may serve as the format for its key, and fills it only then. The kinds
 * read from the key are compared with the values passed and with the "%" forms found in a
 * left-to-right scan of the text, and control reaches formatText only when both comparisons
 * succeed. The functions share no state, so each can be called alone, and a mismatch is a plain
 * result rather than an error.
 */
#include "ConfigurationPackage/CheckedFormat.h"

#include <optional>

namespace hvk::ConfigurationPackage {
namespace {

// Longer position numbers than this are no position any table needs.
constexpr std::size_t checkedFormatMaxPositionDigits = 6;

struct CheckedFormatSpecifier {
    Placeholder kind;
    std::optional<std::size_t> position; // 1-based, for "%<n>$"
    std::size_t length;                  // from the '%' on
};

// The placeholder starting with the '%' at `start`; none for "%%" and every form we do not fill.
std::optional<CheckedFormatSpecifier> readCheckedSpecifier(std::string_view text, std::size_t start) {
    std::size_t at = start + 1;
    std::optional<std::size_t> position;
    std::size_t digits = 0;
    std::size_t number = 0;
    // The limit of six digits keeps `number` at 999999 or less, so the multiplication cannot
    // overflow; a seventh digit rejects the whole form.
    while (at + digits < text.size() && text[at + digits] >= '0' && text[at + digits] <= '9') {
        if (digits == checkedFormatMaxPositionDigits)
            return std::nullopt;
        number = number * 10 + std::size_t(text[at + digits] - '0');
        ++digits;
    }
    if (digits > 0) {
        // Digits without a '$' would be a width, as in "%5@". Zero is refused here because
        // placeholdersMatch subtracts one to get an index, which would wrap around.
        if (at + digits >= text.size() || text[at + digits] != '$' || number == 0)
            return std::nullopt;
        position = number;
        // Steps over the digits and the '$'. For "%12$lld" at start 0, `at` goes from 1 to 4 and
        // the length becomes 4 + 3 = 7.
        at += digits + 1;
    }
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("@"))
        return CheckedFormatSpecifier{Placeholder::text, position, at + 1 - start};
    if (rest.starts_with("lld"))
        return CheckedFormatSpecifier{Placeholder::integer, position, at + 3 - start};
    return std::nullopt;
}

} // namespace

std::vector<Placeholder> keyPlaceholders(std::string_view key) {
    std::vector<Placeholder> result;
    std::size_t at = key.find(' ');
    while (at != std::string_view::npos) {
        const std::size_t next = key.find(' ', at + 1);
        // The last part has no blank behind it and runs to the end of the key. Two blanks in a row
        // give an empty part, which adds nothing.
        const std::string_view part =
            key.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        if (part == "%@")
            result.push_back(Placeholder::text);
        else if (part == "%lld")
            result.push_back(Placeholder::integer);
        at = next;
    }
    return result;
}

bool placeholdersMatch(std::string_view text, std::span<const Placeholder> expected) {
    std::size_t plain = 0;
    bool numbered = false;
    std::vector<bool> used(expected.size(), false);
    std::size_t at = text.find('%');
    while (at != std::string_view::npos) {
        // Both signs are skipped together; otherwise the second '%' of "%%@" would be read as the
        // start of a "%@".
        if (at + 1 < text.size() && text[at + 1] == '%') {
            at = text.find('%', at + 2);
            continue;
        }
        const auto found = readCheckedSpecifier(text, at);
        if (!found)
            return false;
        if (found->position) {
            const std::size_t index = *found->position - 1;
            // The index test must come before `expected[index]` is read. A position may repeat,
            // but not after a plain placeholder.
            if (plain > 0 || index >= expected.size() || expected[index] != found->kind)
                return false;
            numbered = true;
            used[index] = true;
        } else {
            if (numbered || plain >= expected.size() || expected[plain] != found->kind)
                return false;
            ++plain;
        }
        at = text.find('%', at + found->length);
    }
    // Numbered forms may come in any order, so completeness is checked only at the end: "%2$@"
    // alone leaves the first of two values unused and fails.
    if (numbered) {
        for (const bool taken : used)
            if (!taken)
                return false;
        return true;
    }
    return plain == expected.size();
}

bool argumentsMatch(std::span<const TextArgument> arguments, std::span<const Placeholder> expected) {
    // Equal sizes are needed before the loop, which uses one index for both spans.
    if (arguments.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const bool fits = expected[i] == Placeholder::text
                              ? std::holds_alternative<std::string>(arguments[i])
                              : std::holds_alternative<std::int64_t>(arguments[i]);
        if (!fits)
            return false;
    }
    return true;
}

std::string formatChecked(std::string_view text, std::span<const Placeholder> expected,
                          std::span<const TextArgument> arguments, const Locale& locale) {
    if (!argumentsMatch(arguments, expected) || !placeholdersMatch(text, expected))
        return std::string(text);
    // Only "%%", "%@", "%lld" and their numbered forms are left, each with a value of its kind.
    return formatText(text, arguments, locale);
}

} // namespace hvk::ConfigurationPackage
