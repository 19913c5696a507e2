#pragma once
// The shared helpers of the master-data tests: decoding and encoding with the shared coders,
// instants, and JSON answers of the loopback back-end.
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "foundation/ISO8601DateFormatter.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <string>
#include <string_view>

namespace hvk::mdmtest {

template <class T> T decoded(std::string_view json) {
    return JSONDecoder::shared().template decode<T>(json);
}

template <class T> std::string encoded(const T& value) {
    return JSONEncoder::shared().encode(value);
}

/// Whether decoding `json` as `T` fails.
template <class T> bool fails(std::string_view json) {
    try {
        (void)decoded<T>(json);
        return false;
    } catch (...) {
        return true;
    }
}

inline Date at(const char* iso) {
    return ISO8601DateFormatter::internetDateTime().date(iso).value();
}

inline TestResponse jsonAnswer(std::string body, int status = 200) {
    return TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)};
}

} // namespace hvk::mdmtest
