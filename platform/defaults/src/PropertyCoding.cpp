/*
 * Writes a property value as bytes and reads it back. encodeInto visits the variant and appends a
 * tag and then the payload, calling itself for the elements of arrays and dictionaries. Reader
 * follows the same layout with one moving position, and a failure at any depth makes the whole
 * result empty. The two sides mirror each other, so a change to the layout has to be made in both.
 */
#include "PropertyCoding.h"

#include <bit>
#include <cstring>

namespace hvk::defaults_detail {

namespace {

// These numbers are stored in the database, so existing entries must keep their order and new ones
// belong at the end. A boolean needs no payload, as its tag already holds the value.
enum Tag : std::uint8_t {
    falseTag,
    trueTag,
    integerTag,
    doubleTag,
    stringTag,
    dateTag,
    dataTag,
    arrayTag,
    dictionaryTag
};
// Bounds the recursion of Reader::value, so deeply nested input cannot exhaust the stack. The
// outermost value has depth 0; one at depth 64 still reads, one at 65 does not.
constexpr int maxDepth = 64;

// The highest byte goes first: 258 becomes six zero bytes, then 01 02.
void put64(Data& out, std::uint64_t v) {
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}
void put32(Data& out, std::size_t n) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(n >> shift));
}
void putBytes(Data& out, const void* p, std::size_t n) {
    put32(out, n);
    auto* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
}

// The integer 5 becomes tag 02, seven zero bytes and 05. The text "ab" becomes 04, the length 00
// 00 00 02, then 61 62.
void encodeInto(Data& out, const PropertyValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                out.push_back(v ? trueTag : falseTag);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                out.push_back(integerTag);
                put64(out, std::uint64_t(v));
            } else if constexpr (std::is_same_v<T, double>) {
                out.push_back(doubleTag);
                // Copies the bit pattern instead of converting the number, so negative zero,
                // infinities and NaN are kept.
                put64(out, std::bit_cast<std::uint64_t>(v));
            } else if constexpr (std::is_same_v<T, std::string>) {
                out.push_back(stringTag);
                putBytes(out, v.data(), v.size());
            } else if constexpr (std::is_same_v<T, Date>) {
                out.push_back(dateTag);
                put64(out, std::bit_cast<std::uint64_t>(v.timeIntervalSinceReferenceDate()));
            } else if constexpr (std::is_same_v<T, Data>) {
                out.push_back(dataTag);
                putBytes(out, v.data(), v.size());
            } else if constexpr (std::is_same_v<T, PropertyArray>) {
                out.push_back(arrayTag);
                put32(out, v.size());
                for (const auto& element : v)
                    encodeInto(out, element);
            } else {
                out.push_back(dictionaryTag);
                put32(out, v.size());
                // The map iterates in key order, so equal sets of entries are written in the same
                // order however they were inserted.
                for (const auto& [key, element] : v) {
                    putBytes(out, key.data(), key.size());
                    encodeInto(out, element);
                }
            }
        },
        value.storage());
}

// Keeps position_ at or below the size of bytes_; every read checks what is left before it moves
// on. The bytes are only viewed and must outlive the reader.
class Reader {
public:
    explicit Reader(ByteView bytes)
        : bytes_(bytes) {}
    bool atEnd() const { return position_ == bytes_.size(); }

