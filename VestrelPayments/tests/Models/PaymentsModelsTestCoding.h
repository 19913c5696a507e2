#pragma once
// The shared coders and small JSON helpers of the payments model tests: one definition for every
// test file of a unity batch.
#include "foundation/ISO8601DateFormatter.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace hvk::payments_models_testing {

template <class T> T decoded(std::string_view json) {
    return JSONDecoder::shared().template decode<T>(json);
}

template <class T> std::string encoded(const T& value) {
    return JSONEncoder::shared().encode(value);
}

/// The instant an ISO 8601 internet date-time names, with or without fractional seconds.
inline Date at(const char* iso) {
    if (auto date = ISO8601DateFormatter::internetDateTime().date(iso))
        return *date;
    return ISO8601DateFormatter::withFractionalSeconds().date(iso).value();
}

/// `json` with the first occurrence of `from` replaced by `to`; a `from` that does not occur
/// throws, so that a case never tests the unchanged text by mistake.
inline std::string replaced(std::string json, std::string_view from, std::string_view to) {
    const auto at = json.find(from);
    if (at == std::string::npos)
        throw std::invalid_argument("not in the fixture: " + std::string(from));
    return json.replace(at, from.size(), to);
}

} // namespace hvk::payments_models_testing
