#pragma once
// A strict reader of a bundle's JSON resource, for configuration models of their own: a missing,
// unreadable or undecodable resource stops the program with a message naming the resource.
#include "VestrelCore/Configuration/FatalError.h"
#include "foundation/Bundle.h"
#include "json/JSONDecoder.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace hvk {

/// A configuration file larger than this stops the program before it is read: the files are a few
/// kilobytes, and one of hundreds of megabytes would hold gigabytes while it is decoded.
inline constexpr std::size_t maxConfigurationFileBytes = 1024u * 1024u;

namespace detail {
/// Stops the program, naming the resource and its size, when its file exceeds the limit.
void stopIfOversized(const Bundle& bundle, std::string_view resource, std::string_view extension = "json");
[[noreturn]] void stopOnUndecodableResource(std::string_view resource, const DecodingError& error);
/// The resource's text; stops the program when it is missing or unreadable.
std::string requiredResourceText(const Bundle& bundle, std::string_view resource);
} // namespace detail

/// `resource` may hold folders ("Configuration/auth_config"); the extension is "json".
template <class T> T decodeJSON(const Bundle& bundle, std::string_view resource, const JSONDecoder& decoder) {
    const std::string text = detail::requiredResourceText(bundle, resource);
    try {
        return decoder.template decode<T>(text);
    } catch (const DecodingError& error) {
        detail::stopOnUndecodableResource(resource, error);
    }
}

} // namespace hvk
