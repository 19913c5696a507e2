#pragma once
// The generic decoding and encoding of every supported type. A type is coded as:
// - a model with `codingKeys` (see CodingKeys.h): a JSON object, keys in any order, unknown keys
//   skipped, a repeated key decoded again (the last one wins);
// - a type with `static T decode(const json::Decoder&)` or `static T decode(json::KeyedDecodingContainer&)`,
//   and `void encode(json::KeyedEncodingContainer&) const`: by hand;
// - an enumeration with `json::RawValues`: its raw value text;
// - any type with its own specialisation of `json::Coding<T>`.
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "foundation/SharedList.h"
#include "json/CodingKeys.h"
#include "json/Containers.h"
#include "json/JSONValue.h"
#include "json/KeyTable.h"
#include "json/Reader.h"
#include "json/Writer.h"

#include <array>
#include <bitset>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace hvk::json {

template <class T>
concept CustomDecodable = requires(const Decoder& decoder) {
    { T::decode(decoder) } -> std::same_as<T>;
};
template <class T>
concept KeyedCustomDecodable = requires(KeyedDecodingContainer& container) {
    { T::decode(container) } -> std::same_as<T>;
};
template <class T>
concept CustomEncodable = requires(const T& value, KeyedEncodingContainer& container) {
    value.encode(container);
};

template <class T> struct Coding;

template <class T> T decodeValue(Reader& reader) {
    return Coding<T>::decode(reader);
}

/// Decodes into `out`, which then holds exactly what decodeValue<T> would give; a `Coding` may
/// offer `decodeInto` to fill the value in place instead of building and moving a new one.
template <class T> void decodeValueInto(Reader& reader, T& out) {
    if constexpr (requires { Coding<T>::decodeInto(reader, out); })
        Coding<T>::decodeInto(reader, out);
    else
        out = Coding<T>::decode(reader);
}
template <class T> void encodeValue(Writer& writer, const T& value) {
    Coding<T>::encode(writer, value);
}

namespace detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class M, class K> void decodeField(Reader& reader, M& model, const K& key) {
    using Field = typename K::FieldType;
    PathScope scope(reader, key.name);
    if constexpr (K::hasDefault) {
        if (reader.kind() == Reader::Kind::null) {
            model.*(key.member) = Field(key.fallback);
            return;
        }
    }
    decodeValueInto(reader, model.*(key.member));
}

template <class M, class K> void fillMissing(Reader& reader, M& model, const K& key) {
    using Field = typename K::FieldType;
    if constexpr (K::hasDefault)
        model.*(key.member) = Field(key.fallback);
    else if constexpr (IsOptional<Field>::value)
        model.*(key.member) = std::nullopt;
    else
        reader.failKeyNotFound(key.name);
}

template <class M>
inline constexpr std::size_t keyCount = std::remove_cvref_t<decltype(M::codingKeys)>::size;

template <class M>
inline constexpr KeyTable<keyCount<M>> keyTable{[]<std::size_t... I>(std::index_sequence<I...>){
    return std::array<std::string_view, sizeof...(I)>{keyAt<I>(M::codingKeys).name...};
} // namespace detail
(std::make_index_sequence<keyCount<M>>{})
}; // namespace hvk::json

/// Decodes the current value into the field of the model's key number `index`.
template <class M> void decodeFieldAt(Reader& reader, M& model, std::size_t index) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)(((index == I) && (decodeField(reader, model, keyAt<I>(M::codingKeys)), true)) || ...);
    }
    (std::make_index_sequence<keyCount<M>>{});
}

/// Gives every field whose key was not seen its default, none, or fails for a required one.
template <class M> void fillMissingFields(Reader& reader, M& model, const std::bitset<keyCount<M>>& seen) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((seen.test(I) ? void() : fillMissing(reader, model, keyAt<I>(M::codingKeys))), ...);
    }
    (std::make_index_sequence<keyCount<M>>{});
}

// Every coded field is written, read or filled as missing, so `model` may hold anything before.
template <class M> void decodeModelInto(Reader& reader, M& model) {
    reader.expect(Reader::Kind::object, typeid(M));
    constexpr std::size_t count = keyCount<M>;
    constexpr const auto& table = keyTable<M>;
    std::bitset<count> seen;
    reader.beginObject();
    std::string_view key;
    // Documents mostly list the keys in the model's order: the key after the last one is tried first.
    std::size_t expected = 0;
    while (reader.nextKey(key)) {
        std::size_t index = expected < count && table.matches(expected, key) ? expected : table.find(key);
        if (index == count)
            continue;
        expected = index + 1;
        decodeFieldAt(reader, model, index);
        seen.set(index);
    }
    fillMissingFields(reader, model, seen);
}

