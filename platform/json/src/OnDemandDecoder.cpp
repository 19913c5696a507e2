// The decoder's reader over simdjson On-Demand, for documents the validating parser rejects: it
// reads as far as the model goes, so a model's own error before the first malformed byte is the
// one reported, as it always was.
#include "DocumentDecoding.h"

#include <simdjson.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace hvk {
namespace json {
namespace {

namespace od = simdjson::ondemand;

// Bounds the recursion of materialise, where the value asked for has depth 0; anything nested
// deeper is reported as invalid JSON.
constexpr int maxOnDemandDepth = 512;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A raw token from the parser can run on over the blanks before the next one, so "12 " has to
// become "12" before its grammar is checked.
std::string_view trimmedToken(std::string_view token) {
    while (!token.empty() && isBlank(token.back()))
        token.remove_suffix(1);
    return token;
}

// Walks the text strictly forward: current_ is the value to be read next, and frames_ holds one
// entry for each container still open. A begin call pushes a frame; nextElement or nextRawKey then
// moves current_ along and pops the frame at the container's end. Calls must therefore follow the
// document's nesting and order.
class OnDemandReader final : public Reader {
public:
    OnDemandReader(od::value root, const DecodingOptions& options, const std::type_info& rootType)
        : Reader(options, rootType)
        , current_(root) {
        frames_.reserve(16);
    }

    [[noreturn]] void syntaxError(simdjson::error_code error) const {
        fail(DecodingError::Kind::dataCorrupted,
             std::string("The given data was not valid JSON. (") + simdjson::error_message(error) + ")");
    }
    [[noreturn]] void syntaxError(const char* why) const {
        fail(DecodingError::Kind::dataCorrupted,
             std::string("The given data was not valid JSON. (") + why + ")");
    }
    void check(simdjson::error_code error) const {
        if (error)
            syntaxError(error);
    }

    // The kind is looked up once per value and cached, so every change of current_ must also reset
    // kind_.
    Kind kind() override {
        if (!kind_)
            kind_ = kindOf(current_);
        return *kind_;
    }
    bool boolValue() override {
        bool value = false;
        check(current_.get_bool().get(value));
        return value;
    }
    // The view points into the parser's string buffer, which is reused when the parser starts on a
    // text again, so a string that is to outlast the decoding needs its own copy.
    std::string_view stringValue() override {
        std::string_view value;
        check(current_.get_string().get(value));
        return value;
    }
    std::string_view numberText() override { return numberTextOf(current_); }

    // The parser tells a value of another kind without reading it, so the kind is only looked up
    // for the error message.
    bool stringIfString(std::string_view& value) override {
        const simdjson::error_code error = current_.get_string().get(value);
        if (error == simdjson::INCORRECT_TYPE)
            return false;
        // Other errors are thrown, so a malformed string is not mistaken for a value of another
        // kind.
        check(error);
        return true;
    }
    bool numberTextIfNumber(std::string_view& text) override {
        // Decides by the first character without consuming the value. Once it is '-' or a digit,
        // the value counts as a number, and a bad one such as "01" throws instead of returning
        // false.
        const std::string_view token = current_.raw_json_token();
        if (token.empty() || (token.front() != '-' && (token.front() < '0' || token.front() > '9')))
            return false;
        text = trimmedToken(token);
        if (!isJSONNumber(text))
            syntaxError("malformed number");
        return true;
    }

    void beginObject() override {
        od::object object;
        check(current_.get_object().get(object));
        Frame frame;
        frame.isObject = true;
        // Only the iterators are set up here and no field is read, so an empty object needs no
        // special case: the first nextRawKey finds the end.
        check(object.begin().get(frame.field));
        check(object.end().get(frame.fieldsEnd));
        frames_.push_back(frame);
    }
    void beginArray() override {
        od::array array;
        check(current_.get_array().get(array));
        Frame frame;
        frame.isObject = false;
        check(array.begin().get(frame.element));
        check(array.end().get(frame.elementsEnd));
        frames_.push_back(frame);
    }
    // Needs a matching beginArray before it. The first call stays on the first element; later ones
    // step on, and the step passes over whatever the caller left unread of the previous element.
    // After false the frame is gone, and the enclosing container is on top again.
    bool nextElement() override {
        Frame& frame = frames_.back();
        if (frame.started)
            ++frame.element;
        frame.started = true;
        // The end iterator is only a marker: simdjson's comparison asks whether the container is
        // still open. An error met while stepping comes out when the iterator is dereferenced
        // below.
        if (!(frame.element != frame.elementsEnd)) {
            frames_.pop_back();
            return false;
        }
        check((*frame.element).get(current_));
        kind_.reset();
        return true;
    }
    // The copy passed on shares the parser's position in the text, so building the tree consumes
    // the value.
    JSONValue value() override { return materialise(current_, 0); }

