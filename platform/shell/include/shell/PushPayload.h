#pragma once
// A push message typed into the device panel, as the payload the app receives: objects become
// dictionaries, arrays lists, strings, Booleans and numbers their values (integers that fit an
// `int` as `int`, others as `double`); nulls are left out. Payloads beyond the limits are refused.
#include <any>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace hvk {

class JSONValue;

struct PushPayloadLimits {
    std::size_t maximumDepth = 8;
    /// Members and elements, counted over the whole payload.
    std::size_t maximumValues = 512;
    std::size_t maximumStringBytes = 4096;
};

/// None when the payload is no object or goes beyond a limit.
std::optional<std::map<std::string, std::any>> pushUserInfo(const JSONValue& payload,
                                                            const PushPayloadLimits& limits = {});

} // namespace hvk