template <class M> M decodeModel(Reader& reader) {
    M model{};
    decodeModelInto(reader, model);
    return model;
}

template <class M> void encodeModel(Writer& writer, const M& model) {
    writer.startObject();
    applyKeys(
        [&](const auto&... key) {
            (
                [&] {
                    const auto& field = model.*(key.member);
                    if constexpr (IsOptional<std::remove_cvref_t<decltype(field)>>::value) {
                        if (!field)
                            return;
                    }
                    writer.writeKey(key.name);
                    WriterPathScope scope(writer, key.name);
                    encodeValue(writer, field);
                }(),
                ...);
        },
        M::codingKeys);
    writer.endObject();
}

template <class E> E decodeEnum(Reader& reader) {
    const std::string_view text = reader.expectString(typeid(E));
    if (auto value = enumFromRawValue<E>(text))
        return *value;
    if constexpr (HasUnknownCase<E>)
        return RawValues<E>::unknownCase;
    else
        reader.fail(DecodingError::Kind::dataCorrupted, "Cannot initialize " + typeName(typeid(E)) +
                                                            " from invalid String value " +
                                                            std::string(text));
}

} // namespace detail

/// Models, hand-coded types and raw-value enumerations.
template <class T> struct Coding {
    static T decode(Reader& reader) {
        if constexpr (CustomDecodable<T> || KeyedCustomDecodable<T>) {
            JSONValue value = reader.value();
            Decoder decoder(value, reader.options(), reader.rootType(), reader.codingPath());
            if constexpr (CustomDecodable<T>)
                return T::decode(decoder);
            else {
                auto container = decoder.container();
                return T::decode(container);
            }
        } else if constexpr (Model<T>) {
            return detail::decodeModel<T>(reader);
        } else if constexpr (RawValueEnum<T>) {
            return detail::decodeEnum<T>(reader);
        } else {
            static_assert(Model<T>,
                          "no JSON coding for this type: give it codingKeys, RawValues or a Coding");
        }
    }
    static void decodeInto(Reader& reader,
                           T& out) requires(Model<T> && !CustomDecodable<T> && !KeyedCustomDecodable<T>) {
        detail::decodeModelInto(reader, out);
    }
    static void encode(Writer& writer, const T& value) {
        if constexpr (CustomEncodable<T>) {
            writer.startObject();
            KeyedEncodingContainer container(writer);
            value.encode(container);
            writer.endObject();
        } else if constexpr (Model<T>) {
            detail::encodeModel(writer, value);
        } else if constexpr (RawValueEnum<T>) {
            for (const auto& [candidate, raw] : RawValues<T>::cases)
                if (candidate == value)
                    return writer.writeString(raw);
            writer.fail("No raw value for this case of " + typeName(typeid(T)));
        } else {
            static_assert(Model<T>,
                          "no JSON coding for this type: give it codingKeys, RawValues or a Coding");
        }
    }
};

template <> struct Coding<bool> {
    static bool decode(Reader& reader) {
        reader.expect(Reader::Kind::boolean, "Bool");
        return reader.boolValue();
    }
    static void encode(Writer& writer, bool value) { writer.writeBool(value); }
};

namespace detail {
template <class T> constexpr std::string_view integerName() {
    if constexpr (std::is_signed_v<T>) {
        if constexpr (sizeof(T) == 1)
            return "Int8";
        else if constexpr (sizeof(T) == 2)
            return "Int16";
        else if constexpr (sizeof(T) == 4)
            return "Int32";
        else
            return "Int64";
    } else {
        if constexpr (sizeof(T) == 1)
            return "UInt8";
        else if constexpr (sizeof(T) == 2)
            return "UInt16";
        else if constexpr (sizeof(T) == 4)
            return "UInt32";
        else
            return "UInt64";
    }
}
} // namespace detail

/// Integers: a JSON number without fraction or exponent, within the type's range.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= 8) struct Coding<T> {
    static T decode(Reader& reader) {
        constexpr auto name = detail::integerName<T>();
        reader.expect(Reader::Kind::number, name);
        if constexpr (std::is_signed_v<T>)
            return static_cast<T>(
                reader.int64Value(std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), name));
        else
            return static_cast<T>(reader.uint64Value(std::numeric_limits<T>::max(), name));
    }
    static void encode(Writer& writer, T value) {
        if constexpr (std::is_signed_v<T>)
            writer.writeInt64(value);
        else
            writer.writeUInt64(value);
    }
};

template <> struct Coding<double> {
    static double decode(Reader& reader) {
        reader.expect(Reader::Kind::number, "Double");
        return reader.doubleValue();
    }
    static void encode(Writer& writer, double value) { writer.writeDouble(value); }
};

