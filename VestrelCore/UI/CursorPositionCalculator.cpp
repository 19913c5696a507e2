#include "VestrelCore/UI/CursorPositionCalculator.h"

#include "VestrelCore/Extensions/StringUtilities.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace hvk {

int CursorPositionCalculator::cursorPosition(NSRange range, const std::string& replacementString,
                                             const std::string& text, const CompositeFormatter& formatter,
                                             const CompositeFormatter* unformatter) const {
    const std::size_t offset = replacementString.empty()
                                   ? range.location
                                   : range.location + static_cast<std::size_t>(utf16Length(replacementString));
    const std::vector<std::string_view> parts = characters(text);
    const auto utf16Total = static_cast<std::size_t>(utf16Length(text));
    int index = characterIndex(text, static_cast<int>(std::min(offset, utf16Total)));

    std::optional<std::string> separator;
    if (unformatter && !unformatter->formatters.empty() && unformatter->formatters.back())
        separator = unformatter->formatters.back()->separator();

    // The caret after a separator belongs after the group's last character.
    while (separator && index >= 0 && index < static_cast<int>(parts.size()) && parts[index] == *separator)
        --index;

    std::string marked;
    marked.reserve(text.size() + 2);
    for (int i = 0; i < static_cast<int>(parts.size()); ++i)
        marked.append(i == index ? std::string_view(cursorMarker) : parts[i]);

    const std::string output = formatter.format(unformatter ? unformatter->unformat(marked) : marked);
    const auto outputCharacters = characters(output);
    const auto position = [&]() -> int {
        for (std::size_t k = 0; k < outputCharacters.size(); ++k)
            // A combining mark after the marker joins its character; the marker still leads it.
            if (outputCharacters[k].starts_with(cursorMarker))
                return static_cast<int>(k);
        if (replacementString.empty())
            return -1;
        if (characterCount(replacementString) > 1)
            return static_cast<int>(outputCharacters.size());
        return static_cast<int>(range.location);
    }();
    // The marked text can format longer than the shown one (a marker standing for a character the
    // formatting drops), and a UTF-16 location is no character index: the caret stays inside.
    const auto shownCount =
        static_cast<int>(characterCount(formatter.format(unformatter ? unformatter->unformat(text) : text)));
    return std::clamp(position, -1, shownCount);
}

} // namespace hvk
