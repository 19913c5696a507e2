#pragma once
// One member of a message the bridge tests read from the page, as text to compare.
#include "json/JSONValue.h"

#include <string>

namespace hvk::test::page_message {

/// A string as it is, a number as written, a flag as "true" or "false"; "" when the member is
/// missing and "<other>" for anything else.
inline std::string field(const JSONValue& message, const char* key) {
    const auto* value = message[key];
    if (!value)
        return {};
    if (const auto* text = value->stringValue())
        return *text;
    if (const auto* number = value->numberText())
        return *number;
    if (auto flag = value->boolValue())
        return *flag ? "true" : "false";
    return "<other>";
}

} // namespace hvk::test::page_message
