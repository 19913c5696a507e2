// The decoder's fast path: simdjson's DOM parser validates the whole document first (with the
// machine's widest kernel), then the reader walks the parser's index of structural characters.
// The tape keeps numbers only as binary values, so a number's exact text is read from the input at
// its index; strings come unescaped, in document order, from the parser's string buffer.
#include "DocumentDecoding.h"

#include <simdjson.h>

// The reader walks the parser's structural index, tape and string buffer as simdjson 3.0 lays them
// out; another version needs this file checked against it first.
static_assert(simdjson::SIMDJSON_VERSION_MAJOR == 3 && simdjson::SIMDJSON_VERSION_MINOR == 0,
              "check the DOM reader against this simdjson version");

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace hvk::json {
namespace {

constexpr int maxMaterialisedDepth = 512;

// Characters a JSON number may hold; the parser has checked the number, so its end is the first
// other character.
constexpr auto numberCharacters = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("0123456789+-.eE"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

class DomReader final : public Reader {
public:
    DomReader(const char* text, const std::uint32_t* structurals, const std::uint8_t* strings,
              const std::uint64_t* tape, std::size_t structuralCount, const DecodingOptions& options,
              const std::type_info& rootType)
        : Reader(options, rootType)
        , text_(text)
        , at_(structurals)
        , strings_(strings)
        , tapeStart_(tape)
        , tape_(tape + 1) // after the root's entry
        , structuralCount_(structuralCount) {}

    Kind kind() override { return kindAt(*at_); }
    bool boolValue() override {
        if (current() != 't' && current() != 'f')
            expect(Kind::boolean, "Bool");
        return current() == 't';
    }
    std::string_view stringValue() override {
        if (current() != '"')
            expect(Kind::string, "String");
        return stringAt(strings_);
    }
    std::string_view numberText() override {
        if (kind() != Kind::number)
            expect(Kind::number, "Number");
        return numberAt(*at_);
    }
    bool stringIfString(std::string_view& value) override {
        if (current() != '"')
            return false;
        value = stringAt(strings_);
        return true;
    }
    bool numberTextIfNumber(std::string_view& text) override {
        if (kind() != Kind::number)
            return false;
        text = numberAt(*at_);
        return true;
    }

    void beginObject() override {
        if (current() != '{')
            expect(Kind::object, "Dictionary");
        ++at_;
        ++tape_;
        pending_ = false;
    }
    void beginArray() override {
        if (current() != '[')
            expect(Kind::array, "Array");
        ++at_;
        ++tape_;
        pending_ = false;
    }
    // A short array is counted on the structural index, which the walk reads next anyway; a long
    // one by its entry on the tape (element count in bits 32 to 55, saturated), which costs a
    // cache miss as the walk does not otherwise read the tape.
    std::size_t elementCountHint() override {
        if (current() != '[')
            return 0;
        constexpr int shortArray = 48; // structural characters
        const std::uint32_t* at = at_ + 1;
        std::size_t count = 0;
        std::size_t depth = 0;
        for (int i = 0; i < shortArray; ++i, ++at) {
            switch (text_[*at]) {
            case '{':
            case '[':
                count += depth == 0;
                ++depth;
                break;
            case '}':
            case ']':
                if (depth == 0)
                    return count;
                --depth;
                break;
            case ',':
            case ':':
                break;
            default:
                count += depth == 0;
                break;
            }
        }
        return std::min<std::size_t>((*tape_ >> 32) & 0xFFFFFF, structuralCount_);
    }
    bool nextElement() override {
        moveOn();
        if (current() == ']') {
            ++at_;
            ++tape_;
            pending_ = false;
            return false;
        }
        pending_ = true;
        return true;
    }
    JSONValue value() override {
        // Read from copies of the cursor: the value stays current, and is skipped as any other.
        const std::uint32_t* at = at_;
        const std::uint8_t* strings = strings_;
        return materialise(at, strings, 0);
    }

protected:
    bool nextRawKey(std::string_view& key) override {
        moveOn();
        if (current() == '}') {
            ++at_;
            ++tape_;
            pending_ = false;
            return false;
        }
        key = stringAt(strings_);
        skipString(strings_);
        at_ += 2; // the key and its ':'
        ++tape_;
        pending_ = true;
        return true;
    }
    // The walk is the four fields below; the tape and the string buffer are read-only. The
    // pointers go to words apart: one wide load of the two just stored would stall.
    bool saveCursor(Mark& mark) override {
        mark.words[0] = reinterpret_cast<std::uintptr_t>(at_);
        mark.words[2] = reinterpret_cast<std::uintptr_t>(strings_);
        mark.words[1] = reinterpret_cast<std::uintptr_t>(tape_) | (pending_ ? 1 : 0);
        return true;
    }
    void restoreCursor(const Mark& mark) override {
        at_ = reinterpret_cast<const std::uint32_t*>(mark.words[0]);
        strings_ = reinterpret_cast<const std::uint8_t*>(mark.words[2]);
        tape_ = reinterpret_cast<const std::uint64_t*>(mark.words[1] & ~std::uintptr_t(1));
        pending_ = (mark.words[1] & 1) != 0;
    }

private:
    char current() const { return text_[*at_]; }

    Kind kindAt(std::uint32_t position) const {
        switch (text_[position]) {
        case '{':
            return Kind::object;
        case '[':
            return Kind::array;
        case '"':
            return Kind::string;
        case 't':
        case 'f':
            return Kind::boolean;
        case 'n':
            return Kind::null;
        default:
            return Kind::number;
        }
    }

    static std::string_view stringAt(const std::uint8_t* entry) {
        std::uint32_t length = 0;
        std::memcpy(&length, entry, sizeof length);
        return {reinterpret_cast<const char*>(entry + sizeof length), length};
    }
    static void skipString(const std::uint8_t*& entry) {
        std::uint32_t length = 0;
        std::memcpy(&length, entry, sizeof length);
        entry += sizeof length + length + 1; // the text and its terminating zero
    }

    std::string_view numberAt(std::uint32_t position) const {
        const char* begin = text_ + position;
        const char* end = begin;
        while (numberCharacters[static_cast<unsigned char>(*end)])
            ++end;
        return {begin, static_cast<std::size_t>(end - begin)};
    }

    // Past the current value (unless a container read it to its end), then past a ','.
    void moveOn() {
        if (pending_)
            skipCurrent();
        if (current() == ',')
            ++at_;
    }

    // On the tape a number takes two entries, any other scalar one, and a container's first entry
    // gives the index after its last.
    void skipCurrent() {
        switch (current()) {
        case '{':
        case '[':
            tape_ = tapeStart_ + static_cast<std::uint32_t>(*tape_);
            skipContainer(at_, strings_);
            return;
        case '"':
            skipString(strings_);
            ++tape_;
            break;
        case 't':
        case 'f':
        case 'n':
            ++tape_;
            break;
        default:
            tape_ += 2;
            break;
        }
        ++at_;
    }

    void skipContainer(const std::uint32_t*& at, const std::uint8_t*& strings) const {
        std::size_t depth = 0;
        do {
            switch (text_[*at++]) {
            case '{':
            case '[':
                ++depth;
                break;
            case '}':
            case ']':
                --depth;
                break;
            case '"':
                skipString(strings);
                break;
            default:
                break;
            }
        } while (depth > 0);
    }

    [[noreturn]] void tooDeep() const {
        fail(DecodingError::Kind::dataCorrupted, "The given data was not valid JSON. (nested too deeply)");
    }

    JSONValue materialise(const std::uint32_t*& at, const std::uint8_t*& strings, int depth) const {
        if (depth > maxMaterialisedDepth)
            tooDeep();
        const std::uint32_t position = *at++;
        switch (text_[position]) {
        case 'n':
            return JSONValue();
        case 't':
            return JSONValue::boolean(true);
        case 'f':
            return JSONValue::boolean(false);
        case '"': {
            JSONValue value = JSONValue::string(std::string(stringAt(strings)));
            skipString(strings);
            return value;
        }
        case '[': {
            JSONValue::Array elements;
            while (text_[*at] != ']') {
                elements.push_back(materialise(at, strings, depth + 1));
                if (text_[*at] == ',')
                    ++at;
            }
            ++at;
            return JSONValue::array(std::move(elements));
        }
        case '{': {
            JSONValue::Object members;
            while (text_[*at] != '}') {
                std::string name(stringAt(strings));
                skipString(strings);
                at += 2;
                members.push_back({std::move(name), materialise(at, strings, depth + 1)});
                if (text_[*at] == ',')
                    ++at;
            }
            ++at;
            return JSONValue::object(std::move(members));
        }
        default:
            return JSONValue::number(std::string(numberAt(position)));
        }
    }

    const char* text_;
    const std::uint32_t* at_;     // the current value's structural character
    const std::uint8_t* strings_; // the next string not moved past: the current value's, if a string
    const std::uint64_t* tapeStart_;
    const std::uint64_t* tape_; // the current value's entry on the parser's tape
    std::size_t structuralCount_;
    bool pending_ = true; // the current value is still to be moved past
};

// A parser and its padded input buffer, reused per thread (a decoder may run inside another).
struct DomSlot {
    simdjson::dom::parser parser;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;

    char* reserve(std::size_t size) {
        if (size > capacity) {
            buffer = std::make_unique_for_overwrite<char[]>(size);
            capacity = size;
        }
        return buffer.get();
    }
};

class DomLease {
public:
    DomLease() {
        if (pool().empty()) {
            slot_ = std::make_unique<DomSlot>();
        } else {
            slot_ = std::move(pool().back());
            pool().pop_back();
        }
    }
    ~DomLease() { pool().push_back(std::move(slot_)); }
    DomLease(const DomLease&) = delete;
    DomLease& operator=(const DomLease&) = delete;
    DomSlot& operator*() { return *slot_; }

private:
    static std::vector<std::unique_ptr<DomSlot>>& pool() {
        thread_local std::vector<std::unique_ptr<DomSlot>> slots;
        return slots;
    }
    std::unique_ptr<DomSlot> slot_;
};

} // namespace

namespace detail {

void decodeDocument(std::string_view text, const DecodingOptions& options, const std::type_info& rootType,
                    DecodeRoot decodeRoot, void* result) {
    {
        DomLease lease;
        DomSlot& slot = *lease;
        char* buffer = slot.reserve(text.size() + simdjson::SIMDJSON_PADDING);
        if (!text.empty())
            std::memcpy(buffer, text.data(), text.size());
        std::memset(buffer + text.size(), 0, simdjson::SIMDJSON_PADDING);
        simdjson::dom::element root;
        if (!slot.parser.parse(buffer, text.size(), false).get(root)) {
            // The parser's index and string buffer are internal to it; both are read only while
            // the lease holds the parser.
            DomReader reader(buffer, slot.parser.implementation->structural_indexes.get(),
                             slot.parser.doc.string_buf.get(), slot.parser.doc.tape.get(),
                             slot.parser.implementation->n_structural_indexes, options, rootType);
            decodeRoot(reader, result);
            return;
        }
    }
    decodeWithOnDemand(text, options, rootType, decodeRoot, result);
}

} // namespace detail
} // namespace hvk::json
