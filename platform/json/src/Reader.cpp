/*
 * Turns JSON input into typed values for decoders, with the checks and error messages kept apart
 * from the source of the tokens. Reader works on kind, numberText, stringValue and nextRawKey, and
 * adds range checks, key conversion and the path named in errors. TreeReader supplies those tokens
 * from a JSONValue tree already in memory, with a stack of frames for the open containers. A
 * caller begins a container, then asks for the next key or element and reads the value it lands
 * on, until the answer is false, which also closes the container. Failures leave as DecodingError.
 */
#include "json/Reader.h"

#include "KindNames.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace hvk::json {

namespace {

std::string doesNotFit(std::string_view text, std::string_view typeName) {
    return "Parsed JSON number <" + std::string(text) + "> does not fit in " + std::string(typeName) + ".";
}

// Whether the text holds a '_', eight characters at a time: keys are short and this runs for
// every member read.
bool hasUnderscore(std::string_view text) noexcept {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const char* at = text.data();
    std::size_t left = text.size();
    // Subtracting one from each byte sets the high bit of a zero byte, and ~word rules out bytes
    // that had that bit already. A borrow can mark a wrong byte only above a real zero, so the yes
    // or no answer is exact. For "value_date" the first eight bytes hold the '_' and the loop ends
    // at once.
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t word = 0;
        // memcpy because the key may start at any address, where a direct 64-bit load would be
        // undefined.
        std::memcpy(&word, at, 8);
        word ^= ones * '_'; // a zero byte where there was a '_'
        if ((word - ones) & ~word & highs)
            return true;
    }
    for (; left > 0; ++at, --left)
        if (*at == '_')
            return true;
    return false;
}

bool isPlainInteger(std::string_view text) {
    return text.find_first_of(".eE") == std::string_view::npos;
}

} // namespace

Reader::Reader(const DecodingOptions& options, const std::type_info& rootType, std::string basePath)
    : options_(options)
    , rootType_(rootType)
    , basePath_(std::move(basePath)) {
    // growPath doubles the size, so it must not start at zero. pathSize_ tells how many of the
    // components are in use.
    path_.resize(16);
}

void Reader::growPath() {
    path_.resize(path_.size() * 2);
}

bool Reader::nextKey(std::string_view& key) {
    if (!nextRawKey(key))
        return false;
    // A key without '_' converts to itself, and most keys have none.
    if (options_.keyDecodingStrategy == KeyDecodingStrategy::convertFromSnakeCase && hasUnderscore(key))
        key = convertedKey(key);
    return true;
}

// One lookup by the key's text answers for keys with and without '_' alike.
std::string_view Reader::convertedKey(std::string_view raw) {
    // The table is allocated at the first key that needs converting, so documents without such
    // keys don't pay for it.
    if (!convertedKeys_)
        convertedKeys_ = std::make_unique<ConvertedKey[]>(convertedKeySlots);
    // Fixed-size loads only: a copy of a variable length would stall the load that follows it.
    std::uint64_t head = 0, tail = 0;
    const char* text = raw.data();
    const std::size_t size = raw.size();
    // Loads overlap when the size is not a multiple: a key of 11 bytes gives bytes 0 to 7 and 3 to
    // 10. Beyond 16 bytes the middle is not hashed, which costs collisions but no wrong answers,
    // because the full text is compared below.
    if (size >= 8) {
        std::memcpy(&head, text, 8);
        std::memcpy(&tail, text + size - 8, 8);
    } else if (size >= 4) {
        std::uint32_t front = 0, back = 0;
        std::memcpy(&front, text, 4);
        std::memcpy(&back, text + size - 4, 4);
        head = front | (std::uint64_t(back) << 32);
    } else if (size > 0) {
        head = static_cast<unsigned char>(text[0]) | (static_cast<unsigned char>(text[size / 2]) << 8) |
               (static_cast<unsigned char>(text[size - 1]) << 16);
    }
    // The shift keeps the top 6 bits of the product, a slot from 0 to 63, which is why the table
    // size is asserted.
    const std::size_t slot = ((head ^ (tail * 31) ^ raw.size()) * 0x9E3779B97F4A7C15ULL) >> 58;
    static_assert(convertedKeySlots == 64);
    // A few neighbouring slots take keys whose slot is taken; a new key takes the first free one.
    constexpr std::size_t probes = 4;
    ConvertedKey* free = nullptr;
    for (std::size_t i = 0; i < probes; ++i) {
        ConvertedKey& entry = convertedKeys_[(slot + i) % convertedKeySlots];
        // An empty converted text marks a free slot. A key with a '_' never converts to an empty
        // text, so the two cannot be confused.
        if (detail::sameText(entry.raw, raw) && !entry.converted.empty())
            return entry.converted;
        if (free == nullptr && entry.converted.empty())
            free = &entry;
    }
    // With all four probed slots taken, the key's first slot is overwritten. The view returned
    // earlier for the evicted key then no longer holds its text.
    ConvertedKey& entry = free ? *free : convertedKeys_[slot];
    entry.raw.assign(raw);
    // convertFromSnakeCase appends, so the evicted key's text has to go first.
    entry.converted.clear();
    convertFromSnakeCase(raw, entry.converted);
    return entry.converted;
}

