#pragma once
// The shared coders and instants of the documents tests: one definition, so that test files of
// one unity batch never see two competing helpers.
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "foundation/ISO8601DateFormatter.h"
#include "foundation/Locale.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <memory>
#include <string>
#include <string_view>

namespace hvk::documentstest {

/// The demo's files are written in German; the other languages read copies of them.
struct InGerman {
    InGerman() { Locale::setCurrent(Locale("de_CH")); }
    ~InGerman() { Locale::setCurrent(std::nullopt); }
    InGerman(const InGerman&) = delete;
    InGerman& operator=(const InGerman&) = delete;
};

template <class T> T decoded(std::string_view json) {
    return JSONDecoder::shared().template decode<T>(json);
}

template <class T> bool decodes(std::string_view json) {
    try {
        (void)decoded<T>(json);
        return true;
    } catch (const DecodingError&) {
        return false;
    }
}

/// The JSON tree of a text, to compare bodies whatever their key order.
inline JSONValue jsonTree(std::string_view json) {
    return JSONDecoder::shared().template decode<JSONValue>(json);
}

template <class T> std::string encoded(const T& value) {
    return JSONEncoder::shared().encode(value);
}

/// The instant an ISO 8601 text names.
inline Date at(const char* iso) {
    if (auto plain = ISO8601DateFormatter::internetDateTime().date(iso))
        return *plain;
    return ISO8601DateFormatter::withFractionalSeconds().date(iso).value();
}

inline TestResponse jsonAnswer(std::string body, int status = 200) {
    return TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)};
}

/// A configuration whose addresses no test reaches (offline answers only).
inline std::shared_ptr<ServerConfig> unreachableConfig() {
    return std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9");
}

} // namespace hvk::documentstest
