/*
 * Passes a text through the list, each formatter working on the previous result; null entries are
 * skipped, and undoing in reverse removes the last change first.
 */
#include "VestrelCore/UI/CompositeFormatter.h"

namespace hvk {

std::string CompositeFormatter::format(const std::string& text) const {
    std::string result = text;
    for (const auto& formatter : formatters)
        if (formatter)
            result = formatter->format(result);
    return result;
}

std::string CompositeFormatter::unformat(const std::string& text) const {
    std::string result = text;
    for (auto it = formatters.rbegin(); it != formatters.rend(); ++it)
        if (*it)
            result = (*it)->unformat(result);
    return result;
}

} // namespace hvk
