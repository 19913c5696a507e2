/*
 * Forwards the UTF-8 check, which keeps StringUtilities.h out of the header.
 */
#include "VestrelCore/Extensions/StoredLists.h"

#include "VestrelCore/Extensions/StringUtilities.h"

namespace hvk::detail {

bool isUtf8Text(std::string_view text) {
    return isValidUtf8(text);
}

} // namespace hvk::detail