    /// Reads every value of the document, as the parser checks only what is read: a document
    /// that the validating parser rejected must not pass because the model skipped its fault.
    void validateAll() { validate(current_); }

protected:
    // Works as nextElement does, and also leaves the field's value in current_, ready to be read
    // or skipped.
    bool nextRawKey(std::string_view& key) override {
        Frame& frame = frames_.back();
        if (frame.started)
            ++frame.field;
        frame.started = true;
        if (!(frame.field != frame.fieldsEnd)) {
            frames_.pop_back();
            return false;
        }
        od::field field;
        check((*frame.field).get(field));
        key = keyOf(field);
        current_ = field.value();
        kind_.reset();
        return true;
    }

private:
    // State of one open container. Only the iterator pair of its own kind is assigned; started
    // keeps the first step from skipping the first entry.
    struct Frame {
        bool isObject = false;
        bool started = false;
        od::object_iterator field, fieldsEnd;
        od::array_iterator element, elementsEnd;
    };

    // A key without escapes is read in place; the parser has checked that it ends.
    std::string_view keyOf(od::field& field) const {
        const char* raw = field.key().raw();
        const char* end = raw;
        while (*end != '"' && *end != '\\')
            ++end;
        if (*end == '"')
            return std::string_view(raw, static_cast<std::size_t>(end - raw));
        std::string_view key;
        check(field.unescaped_key().get(key));
        return key;
    }

    // The parser tells the type from the value's first character, so the answer does not yet mean
    // that the value is well formed.
    Kind kindOf(od::value& value) const {
        od::json_type type;
        check(value.type().get(type));
        switch (type) {
        case od::json_type::array:
            return Kind::array;
        case od::json_type::object:
            return Kind::object;
        case od::json_type::number:
            return Kind::number;
        case od::json_type::string:
            return Kind::string;
        case od::json_type::boolean:
            return Kind::boolean;
        case od::json_type::null:
            return Kind::null;
        }
        syntaxError("unknown value");
    }

    std::string_view numberTextOf(od::value& value) const {
        const std::string_view text = trimmedToken(value.raw_json_token());
        if (!isJSONNumber(text))
            syntaxError("malformed number");
        return text;
    }

    // Builds an owned tree from the value. Each child is read completely before its loop steps on,
    // because all the iterators move the same parser position.
    JSONValue materialise(od::value value, int depth) const {
        if (depth > maxOnDemandDepth)
            syntaxError("nested too deeply");
        switch (kindOf(value)) {
        case Kind::null: {
            bool isNull = false;
            check(value.is_null().get(isNull));
            // A misspelt literal beginning with 'n' also gets this far, so a plain false is
            // refused just as an error is.
            if (!isNull)
                syntaxError("malformed literal");
            return JSONValue();
        }
        case Kind::boolean: {
            bool b = false;
            check(value.get_bool().get(b));
            return JSONValue::boolean(b);
        }
        case Kind::number:
            // The text has passed isJSONNumber by now, so JSONValue::number does not throw its own
            // std::invalid_argument.
            return JSONValue::number(std::string(numberTextOf(value)));
        case Kind::string: {
            std::string_view s;
            check(value.get_string().get(s));
            return JSONValue::string(std::string(s));
        }
        case Kind::array: {
            od::array array;
            check(value.get_array().get(array));
            JSONValue::Array elements;
            for (auto element : array) {
                od::value v;
                check(std::move(element).get(v));
                elements.push_back(materialise(v, depth + 1));
            }
            return JSONValue::array(std::move(elements));
        }
        case Kind::object: {
            od::object object;
            check(value.get_object().get(object));
            JSONValue::Object members;
            for (auto member : object) {
                od::field field;
                check(std::move(member).get(field));
                // The key is copied because the tree outlives the parser's buffers. Duplicate keys
                // are all kept, in document order.
                std::string name(keyOf(field));
                members.push_back({std::move(name), materialise(field.value(), depth + 1)});
            }
            return JSONValue::object(std::move(members));
        }
        }
        syntaxError("unknown value");
    }

    // The parser's own depth limit bounds the recursion.
    void validate(od::value value) const {
        switch (kindOf(value)) {
        case Kind::null: {
            bool isNull = false;
            check(value.is_null().get(isNull));
            if (!isNull)
                syntaxError("malformed literal");
            return;
        }
        case Kind::boolean: {
            bool b = false;
            check(value.get_bool().get(b));
            return;
        }
        case Kind::number:
            (void)numberTextOf(value);
            return;
        case Kind::string: {
            std::string_view text;
            // Reading the string is what checks its escapes; the text itself is dropped.
            check(value.get_string().get(text));
            return;
        }
        case Kind::array: {
            od::array array;
            check(value.get_array().get(array));
            for (auto element : array) {
                od::value v;
                check(std::move(element).get(v));
                validate(v);
            }
            return;
        }
        case Kind::object: {
            od::object object;
            check(value.get_object().get(object));
            for (auto member : object) {
                od::field field;
                check(std::move(member).get(field));
                (void)keyOf(field);
                validate(field.value());
            }
            return;
        }
        }
        syntaxError("unknown value");
    }

    od::value current_;
    std::optional<Kind> kind_;
    std::vector<Frame> frames_;
};

// Parsers and their padded input buffers, reused per thread (a decoder may run inside another).
struct ParserSlot {
    od::parser parser;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;

