#include "IbanField.h"

#include <cctype>

namespace hvk {

namespace {
bool isAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// Where the caret goes in the grouped text after `count` characters.
std::size_t groupedPosition(std::size_t count) {
    return count == 0 ? 0 : count + (count - 1) / 4;
}
} // namespace

std::string groupedInFours(std::string_view compact) {
    std::string out;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        if (i && i % 4 == 0)
            out += ' ';
        out += compact[i];
    }
    return out;
}

std::optional<TextEditResult> ibanEdit(const std::string& oldText, const TextEdit& edit) {
    // The field only ever holds what this hook made: ASCII, so UTF-16 units are bytes.
    if (edit.start > edit.end || edit.end > oldText.size())
        return std::nullopt;
    std::string inserted;
    for (char c : edit.replacement) {
        if (c == ' ')
            continue;
        if (!isAsciiAlnum(c))
            return std::nullopt;
        inserted += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::size_t start = edit.start;
    // Deleting only a group's space would change nothing: take the character before it too.
    if (inserted.empty() && edit.end > start && oldText.find_first_not_of(' ', start) >= edit.end &&
        start > 0)
        --start;

    std::string compact;
    std::size_t caretCount = 0;
    auto append = [&](std::string_view part) {
        for (char c : part)
            if (c != ' ')
                compact += c;
    };
    append(std::string_view(oldText).substr(0, start));
    compact += inserted;
    caretCount = compact.size();
    append(std::string_view(oldText).substr(edit.end));
    if (compact.size() > maxIbanLength)
        return std::nullopt;
    return TextEditResult{groupedInFours(compact), groupedPosition(caretCount)};
}

} // namespace hvk
