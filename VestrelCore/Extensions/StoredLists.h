#pragma once
// Lists of JSON-codable values as text, so that they can be kept in text settings and read back.
// A default coder (keys as declared, dates as seconds since 2001), not the back-end's one: these
// texts are only ever read back here.
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

namespace detail {
bool isUtf8Text(std::string_view text);
}

/// The JSON text of the list; "[]" when it cannot be encoded.
template <class T> std::string rawValue(const std::vector<T>& list) {
    try {
        std::string text = JSONEncoder().encode(list);
        return detail::isUtf8Text(text) ? text : "[]";
    } catch (const std::exception&) {
        return "[]";
    }
}

/// The list that `text` holds; none when it is not such a list.
template <class T> std::optional<std::vector<T>> listFromRawValue(std::string_view text) {
    try {
        return JSONDecoder().decode<std::vector<T>>(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace hvk
