#pragma once
// The two texts of the current locale that requests and tokens carry.
#include <string>

namespace hvk {

/// The current locale's identifier with "-" for "_": "de_CH" gives "de-CH".
std::string currentLanguageTag();
/// The current locale's language code; "en" when it has none.
std::string currentLanguageCode();

} // namespace hvk
