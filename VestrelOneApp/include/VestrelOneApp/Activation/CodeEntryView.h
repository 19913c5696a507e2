#pragma once
// A titled entry screen for a code of fixed length: title, description and the code field.
#include "VestrelOneApp/Activation/SecureCodeEntryField.h"

#include <string>

namespace hvk {

struct CodeEntryView {
    std::string title;
    std::string description;
    int totalCharacters = 6;
    KeyboardType keyboardType = KeyboardType::numberPad;
    /// Handed to the field unchanged.
    CodeCommitAction onCommit;

    AnyView body() const;
};

} // namespace hvk
