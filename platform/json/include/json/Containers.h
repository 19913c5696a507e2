#pragma once
// The containers handed to a model that decodes or encodes itself by hand:
//
//   static Payment decode(const json::Decoder& decoder) {
//       auto c = decoder.container();
//       Payment p;
//       p.orderId = c.decode<std::string>("orderId");
//       p.amount = c.decodeIfPresent<Amount>("amount");
//       ...
//   }
//   void encode(json::KeyedEncodingContainer& c) const { c.encode("orderId", orderId); ... }
//
// A decoder works on its own copy of the value, so keys may be read in any order, more than once,
// and a failed read can be caught and the decoding continued.
#include "json/Reader.h"
#include "json/Writer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace hvk::json {

template <class T> T decodeValue(Reader& reader);
template <class T> void encodeValue(Writer& writer, const T& value);

class KeyedDecodingContainer;
class UnkeyedDecodingContainer;

class Decoder {
public:
    Decoder(const JSONValue& value, const DecodingOptions& options, const std::type_info& rootType,
            std::string codingPath);

    /// Throws valueNotFound for a null, typeMismatch for a value that is no object.
    KeyedDecodingContainer container() const;
    /// Throws valueNotFound for a null, typeMismatch for a value that is no array.
    UnkeyedDecodingContainer unkeyedContainer() const;

    /// The whole value decoded as a `T` (also a value decoded by hand as another model).
    template <class T> T decode() const {
        TreeReader reader(*value_, *options_, *rootType_, codingPath_);
        return decodeValue<T>(reader);
    }
    bool decodeNil() const { return value_->isNull(); }

    const JSONValue& value() const noexcept { return *value_; }
    const DecodingOptions& options() const noexcept { return *options_; }
    const std::string& codingPath() const noexcept { return codingPath_; }
    [[noreturn]] void fail(DecodingError::Kind kind, std::string debugDescription) const;

private:
    friend class KeyedDecodingContainer;
    friend class UnkeyedDecodingContainer;
    Decoder child(const JSONValue& value, std::string codingPath) const;

    const JSONValue* value_;
    const DecodingOptions* options_;
    const std::type_info* rootType_;
    std::string codingPath_;
};

class KeyedDecodingContainer {
public:
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    /// The keys as the key decoding strategy converts them, in document order.
    std::vector<std::string> allKeys() const;

    /// Throws keyNotFound when the key is missing.
    template <class T> T decode(std::string_view key) const { return decoder(key).template decode<T>(); }
    /// None when the key is missing or null; any other failure throws.
    template <class T> std::optional<T> decodeIfPresent(std::string_view key) const {
        const JSONValue* member = find(key);
        if (member == nullptr || member->isNull())
            return std::nullopt;
        return context_.child(*member, pathFor(key)).template decode<T>();
    }
    /// True when the value is null; throws keyNotFound when the key is missing.
    bool decodeNil(std::string_view key) const { return decoder(key).decodeNil(); }

    KeyedDecodingContainer nestedContainer(std::string_view key) const { return decoder(key).container(); }
    UnkeyedDecodingContainer nestedUnkeyedContainer(std::string_view key) const;
    /// A decoder for the member's value; throws keyNotFound when the key is missing.
    Decoder decoder(std::string_view key) const;

    const std::string& codingPath() const noexcept { return context_.codingPath(); }
    /// Fails at the member, e.g. for a value that decodes but makes no sense.
    [[noreturn]] void fail(DecodingError::Kind kind, std::string_view key,
                           std::string debugDescription) const;

private:
    friend class Decoder;
    explicit KeyedDecodingContainer(Decoder context)
        : context_(std::move(context)) {}
    const JSONValue* find(std::string_view key) const;
    std::string pathFor(std::string_view key) const;

    Decoder context_;
};

class UnkeyedDecodingContainer {
public:
    std::size_t count() const noexcept { return elements_->size(); }
    bool isAtEnd() const noexcept { return currentIndex_ >= elements_->size(); }
    std::size_t currentIndex() const noexcept { return currentIndex_; }

    /// Decodes the current element and moves on; throws valueNotFound at the end.
    template <class T> T decode() {
        T value = current().template decode<T>();
        ++currentIndex_;
        return value;
    }
    /// None (and moves on) for a null element.
    template <class T> std::optional<T> decodeIfPresent() {
        if (decodeNil())
            return std::nullopt;
        return decode<T>();
    }
    /// True (and moves on) when the current element is null.
    bool decodeNil();

    const std::string& codingPath() const noexcept { return context_.codingPath(); }

private:
    friend class Decoder;
    explicit UnkeyedDecodingContainer(Decoder context);
    Decoder current() const;

    Decoder context_;
    const JSONValue::Array* elements_;
    std::size_t currentIndex_ = 0;
};

class KeyedEncodingContainer {
public:
    explicit KeyedEncodingContainer(Writer& writer)
        : writer_(writer) {}

    template <class T> void encode(std::string_view key, const T& value) {
        writer_.writeKey(key);
        WriterPathScope scope(writer_, key);
        encodeValue(writer_, value);
    }
    /// Writes nothing for none.
    template <class T> void encodeIfPresent(std::string_view key, const std::optional<T>& value) {
        if (value)
            encode(key, *value);
    }
    void encodeNil(std::string_view key) {
        writer_.writeKey(key);
        writer_.writeNull();
    }

    Writer& writer() noexcept { return writer_; }

private:
    Writer& writer_;
};

} // namespace hvk::json
