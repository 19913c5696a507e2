#pragma once
// How decoding errors name the kind of value they found.
#include "json/JSONValue.h"

#include <string_view>

namespace hvk::json::detail {

inline std::string_view foundKindName(JSONValue::Kind kind) {
    switch (kind) {
    case JSONValue::Kind::null:
        return "null";
    case JSONValue::Kind::boolean:
        return "a boolean";
    case JSONValue::Kind::number:
        return "a number";
    case JSONValue::Kind::string:
        return "a string";
    case JSONValue::Kind::array:
        return "an array";
    case JSONValue::Kind::object:
        return "an object";
    }
    return "a value";
}

} // namespace hvk::json::detail
