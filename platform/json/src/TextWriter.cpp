// The encoder's writer: compact JSON text, validating the UTF-8 of every text it writes and the
// order of the calls (a key outside an object, two roots, an unclosed container are errors).
// Written by hand: RapidJSON's writer adds an offset to a null pointer on its first write, which
// the sanitizers rightly report.
#include "json/JSONEncoder.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace hvk {
namespace json {

// Non-finite values fail because JSON cannot express them. A whole number such as 250.0 is written
// as 250 by way of writeInt64, and the rest as the shortest text that parses back to the same
// double.
void Writer::writeDouble(double value) {
    if (!std::isfinite(value))
        fail("Unable to encode a number that is not finite.");
    constexpr double exactIntegers = 9007199254740992.0; // 2^53
    // Negative zero skips the integer path, where its sign would be lost, and comes out of
    // to_chars as -0.
    if (value == std::trunc(value) && std::fabs(value) < exactIntegers &&
        !(value == 0 && std::signbit(value)))
        return writeInt64(static_cast<std::int64_t>(value));
    // The longest shortest form of a double, such as -2.2250738585072014e-308, takes 24
    // characters.
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc())
        fail("Unable to write a number.");
    writeRawNumber(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void Writer::fail(std::string debugDescription) const {
    throw EncodingError(codingPath(), std::move(debugDescription));
}

// Walks the components from the root: a key gets a dot before it unless it comes first, an index
// gets brackets.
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

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUTF8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        // Four lead bytes narrow this range. After E0 a second byte below A0 would be overlong,
        // after ED one above 9F a surrogate, after F0 one below 90 overlong, and after F4 one
        // above 8F past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            // Covers stray continuation bytes 80 to BF, the leads C0 and C1, which can only start
            // overlong forms, and F5 to FF.
            return false;
        }
        // The length is compared first, so a sequence cut off at the end of the text is refused
        // before s[i + 1] is read. For C3 28 the length fits, but 28 is below 80.
        if (n - i < length || s[i + 1] < low || s[i + 1] > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return false;
        i += length;
    }
    return true;
}

// Expects text that has passed isValidUTF8, as bytes from 20 upwards are copied unchanged,
// multi-byte sequences included.
void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

// Tracks each open container in levels_, and every write first checks that stack, so that calls in
// a wrong order throw instead of producing broken text.
class TextWriter final : public Writer {
public:
    explicit TextWriter(const EncodingOptions& options)
        : Writer(options) {}

    void writeNull() override { scalar("null"); }
    void writeBool(bool value) override { scalar(value ? "true" : "false"); }
    void writeInt64(std::int64_t value) override { integer(value); }
    void writeUInt64(std::uint64_t value) override { integer(value); }
    void writeRawNumber(std::string_view text) override {
        // The text goes out verbatim, so it has to be checked as a number here.
        if (!isJSONNumber(text))
            fail("Not a JSON number: " + std::string(text));
        scalar(text);
    }
    void writeString(std::string_view value) override {
        if (!isValidUTF8(value))
            fail("Text is not valid UTF-8.");
        // A text where a key belongs is that key, as in a streaming writer.
        if (inObject() && levels_.back().atKey)
            return writeKey(value);
        beforeValue();
        appendQuoted(out_, value);
    }
    void startObject() override {
        // Must run before the push: it settles the comma and the state of the parent, which is
        // still the top level at this point.
        beforeValue();
        out_ += '{';
        levels_.push_back({false, true, true});
    }
    void writeKey(std::string_view key) override {
        if (!inObject() || !levels_.back().atKey)
            misuse("a key outside an object or where a value belongs");
        if (!isValidUTF8(key))
            fail("Key is not valid UTF-8.");
        Level& level = levels_.back();
        // Commas between members are written here, so beforeValue adds none inside an object.
        if (!level.first)
            out_ += ',';
        level.first = false;
        // The level now waits for a value, and beforeValue sets the flag back. For {"a":1} it goes
        // true, false at the key, true at the 1.
        level.atKey = false;
        appendQuoted(out_, key);
        out_ += ':';
    }
    void endObject() override {
        // atKey holds in an empty object and after a complete member, but not between a key and
        // its value.
        if (!inObject() || !levels_.back().atKey)
            misuse("an object closed that is not open or lacks a value");
        levels_.pop_back();
        out_ += '}';
    }
    void startArray() override {
        beforeValue();
        out_ += '[';
        levels_.push_back({true, true, false});
    }
    void endArray() override {
        if (levels_.empty() || !levels_.back().array)
            misuse("an array closed that is not open");
        levels_.pop_back();
        out_ += ']';
    }

    std::string finish() {
        // Fails when nothing was written or a container is still open.
        if (!hasRoot_ || !levels_.empty())
            fail("Incomplete JSON value.");
        // Moves the text out, so finish is to be called once, as the last step.
        return std::move(out_);
    }

private:
    struct Level {
        bool array;
        bool first;
        bool atKey; // objects: a key comes next
    };

    [[noreturn]] void misuse(const char* what) const { fail(std::string("JSON written out of order: ") + what); }
    bool inObject() const { return !levels_.empty() && !levels_.back().array; }

    // Called before each value, scalar or container. It allows one root, puts commas between array
    // elements, and in an object demands that a key came first.
    void beforeValue() {
        if (levels_.empty()) {
            if (hasRoot_)
                misuse("a second root value");
            hasRoot_ = true;
            return;
        }
        Level& level = levels_.back();
        if (level.array) {
            if (!level.first)
                out_ += ',';
            level.first = false;
        } else {
            if (level.atKey)
                misuse("a value where a key belongs");
            level.atKey = true;
        }
    }

    void scalar(std::string_view text) {
        beforeValue();
        out_ += text;
    }

    template <class Integer> void integer(Integer value) {
        char text[24];
        // The longest 64-bit integers, -9223372036854775808 and 18446744073709551615, take 20
        // characters. The digits need no number check, so they go straight to scalar.
        const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
        (void)ec; // 24 characters hold every 64-bit integer
        scalar(std::string_view(text, static_cast<std::size_t>(end - text)));
    }

    std::string out_;
    std::vector<Level> levels_;
    bool hasRoot_ = false;
};

} // namespace

namespace detail {
// The caller passes the value untyped; encodeRoot must be the function that matches its type.
std::string encodeDocument(const EncodingOptions& options, EncodeRoot encodeRoot, const void* value) {
    TextWriter writer(options);
    encodeRoot(writer, value);
    return writer.finish();
}
} // namespace detail
} // namespace json

const JSONEncoder& JSONEncoder::shared() {
    static const JSONEncoder encoder(DateEncodingStrategy::iso8601());
    return encoder;
}

} // namespace hvk