    std::optional<PropertyValue> value(int depth) {
        if (depth > maxDepth)
            return std::nullopt;
        auto tag = byte();
        if (!tag)
            return std::nullopt;
        switch (*tag) {
        case falseTag:
            return PropertyValue(false);
        case trueTag:
            return PropertyValue(true);
        case integerTag: {
            auto v = u64();
            if (!v)
                return std::nullopt;
            // Undoes the cast made when encoding: eight FF bytes read as -1.
            return PropertyValue(std::int64_t(*v));
        }
        case doubleTag: {
            auto v = u64();
            if (!v)
                return std::nullopt;
            return PropertyValue(std::bit_cast<double>(*v));
        }
        case stringTag: {
            auto s = text();
            if (!s)
                return std::nullopt;
            return PropertyValue(std::move(*s));
        }
        case dateTag: {
            auto v = u64();
            if (!v)
                return std::nullopt;
            return PropertyValue(Date::fromTimeIntervalSinceReferenceDate(std::bit_cast<double>(*v)));
        }
        case dataTag: {
            // After this, position_ stands on the first data byte and *n bytes are known to be
            // there, so the range below stays inside the input.
            auto n = length();
            if (!n)
                return std::nullopt;
            Data data(bytes_.begin() + std::ptrdiff_t(position_),
                      bytes_.begin() + std::ptrdiff_t(position_ + *n));
            position_ += *n;
            return PropertyValue(std::move(data));
        }
        case arrayTag: {
            auto count = u32();
            if (!count)
                return std::nullopt;
            PropertyArray array;
            // The count is not trusted for reserving memory. Each element takes at least one byte,
            // so a huge count in a short row ends at the first element that is missing.
            for (std::uint32_t i = 0; i < *count; ++i) {
                auto element = value(depth + 1);
                if (!element)
                    return std::nullopt;
                array.push_back(std::move(*element));
            }
            return PropertyValue(std::move(array));
        }
        case dictionaryTag: {
            auto count = u32();
            if (!count)
                return std::nullopt;
            PropertyDictionary dictionary;
            for (std::uint32_t i = 0; i < *count; ++i) {
                auto key = text();
                if (!key)
                    return std::nullopt;
                auto element = value(depth + 1);
                if (!element)
                    return std::nullopt;
                // When a key occurs twice in the bytes, the later entry wins.
                dictionary.insert_or_assign(std::move(*key), std::move(*element));
            }
            return PropertyValue(std::move(dictionary));
        }
        // Tags above dictionaryTag make the whole value unreadable, since the length of their
        // payload is unknown.
        default:
            return std::nullopt;
        }
    }

private:
    std::optional<std::uint8_t> byte() {
        if (position_ >= bytes_.size())
            return std::nullopt;
        return bytes_[position_++];
    }
    // Reads size bytes, highest first, or moves nothing when fewer are left. With size 4, 00 00 01
    // 02 gives 258. The subtraction cannot wrap, because position_ never passes the end.
    std::optional<std::uint64_t> fixed(int size) {
        if (bytes_.size() - position_ < std::size_t(size))
            return std::nullopt;
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v = v << 8 | bytes_[position_++];
        return v;
    }
    std::optional<std::uint64_t> u64() { return fixed(8); }
    std::optional<std::uint32_t> u32() {
        auto v = fixed(4);
        return v ? std::optional(std::uint32_t(*v)) : std::nullopt;
    }
    /// A length that fits in what is left.
    std::optional<std::size_t> length() {
        auto n = u32();
        // Compares with the remainder instead of adding to position_, so a large length cannot
        // overflow the check.
        if (!n || *n > bytes_.size() - position_)
            return std::nullopt;
        return std::size_t(*n);
    }
    std::optional<std::string> text() {
        auto n = length();
        if (!n)
            return std::nullopt;
        std::string s(reinterpret_cast<const char*>(bytes_.data()) + position_, *n);
        position_ += *n;
        return s;
    }

    ByteView bytes_;
    std::size_t position_ = 0;
};

} // namespace

Data encode(const PropertyValue& value) {
    Data out;
    encodeInto(out, value);
    return out;
}

std::optional<PropertyValue> decode(ByteView bytes) {
    Reader reader(bytes);
    auto value = reader.value(0);
    // Bytes left over also make the input invalid: 01 alone is true, but 01 00 is nothing.
    if (!value || !reader.atEnd())
        return std::nullopt;
    return value;
}

} // namespace hvk::defaults_detail
