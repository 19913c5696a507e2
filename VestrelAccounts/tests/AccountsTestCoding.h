#pragma once
// The app's shared coders for the module's tests: one definition, re-exported by each fixture
// header, so that test files of one unity batch never see two competing helpers.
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

} // namespace hvk::accounts_testing
