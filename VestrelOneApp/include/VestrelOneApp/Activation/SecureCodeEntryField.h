#pragma once
// A fixed-length code input: one cell per position (a circle while empty, the typed character over
// a line once filled) over an invisible text field that takes the typing. Blanks and dashes typed or
// pasted between the groups of a code are dropped (SecureCodeInput.h); a text with more characters
// than the code is not taken, and a line under the cells says how long the code is. When the text
// reaches exactly `totalCharacters` user-perceived characters the field disables itself and hands
// the code to `onCommit`; the caller answers through the completion: true keeps the code (the field
// stays disabled), false empties the field and opens the keyboard again. What the caller learns of
// the code (a wrong code), loading and navigation are the caller's.
#include "ui/Environment.h"
#include "ui/View.h"

#include <functional>
#include <string>

namespace hvk {

using CodeCommitCompletion = std::function<void(bool)>;
using CodeCommitAction = std::function<void(const std::string& code, CodeCommitCompletion completion)>;

struct SecureCodeEntryField {
    SecureCodeEntryField(int totalCharacters, KeyboardType keyboardType, CodeCommitAction onCommit)
        : circleFrameWidthAndHeight(totalCharacters < 8 ? biggerCircleWidthAndHeight : smallerCircleWidthAndHeight)
        , totalCharacters(totalCharacters)
        , keyboardType(keyboardType)
        , onCommit(std::move(onCommit)) {}

    double paddingEveryFourthElement = 12;
    double paddingNormalElement = 8;
    double biggerCircleWidthAndHeight = 20;
    double smallerCircleWidthAndHeight = 14;
    /// Chosen once, when the field is made.
    double circleFrameWidthAndHeight;
    int totalCharacters;
    KeyboardType keyboardType;
    CodeCommitAction onCommit;
    /// What the reader calls the invisible field, which has no title of its own: the entry's title.
    std::string accessibilityLabel;

    /// The space after the cell at `position`.
    double trailingSpace(int position) const;
    /// The width of the line under a typed character.
    double lineWidth() const { return totalCharacters > 7 ? 14 : 32; }
    /// The font of a typed character.
    Font characterFont() const;
    /// The line under the cells after a text longer than the code.
    static std::string codeTooLongMessage(int totalCharacters);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