// Null gets its own error kind, so a caller can tell an absent value from one of the wrong type.
void Reader::expect(Kind expected, std::string_view typeName) {
    const Kind actual = kind();
    if (actual == expected)
        return;
    if (actual == Kind::null)
        fail(DecodingError::Kind::valueNotFound,
             "Expected " + std::string(typeName) + " value but found null instead.");
    fail(DecodingError::Kind::typeMismatch, "Expected to decode " + std::string(typeName) + " but found " +
                                                std::string(detail::foundKindName(actual)) + " instead.");
}

// Compares the kind first so that the type's name is worked out for a failure alone.
void Reader::expect(Kind expected, const std::type_info& type) {
    if (kind() != expected)
        expect(expected, json::typeName(type));
}

bool Reader::stringIfString(std::string_view& value) {
    if (kind() != Kind::string)
        return false;
    value = stringValue();
    return true;
}

bool Reader::numberTextIfNumber(std::string_view& text) {
    if (kind() != Kind::number)
        return false;
    text = numberText();
    return true;
}

// The common case asks for the kind once. Otherwise expect throws, as the kind is known not to be
// a string, and the last return is there for the compiler.
std::string_view Reader::expectString(std::string_view typeName) {
    std::string_view value;
    if (stringIfString(value))
        return value;
    expect(Kind::string, typeName);
    return stringValue();
}

std::string_view Reader::expectString(const std::type_info& type) {
    std::string_view value;
    if (stringIfString(value))
        return value;
    expect(Kind::string, type);
    return stringValue();
}

std::string_view Reader::expectNumberText(std::string_view typeName) {
    std::string_view text;
    if (numberTextIfNumber(text))
        return text;
    expect(Kind::number, typeName);
    return numberText();
}

// The whole text must be consumed, so 1.5 and 1e2 are refused even though the latter is a whole
// number. Digits beyond 64 bits show up in ec, narrower limits in min and max: for an 8-bit type
// -129 parses and then falls below min.
std::int64_t Reader::int64Value(std::int64_t min, std::int64_t max, std::string_view typeName) {
    const std::string_view text = numberText();
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!isPlainInteger(text) || ec != std::errc() || end != text.data() + text.size() || value < min ||
        value > max)
        fail(DecodingError::Kind::dataCorrupted, doesNotFit(text, typeName));
    return value;
}

std::uint64_t Reader::uint64Value(std::uint64_t max, std::string_view typeName) {
    const std::string_view text = numberText();
    // from_chars takes no minus sign for unsigned types, so -0, which is valid JSON for zero, is
    // answered here, while -1 fails below.
    if (text == "-0")
        return 0;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!isPlainInteger(text) || ec != std::errc() || end != text.data() + text.size() || value > max)
        fail(DecodingError::Kind::dataCorrupted, doesNotFit(text, typeName));
    return value;
}

