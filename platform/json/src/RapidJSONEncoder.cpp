// The encoder's writer over RapidJSON's Writer, validating UTF-8 of every text it writes.
#include "json/JSONEncoder.h"

#include <stdexcept>

// Writer misuse (a key outside an object, two roots) must not abort the process.
#define RAPIDJSON_ASSERT(x)                                                                                  \
    ((x) ? static_cast<void>(0) : throw std::logic_error("JSON written out of order: " #x))
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>

namespace hvk {
namespace json {

// Picks the shortest exact form for a double. JSON has no text for infinities and NaN, so they
// fail. Whole numbers go through writeInt64, so 3.0 is written as 3, and other values get the
// shortest digits that read back to the same double, so 0.1 stays 0.1.
void Writer::writeDouble(double value) {
    if (!std::isfinite(value))
        fail("Unable to encode a number that is not finite.");
    // The bound also keeps the cast to int64 in range. Negative zero is left out because the cast
    // would drop its sign.
    constexpr double exactIntegers = 9007199254740992.0; // 2^53
    if (value == std::trunc(value) && std::fabs(value) < exactIntegers &&
        !(value == 0 && std::signbit(value)))
        return writeInt64(static_cast<std::int64_t>(value));
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc())
        fail("Unable to write a number.");
    writeRawNumber(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void Writer::fail(std::string debugDescription) const {
    throw EncodingError(codingPath(), std::move(debugDescription));
}

// Keys are joined with dots and indices follow in brackets without one, giving for example
// items[2].value. The root itself has an empty path.
std::string Writer::codingPath() const {
    std::string path;
    for (const auto& component : path_) {
        if (component.index != npos) {
            path += '[';
            path += std::to_string(component.index);
            path += ']';
        } else {
            if (!path.empty())
                path += '.';
            path += component.key;
        }
    }
    return path;
}

namespace {

// With this flag String and Key return false on ill-formed UTF-8. The checks in writeString and
// writeKey depend on it.
constexpr unsigned writeFlags = rapidjson::kWriteValidateEncodingFlag;
using Base = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                               rapidjson::CrtAllocator, writeFlags>;

class RapidJSONWriter final : public Writer {
public:
    explicit RapidJSONWriter(const EncodingOptions& options)
        : Writer(options)
        , writer_(buffer_) {}

    void writeNull() override { writer_.Null(); }
    void writeBool(bool value) override { writer_.Bool(value); }
    void writeInt64(std::int64_t value) override { writer_.Int64(value); }
    void writeUInt64(std::uint64_t value) override { writer_.Uint64(value); }
    void writeRawNumber(std::string_view text) override {
        // RawValue copies the text as it stands, so anything that is not a number has to be
        // stopped before it.
        if (!isJSONNumber(text))
            fail("Not a JSON number: " + std::string(text));
        writer_.RawValue(text.data(), text.size(), rapidjson::kNumberType);
    }
    void writeString(std::string_view value) override {
        if (!writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size())))
            fail("Text is not valid UTF-8.");
    }
    void startObject() override { writer_.StartObject(); }
    void writeKey(std::string_view key) override {
        if (!writer_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size())))
            fail("Key is not valid UTF-8.");
    }
    void endObject() override { writer_.EndObject(); }
    void startArray() override { writer_.StartArray(); }
    void endArray() override { writer_.EndArray(); }

    std::string finish() {
        // IsComplete needs a root value and no open container, so an encoder that wrote nothing
        // fails here too.
        if (!writer_.IsComplete())
            fail("Incomplete JSON value.");
        return std::string(buffer_.GetString(), buffer_.GetSize());
    }

private:
    // Declared before writer_, which is constructed from it, since members are initialized in
    // declaration order.
    rapidjson::StringBuffer buffer_;
    Base writer_;
};

} // namespace

namespace detail {
std::string encodeDocument(const EncodingOptions& options, EncodeRoot encodeRoot, const void* value) {
    RapidJSONWriter writer(options);
    // The assert macro throws logic_error when calls come out of order, and fail turns that into
    // an EncodingError for the caller.
    try {
        encodeRoot(writer, value);
    } catch (const std::logic_error& misuse) {
        writer.fail(misuse.what());
    }
    return writer.finish();
}
} // namespace detail
} // namespace json

// Built on the first call and shared from then on; the language makes that initialization happen
// once even when threads race for it.
const JSONEncoder& JSONEncoder::shared() {
    static const JSONEncoder encoder(DateEncodingStrategy::iso8601());
    return encoder;
}

} // namespace hvk
