/*
 * Builds the error text once from type, name and reason, as in 'A:b' not resolved: c, leaving out
 * a missing name or an empty reason.
 */
#include "di/ResolutionError.h"

#include <utility>

namespace hvk {

namespace {
std::string message(const std::string& typeName, const std::optional<std::string>& name,
                    const std::string& reason) {
    std::string text = "'" + typeName + (name ? ":" + *name : std::string()) + "' not resolved";
    if (!reason.empty())
        text += ": " + reason;
    return text;
}
} // namespace

// The base is initialised before the members, so message() reads the parameters before they are
// moved from.
ResolutionError::ResolutionError(std::string typeName, std::optional<std::string> name, std::string reason)
    : std::runtime_error(message(typeName, name, reason))
    , typeName_(std::move(typeName))
    , name_(std::move(name))
    , reason_(std::move(reason)) {}

} // namespace hvk
