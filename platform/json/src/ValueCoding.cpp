/*
 * Maps floats, decimals and free-form JSON values to and from the calls of Reader and Writer.
 * Decoders check the token's kind, then its range, and encoders pass number text through as it is
 * so that no digits are lost.
 */
#include "json/Coding.h"

#include <cmath>
#include <limits>

namespace hvk::json {

float Coding<float>::decode(Reader& reader) {
    reader.expect(Reader::Kind::number, "Float");
    const double value = reader.doubleValue();
    // Compared as a double, because converting a value outside float's range is undefined. 1e300
    // is a fine double and fails here.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        reader.fail(DecodingError::Kind::dataCorrupted,
                    "Parsed JSON number <" + std::string(reader.numberText()) + "> does not fit in Float.");
    return static_cast<float>(value);
}

Decimal Coding<Decimal>::decode(Reader& reader) {
    const std::string_view text = reader.expectNumberText("Decimal");
    if (auto value = Decimal::parse(text))
        return *value;
    reader.fail(DecodingError::Kind::dataCorrupted,
                "Parsed JSON number <" + std::string(text) + "> does not fit in Decimal.");
}

void Coding<Decimal>::encode(Writer& writer, const Decimal& value) {
    // Written as raw text rather than as a double, which keeps trailing zeros: 1.50 stays 1.50.
    writer.writeRawNumber(value.description());
}

// Recurses through arrays and objects, so the call depth follows the nesting of the value.
void Coding<JSONValue>::encode(Writer& writer, const JSONValue& value) {
    switch (value.kind()) {
    case JSONValue::Kind::null:
        return writer.writeNull();
    case JSONValue::Kind::boolean:
        return writer.writeBool(*value.boolValue());
    case JSONValue::Kind::number:
        return writer.writeRawNumber(*value.numberText());
    case JSONValue::Kind::string:
        return writer.writeString(*value.stringValue());
    case JSONValue::Kind::array: {
        writer.startArray();
        const auto& elements = *value.arrayValue();
        for (std::size_t index = 0; index < elements.size(); ++index) {
            WriterPathScope scope(writer, index);
            encode(writer, elements[index]);
        }
        return writer.endArray();
    }
    case JSONValue::Kind::object:
        writer.startObject();
        for (const auto& member : *value.objectValue()) {
            writer.writeKey(member.key);
            // Opened after the key is written, so it covers the value alone, and closed before the
            // next member.
            WriterPathScope scope(writer, member.key);
            encode(writer, member.value);
        }
        return writer.endObject();
    }
}

} // namespace hvk::json
