#pragma once
// `Writer`: the sink that the generic encoding templates drive (the JSON text writer in the .cpp).
#include "json/CodingOptions.h"
#include "json/DecodingError.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hvk::json {

class Writer {
public:
    explicit Writer(const EncodingOptions& options)
        : options_(options) {}
    virtual ~Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    virtual void writeNull() = 0;
    virtual void writeBool(bool value) = 0;
    virtual void writeInt64(std::int64_t value) = 0;
    virtual void writeUInt64(std::uint64_t value) = 0;
    /// Throws EncodingError for a text that is not a JSON number.
    virtual void writeRawNumber(std::string_view text) = 0;
    /// Throws EncodingError for a text that is not valid UTF-8.
    virtual void writeString(std::string_view value) = 0;
    virtual void startObject() = 0;
    virtual void writeKey(std::string_view key) = 0;
    virtual void endObject() = 0;
    virtual void startArray() = 0;
    virtual void endArray() = 0;

    /// Throws EncodingError for a value that is not finite; integral values are written without fraction.
    void writeDouble(double value);

    [[noreturn]] void fail(std::string debugDescription) const;

    const EncodingOptions& options() const noexcept { return options_; }
    std::string codingPath() const;
    void pushKey(std::string_view key) { path_.push_back({key, npos}); }
    void pushIndex(std::size_t index) { path_.push_back({{}, index}); }
    void popPath() noexcept { path_.pop_back(); }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    struct PathComponent {
        std::string_view key;
        std::size_t index;
    };
    const EncodingOptions& options_;
    std::vector<PathComponent> path_;
};

class WriterPathScope {
public:
    WriterPathScope(Writer& writer, std::string_view key)
        : writer_(writer) {
        writer.pushKey(key);
    }
    WriterPathScope(Writer& writer, std::size_t index)
        : writer_(writer) {
        writer.pushIndex(index);
    }
    ~WriterPathScope() { writer_.popPath(); }
    WriterPathScope(const WriterPathScope&) = delete;
    WriterPathScope& operator=(const WriterPathScope&) = delete;

private:
    Writer& writer_;
};

} // namespace hvk::json
