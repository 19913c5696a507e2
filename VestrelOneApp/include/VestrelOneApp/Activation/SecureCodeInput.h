#pragma once
// What a code field makes of a typed or pasted text. People write a code the way the letter or
// the SMS shows it, in groups: the separators between them (blanks of every kind, dashes and
// invisible breaks) are dropped, every other character stays as typed. A text that still has more
// characters than the code is no code at all.
#include <string>
#include <string_view>

namespace hvk {

struct SecureCodeInput {
    /// The text without its separators.
    std::string code;
    /// The code has more user-perceived characters than the field takes.
    bool tooLong = false;

    friend bool operator==(const SecureCodeInput&, const SecureCodeInput&) = default;
};

SecureCodeInput readSecureCodeInput(std::string_view text, int totalCharacters);

} // namespace hvk
