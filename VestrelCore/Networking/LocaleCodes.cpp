/*
 * Both functions ask Locale::current() on each call and keep nothing themselves, so a result is
 * not stored between calls.
 */
#include "VestrelCore/Networking/LocaleCodes.h"

#include "foundation/Locale.h"

#include <algorithm>

namespace hvk {

std::string currentLanguageTag() {
    std::string tag = Locale::current().identifier();
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

std::string currentLanguageCode() {
    std::string code = Locale::current().languageCode();
    return code.empty() ? "en" : code;
}

} // namespace hvk
