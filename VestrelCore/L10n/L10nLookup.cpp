#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/L10n/TextTables.h"

namespace hvk {

std::string L10n::lookup(std::string_view key, std::span<const TextArgument> arguments) {
    // The locale is taken per call, so "%f" follows a change of the region settings at once.
    return lookupText(key, arguments, *TextTables::shared(), Locale::current());
}

} // namespace hvk
