// Any text decoded as a free-form JSON value: either a DecodingError, or a value that encodes,
// decodes back equal (from the text and from the value itself) and encodes to the same text again.
#include "FuzzRequire.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>

namespace {

void require(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "json_value", what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hvk::JSONDecoder decoder;
    hvk::JSONValue value;
    try {
        value = decoder.decode<hvk::JSONValue>(text);
    } catch (const hvk::DecodingError&) {
        return 0;
    }
    const std::string encoded = hvk::JSONEncoder().encode(value);
    const auto again = decoder.decode<hvk::JSONValue>(encoded);
    require(again == value, "the encoded text decodes to another value");
    require(decoder.decode<hvk::JSONValue>(value) == value, "the value decodes to another value");
    require(hvk::JSONEncoder().encode(again) == encoded, "encoding is not stable");
    return 0;
}
