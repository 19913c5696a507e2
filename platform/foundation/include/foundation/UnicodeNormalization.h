#pragma once
// Unicode normalisation of UTF-8 texts: the four normal forms, canonical equivalence and the
// removal of diacritics. Invalid UTF-8 bytes are read as U+FFFD, so every result is valid UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace hvk::unicode {

enum class NormalizationForm {
    /// Canonical composition: "e" + U+0301 becomes "é".
    nfc,
    /// Canonical decomposition: "é" becomes "e" + U+0301.
    nfd,
    /// Compatibility composition: also "ﬁ" becomes "fi".
    nfkc,
    /// Compatibility decomposition.
    nfkd,
};

std::string normalized(std::string_view text, NormalizationForm form);

/// Both texts have the same canonical decomposition (for example a precomposed "ä" and an "a"
/// followed by a combining diaeresis).
bool isCanonicallyEquivalent(std::string_view a, std::string_view b);

/// Canonical decomposition, removal of the non-spacing marks, recomposition: "Crème" becomes
/// "Creme"; letters that carry no separable mark ("ß", "ø") stay. None when the transform is not
/// available.
std::optional<std::string> strippingDiacritics(std::string_view text);

} // namespace hvk::unicode