double Reader::doubleValue() {
    const std::string_view text = numberText();
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports overflow and underflow with the same code and leaves value untouched, so
    // the sign of the exponent decides: 1e-400 gives 0, -1e-400 gives -0, and 1e400 fails.
    if (ec == std::errc::result_out_of_range) {
        // Too small to tell from zero is zero; too large does not fit.
        const auto exponent = text.find_first_of("eE");
        if (exponent != std::string_view::npos && exponent + 1 < text.size() && text[exponent + 1] == '-')
            return text.front() == '-' ? -0.0 : 0.0;
        fail(DecodingError::Kind::dataCorrupted, doesNotFit(text, "Double"));
    }
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        fail(DecodingError::Kind::dataCorrupted, doesNotFit(text, "Double"));
    return value;
}

void Reader::fail(DecodingError::Kind kind, std::string debugDescription) const {
    throw DecodingError(kind, typeName(rootType_), codingPath(), std::move(debugDescription));
}

// The key is absent, so it is not on the path yet and is appended by hand: a missing name in
// tags[0] is reported as tags[0].name.
void Reader::failKeyNotFound(std::string_view key) const {
    std::string path = codingPath();
    if (!path.empty())
        path += '.';
    path += key;
    throw DecodingError(DecodingError::Kind::keyNotFound, typeName(rootType_), std::move(path),
                        "No value associated with key \"" + std::string(key) + "\".");
}

std::string Reader::codingPath() const {
    std::string path = basePath_;
    // Stops at pathSize_ because path_ holds spare components beyond it.
    for (std::size_t i = 0; i < pathSize_; ++i) {
        const PathComponent& component = path_[i];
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

// Keeps a pointer to the root without owning it, so the tree must outlive the reader.
TreeReader::TreeReader(const JSONValue& root, const DecodingOptions& options, const std::type_info& rootType,
                       std::string basePath)
    : Reader(options, rootType, std::move(basePath))
    , current_(&root) {}

bool TreeReader::boolValue() {
    expect(Kind::boolean, "Bool");
    return *current_->boolValue();
}

std::string_view TreeReader::stringValue() {
    expect(Kind::string, "String");
    return *current_->stringValue();
}

std::string_view TreeReader::numberText() {
    expect(Kind::number, "Number");
    return *current_->numberText();
}

// Pushes a frame but leaves current_ on the container; nextRawKey moves it to the first member. An
// empty object answers false at the first call.
void TreeReader::beginObject() {
    expect(Kind::object, "Dictionary");
    frames_.push_back({current_, 0});
}

void TreeReader::beginArray() {
    expect(Kind::array, "Array");
    frames_.push_back({current_, 0});
}

bool TreeReader::nextRawKey(std::string_view& key) {
    Frame& frame = frames_.back();
    const auto& members = *frame.container->objectValue();
    // Popping here is what ends the object, so a loop left early leaves its frame open unless the
    // cursor is restored.
    if (frame.next == members.size()) {
        frames_.pop_back();
        return false;
    }
    const auto& member = members[frame.next++];
    key = member.key;
    current_ = &member.value;
    return true;
}

// The next index of the innermost frame is enough, because outer frames do not advance while an
// inner one is open.
bool TreeReader::saveCursor(Mark& mark) {
    mark.words[0] = reinterpret_cast<std::uintptr_t>(current_);
    mark.words[1] = frames_.size();
    mark.words[2] = frames_.empty() ? 0 : frames_.back().next;
    return true;
}

void TreeReader::restoreCursor(const Mark& mark) {
    current_ = reinterpret_cast<const JSONValue*>(mark.words[0]);
    // Drops frames opened since the mark. The containers open at the mark must still be open, as a
    // popped frame's container is not saved.
    frames_.resize(mark.words[1]);
    if (!frames_.empty())
        frames_.back().next = mark.words[2];
}

// Counts for the value current_ points at, so it has to be asked before nextElement moves on into
// the array.
std::size_t TreeReader::elementCountHint() {
    const auto* elements = current_->arrayValue();
    return elements ? elements->size() : 0;
}

bool TreeReader::nextElement() {
    Frame& frame = frames_.back();
    const auto& elements = *frame.container->arrayValue();
    if (frame.next == elements.size()) {
        frames_.pop_back();
        return false;
    }
    current_ = &elements[frame.next++];
    return true;
}

} // namespace hvk::json
