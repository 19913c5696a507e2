#pragma once
// `Reader`: the cursor over one JSON document that the generic decoding templates drive.
// Implementations: the fast one over the parser (in the .cpp) and `TreeReader` over a `JSONValue`.
#include "json/CodingOptions.h"
#include "json/DecodingError.h"
#include "json/JSONValue.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace hvk::json {

class Reader {
public:
    using Kind = JSONValue::Kind;

    Reader(const DecodingOptions& options, const std::type_info& rootType, std::string basePath = {});
    virtual ~Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The current value. Reading a scalar does not move the cursor; the next nextKey() or
    // nextElement() of the enclosing container moves past whatever the current value is.
    virtual Kind kind() = 0;
    virtual bool boolValue() = 0;
    /// Valid until the cursor moves.
    virtual std::string_view stringValue() = 0;
    /// The number's exact text.
    virtual std::string_view numberText() = 0;
    virtual void beginObject() = 0;
    virtual void beginArray() = 0;
    /// Moves to the next element of the innermost array; false (and the array is left) at its end.
    virtual bool nextElement() = 0;
    /// The whole current value.
    virtual JSONValue value() = 0;
    /// The current array's element count when the reader knows it without reading the array
    /// (a hint for reserving room); 0 otherwise.
    virtual std::size_t elementCountHint() { return 0; }

    /// The current value's text when it is a string; false, and nothing read, for another kind.
    virtual bool stringIfString(std::string_view& value);
    /// The current value's exact text when it is a number; false, and nothing read, for another kind.
    virtual bool numberTextIfNumber(std::string_view& text);

    /// Moves to the next member of the innermost object and gives its key as the key decoding
    /// strategy converts it (valid until the next call); false (and the object is left) at its end.
    bool nextKey(std::string_view& key);

    /// A place of the cursor, in the terms of the reader that made it.
    struct Mark {
        std::uintptr_t words[3] = {};
        std::size_t pathSize = 0;
    };
    /// Remembers the cursor so that rewind() can put it back; false when this reader cannot go
    /// back (it reads the text as it goes). Going back costs nothing: no value is copied.
    bool mark(Mark& mark) {
        mark.pathSize = pathSize_;
        return saveCursor(mark);
    }
    /// Puts the cursor back where `mark` was taken: on the same current value, which counts as
    /// not yet read, or before the first member of an object just begun. The containers open then
    /// must still be open, or have been left by a failure.
    void rewind(const Mark& mark) {
        pathSize_ = mark.pathSize;
        restoreCursor(mark);
    }

    /// Throws valueNotFound for a null and typeMismatch for another kind than `expected`.
    void expect(Kind expected, std::string_view typeName);
    /// The same, naming the type only when it fails.
    void expect(Kind expected, const std::type_info& type);
    /// A string's text (valid until the cursor moves); for another kind throws as expect() does.
    std::string_view expectString(std::string_view typeName);
    std::string_view expectString(const std::type_info& type);
    /// A number's exact text; for another kind throws as expect() does.
    std::string_view expectNumberText(std::string_view typeName);
    std::int64_t int64Value(std::int64_t min, std::int64_t max, std::string_view typeName);
    std::uint64_t uint64Value(std::uint64_t max, std::string_view typeName);
    double doubleValue();

    [[noreturn]] void fail(DecodingError::Kind kind, std::string debugDescription) const;
    /// The type being decoded must be named by `rootType()`; the path is the current one.
    [[noreturn]] void failKeyNotFound(std::string_view key) const;

    const DecodingOptions& options() const noexcept { return options_; }
    const std::type_info& rootType() const noexcept { return rootType_; }
    std::string codingPath() const;

    // The path stack; the strings pushed must outlive their scope. Pushed for every value read,
    // so kept inline: the text is only built when something fails.
    void pushKey(std::string_view key) { push({key, npos}); }
    void pushIndex(std::size_t index) { push({{}, index}); }
    void popPath() noexcept { --pathSize_; }

protected:
    virtual bool nextRawKey(std::string_view& key) = 0;
    virtual bool saveCursor(Mark&) { return false; }
    virtual void restoreCursor(const Mark&) {}

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    struct PathComponent {
        std::string_view key;
        std::size_t index;
    };
    struct ConvertedKey {
        std::string raw;
        std::string converted;
    };
    static constexpr std::size_t convertedKeySlots = 64;

    void push(PathComponent component) {
        if (pathSize_ == path_.size())
            growPath();
        path_[pathSize_++] = component;
    }
    void growPath();
    std::string_view convertedKey(std::string_view raw);

    const DecodingOptions& options_;
    const std::type_info& rootType_;
    std::string basePath_;
    std::vector<PathComponent> path_; // the first pathSize_ are in use
    std::size_t pathSize_ = 0;
    // Models repeat their keys element after element: each converted key is kept by its text.
    std::unique_ptr<ConvertedKey[]> convertedKeys_;
};

class PathScope {
public:
    PathScope(Reader& reader, std::string_view key)
        : reader_(reader) {
        reader.pushKey(key);
    }
    PathScope(Reader& reader, std::size_t index)
        : reader_(reader) {
        reader.pushIndex(index);
    }
    ~PathScope() { reader_.popPath(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    Reader& reader_;
};

/// Reads a `JSONValue` that outlives the reader.
class TreeReader final : public Reader {
public:
    TreeReader(const JSONValue& root, const DecodingOptions& options, const std::type_info& rootType,
               std::string basePath = {});

    Kind kind() override { return current_->kind(); }
    bool boolValue() override;
    std::string_view stringValue() override;
    std::string_view numberText() override;
    void beginObject() override;
    void beginArray() override;
    bool nextElement() override;
    JSONValue value() override { return *current_; }
    std::size_t elementCountHint() override;

protected:
    bool nextRawKey(std::string_view& key) override;
    bool saveCursor(Mark& mark) override;
    void restoreCursor(const Mark& mark) override;

private:
    struct Frame {
        const JSONValue* container;
        std::size_t next;
    };
    const JSONValue* current_;
    std::vector<Frame> frames_;
};

namespace detail {
/// The same as `a == b`, without a library call: keys are short and compared for every member.
inline bool sameText(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size())
        return false;
    const std::size_t size = a.size();
    const char* x = a.data();
    const char* y = b.data();
    if (size >= 8) {
        // Whole words from the front, then the last word (overlapping what is already compared).
        std::uint64_t u = 0, v = 0;
        for (std::size_t at = 0; at + 8 <= size; at += 8) {
            std::memcpy(&u, x + at, 8);
            std::memcpy(&v, y + at, 8);
            if (u != v)
                return false;
        }
        std::memcpy(&u, x + size - 8, 8);
        std::memcpy(&v, y + size - 8, 8);
        return u == v;
    }
    if (size >= 4) {
        std::uint32_t u = 0, v = 0, s = 0, t = 0;
        std::memcpy(&u, x, 4);
        std::memcpy(&v, y, 4);
        std::memcpy(&s, x + size - 4, 4);
        std::memcpy(&t, y + size - 4, 4);
        return u == v && s == t;
    }
    for (std::size_t i = 0; i < size; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}
} // namespace detail

/// The type's name without namespaces, e.g. "Booking" or "LossyArray<Tag>".
std::string typeName(const std::type_info& type);

} // namespace hvk::json