    // Grows but never shrinks. Growing discards the old contents and leaves the new ones
    // uninitialised, so reserve must come before the buffer is filled, and earlier pointers into
    // it become invalid.
    char* reserve(std::size_t size) {
        if (size > capacity) {
            buffer = std::make_unique_for_overwrite<char[]>(size);
            capacity = size;
        }
        return buffer.get();
    }
};

// Takes a slot out of the pool for as long as the lease lives. A decoder started inside another on
// the same thread cannot find that slot and gets a different one, so the outer document and its
// buffer stay intact. The destructor gives the slot back, also when decoding throws.
class ParserLease {
public:
    ParserLease() {
        if (pool().empty()) {
            slot_ = std::make_unique<ParserSlot>();
        } else {
            slot_ = std::move(pool().back());
            pool().pop_back();
        }
    }
    ~ParserLease() { pool().push_back(std::move(slot_)); }
    ParserLease(const ParserLease&) = delete;
    ParserLease& operator=(const ParserLease&) = delete;
    ParserSlot& operator*() { return *slot_; }

private:
    static std::vector<std::unique_ptr<ParserSlot>>& pool() {
        // One pool per thread, so no lock is needed.
        thread_local std::vector<std::unique_ptr<ParserSlot>> slots;
        return slots;
    }
    std::unique_ptr<ParserSlot> slot_;
};

// For faults outside the reader's walk: the coding path is empty, so the message names the root
// type alone, as in "dataCorrupted at Order: ...".
[[noreturn]] void documentError(const std::type_info& rootType, std::string why) {
    throw DecodingError(DecodingError::Kind::dataCorrupted, typeName(rootType), "",
                        "The given data was not valid JSON. (" + why + ")");
}

} // namespace

namespace detail {

// Makes two passes over one buffer: decodeRoot takes what the model needs, then validateAll reads
// everything. The lease has to outlive both, since the documents and readers point into its slot.
void decodeWithOnDemand(std::string_view text, const DecodingOptions& options, const std::type_info& rootType,
                        DecodeRoot decodeRoot, void* result) {
    // A scalar document is read as the one element of an array: the parser reads values, not
    // scalar documents, in containers.
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    // The text 42 becomes [42]. A blank text is wrapped too, giving an array without elements,
    // which is reported below as "no value".
    const bool wrapped = start == text.size() || (text[start] != '{' && text[start] != '[');

    ParserLease lease;
    ParserSlot& slot = *lease;
    const std::size_t length = text.size() + (wrapped ? 2 : 0);
    // simdjson may read past the end of the text, so the buffer needs this padding beyond the
    // wrapped length.
    char* buffer = slot.reserve(length + simdjson::SIMDJSON_PADDING);
    char* at = buffer;
    if (wrapped)
        *at++ = '[';
    if (!text.empty())
        std::memcpy(at, text.data(), text.size());
    at += text.size();
    if (wrapped)
        *at++ = ']';
    std::memset(at, 0, simdjson::SIMDJSON_PADDING);

    od::document document;
    if (auto error = slot.parser.iterate(buffer, length, length + simdjson::SIMDJSON_PADDING).get(document))
        documentError(rootType, simdjson::error_message(error));
    od::value root;
    if (auto error = document.get_value().get(root))
        documentError(rootType, simdjson::error_message(error));

    OnDemandReader reader(root, options, rootType);
    if (wrapped) {
        // Steps to the one element, so that decodeRoot finds the scalar as its current value and
        // never sees the added array.
        reader.beginArray();
        if (!reader.nextElement())
            documentError(rootType, "no value");
        decodeRoot(reader, result);
        // The text 1, 2 becomes [1, 2] and is caught here. For a single value this call also moves
        // past the closing bracket, which the end test below relies on.
        if (reader.nextElement())
            documentError(rootType, "more than one value");
    } else {
        decodeRoot(reader, result);
    }
    // current_location gives an error once the text is used up, so success means that something is
    // left.
    if (!document.current_location().error())
        documentError(rootType, "content after the value");

    // The model read all it needed without a fault; the rest of the document must be JSON too.
    od::document again;
    // The parser only goes forward, so it starts again on the same buffer; the first document and
    // its reader must not be used after this. The result has already been written, so a throw from
    // here on leaves it filled in.
    if (auto error = slot.parser.iterate(buffer, length, length + simdjson::SIMDJSON_PADDING).get(again))
        documentError(rootType, simdjson::error_message(error));
    od::value whole;
    if (auto error = again.get_value().get(whole))
        documentError(rootType, simdjson::error_message(error));
    // A wrapped scalar needs no unwrapping here, as validating the added array covers its element.
    OnDemandReader(whole, options, rootType).validateAll();
    if (!again.current_location().error())
        documentError(rootType, "content after the value");
}

} // namespace detail
} // namespace json

const JSONDecoder& JSONDecoder::shared() {
    // Built on first use, which the language makes thread-safe for a local static, and then shared
    // by all callers as const.
    static const JSONDecoder decoder(KeyDecodingStrategy::convertFromSnakeCase,
                                     DateDecodingStrategy::flexibleISO8601());
    return decoder;
}

} // namespace hvk
