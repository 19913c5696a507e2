#pragma once
// The characters that Swiss payment texts may hold, and the two operations the payment text
// fields install: the sanitizer of the notes (replace what has a spelled-out form, strip the
// accents, drop the rest) and the plain filter of names and addresses. Neither ever fails:
// what is neither replaced nor allowed is dropped.
#include "foundation/CharacterSet.h"

#include <map>
#include <string>
#include <string_view>

namespace hvk {

struct SwissPaymentStandards {
    /// "0"-"9", "A"-"Z", "a"-"z".
    static const CharacterSet& latinLettersAndDigits();
    /// The letters and digits with "/-?:().,'+" and the blank.
    static const CharacterSet& restrictedCharacters();
    /// The letters and digits with 24 punctuation characters (no "!#$%<=>@\~").
    static const CharacterSet& extendedCharacters();
    /// The 47 accented letters of the standard (with the division sign, without Ã Å Õ Æ Ø ÿ ...).
    static const CharacterSet& accentedLetters();
    /// `extendedCharacters` with `accentedLetters`.
    static const CharacterSet& allowedCharacters();
    /// One character (NFC) to the text that stands for it: "ä" → "ae", "€" → "EUR" ...
    static const std::map<std::string, std::string, std::less<>>& paymentTextReplacements();
};

/// The note sanitizer: each character with a replacement (compared by canonical equivalence) is
/// replaced, then the accents are stripped, then every scalar outside `allowedCharacters` (and the
/// line breaks, when allowed) is removed.
std::string sanitizedPaymentText(std::string_view text, bool allowingNewlines);

/// Only the scalars of `allowedCharacters`, nothing replaced or stripped.
std::string filteredToAllowedCharacters(std::string_view text);

} // namespace hvk
