#pragma once
// Where the caret goes after a formatted field rewrote an edit. The character before the caret
// is replaced by a marker, the marked text goes through the same formatting, and the marker's
// place in the result is the caret's.
//
//     auto index = cursorPosition(range, replacement, edited, formatter, &unformatter);
//     field caret = utf16Offset(formatter.format(unformatter.unformat(edited)), index);
#include "VestrelCore/UI/CompositeFormatter.h"
#include "VestrelCore/UI/TextChange.h"

#include <string>

namespace hvk {

/// Marks the caret while a text is formatted; never shown.
inline constexpr const char* cursorMarker = "\xC2\xAC"; // U+00AC NOT SIGN

/// The view models of formatted fields take this computation as it is.
class CursorPositionCalculator {
public:
    virtual ~CursorPositionCalculator() = default;

    /// `range` (UTF-16 units) of the field's previous text was replaced by `replacementString`,
    /// giving `text` (not yet reformatted). The result is a character index into the reformatted
    /// text: the caret belongs right after that character; -1 puts it before the first one and
    /// the character count at the end.
    int cursorPosition(NSRange range, const std::string& replacementString, const std::string& text,
                       const CompositeFormatter& formatter, const CompositeFormatter* unformatter) const;
};

} // namespace hvk
