#pragma once
// The app's shared coders and instants for the module's tests: one definition, re-exported by each fixture
// header, so that test files of one unity batch never see two competing helpers.
#include "foundation/ISO8601DateFormatter.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <string>
#include <string_view>

namespace hvk::accounts_testing {

template <class T> T decoded(std::string_view json) {
    return JSONDecoder::shared().template decode<T>(json);
}

template <class T> std::string encoded(const T& value) {
    return JSONEncoder::shared().encode(value);
}

/// The instant an ISO 8601 text names.
inline Date at(const char* iso) {
    return ISO8601DateFormatter().date(iso).value();
}

} // namespace hvk::accounts_testing