template <> struct Coding<float> {
    static float decode(Reader& reader);
    static void encode(Writer& writer, float value) { writer.writeDouble(value); }
};

template <> struct Coding<std::string> {
    static std::string decode(Reader& reader) { return std::string(reader.expectString("String")); }
    static void decodeInto(Reader& reader, std::string& out) { out.assign(reader.expectString("String")); }
    static void encode(Writer& writer, const std::string& value) { writer.writeString(value); }
};

/// Exactly the number's digits; a text holding digits is a type mismatch.
template <> struct Coding<Decimal> {
    static Decimal decode(Reader& reader);
    static void encode(Writer& writer, const Decimal& value);
};

/// As the decoder's and encoder's date strategies say.
template <> struct Coding<Date> {
    static Date decode(Reader& reader) { return reader.options().dateDecodingStrategy.decode(reader); }
    static void encode(Writer& writer, Date value) {
        writer.options().dateEncodingStrategy.encode(writer, value);
    }
};

template <> struct Coding<JSONValue> {
    static JSONValue decode(Reader& reader) { return reader.value(); }
    static void encode(Writer& writer, const JSONValue& value);
};

/// Absent or null gives none; none is written as null (a model's field leaves it out).
template <class T> struct Coding<std::optional<T>> {
    static std::optional<T> decode(Reader& reader) {
        if (reader.kind() == Reader::Kind::null)
            return std::nullopt;
        return decodeValue<T>(reader);
    }
    static void encode(Writer& writer, const std::optional<T>& value) {
        if (value)
            encodeValue(writer, *value);
        else
            writer.writeNull();
    }
};

template <class T> struct Coding<std::vector<T>> {
    static std::vector<T> decode(Reader& reader) {
        std::vector<T> result;
        decodeInto(reader, result);
        return result;
    }
    static void decodeInto(Reader& reader, std::vector<T>& out) {
        reader.expect(Reader::Kind::array, "Array");
        out.clear();
        out.reserve(reader.elementCountHint());
        reader.beginArray();
        for (std::size_t index = 0; reader.nextElement(); ++index) {
            PathScope scope(reader, index);
            // Built in place; on a failure the half-decoded vector is thrown away with the decoding.
            if constexpr (std::is_default_constructible_v<T>)
                decodeValueInto(reader, out.emplace_back());
            else
                out.push_back(decodeValue<T>(reader));
        }
    }
    static void encode(Writer& writer, const std::vector<T>& value) {
        writer.startArray();
        for (std::size_t index = 0; index < value.size(); ++index) {
            WriterPathScope scope(writer, index);
            encodeValue(writer, value[index]);
        }
        writer.endArray();
    }
};

/// As a vector: a JSON array.
template <class T> struct Coding<SharedList<T>> {
    static SharedList<T> decode(Reader& reader) {
        return SharedList<T>(Coding<std::vector<T>>::decode(reader));
    }
    static void encode(Writer& writer, const SharedList<T>& value) {
        Coding<std::vector<T>>::encode(writer, value.items());
    }
};

/// Elements that fail to decode are left out; malformed JSON still fails the whole document.
template <class T> struct Coding<LossyArray<T>> {
    static LossyArray<T> decode(Reader& reader) {
        reader.expect(Reader::Kind::array, "Array");
        LossyArray<T> result;
        reader.beginArray();
        for (std::size_t index = 0; reader.nextElement(); ++index) {
            JSONValue element = reader.value();
            PathScope scope(reader, index);
            TreeReader elementReader(element, reader.options(), reader.rootType(), reader.codingPath());
            try {
                result.elements.push_back(decodeValue<T>(elementReader));
            } catch (const DecodingError&) {
                // left out
            }
        }
        return result;
    }
    static void encode(Writer& writer, const LossyArray<T>& value) {
        Coding<std::vector<T>>::encode(writer, value.elements);
    }
};

/// A JSON object whose keys (converted like a model's keys) map to values; a repeated key: the last one wins.
template <class T> struct Coding<std::map<std::string, T>> {
    static std::map<std::string, T> decode(Reader& reader) {
        reader.expect(Reader::Kind::object, "Dictionary");
        std::map<std::string, T> result;
        reader.beginObject();
        std::string_view key;
        while (reader.nextKey(key)) {
            std::string name(key);
            PathScope scope(reader, name);
            result.insert_or_assign(name, decodeValue<T>(reader));
        }
        return result;
    }
    static void encode(Writer& writer, const std::map<std::string, T>& value) {
        writer.startObject();
        for (const auto& [key, element] : value) {
            writer.writeKey(key);
            WriterPathScope scope(writer, key);
            encodeValue(writer, element);
        }
        writer.endObject();
    }
};

} // namespace hvk::json
