#pragma once
// What a field's text-change closure receives and answers: the replaced range in UTF-16 units,
// the replacement, whether it was pasted -> the new text and where the cursor goes.
#include <cstddef>
#include <functional>
#include <string>

namespace hvk {

/// A range of UTF-16 units: `length` units from `location`.
struct NSRange {
    std::size_t location = 0;
    std::size_t length = 0;
    friend bool operator==(const NSRange&, const NSRange&) = default;
};

struct TextChangeResult {
    std::string text;
    /// UTF-16 offset of the cursor in `text`; positions past the end are put at the end, a
    /// negative one leaves the cursor where writing the text put it (at the end).
    int cursorPosition = 0;
};

/// (current text, replaced range, replacement, is paste) -> new text and cursor position.
using OnTextChange = std::function<TextChangeResult(const std::string& currentText, NSRange range,
                                                    const std::string& replacement, bool isPaste)>;

} // namespace hvk
