#pragma once
// How a model states its coding keys once, next to its fields:
//
//   struct Booking {
//       std::string id;
//       bool isFavorite = false;
//       static constexpr auto codingKeys = json::keys(json::key("id", &Booking::id),
//                                                     json::key("isFavorite",
//                                                     &Booking::isFavorite).defaultValue(false));
//   };
//
// and how an enumeration lists its text raw values:
//
//   template <> struct json::RawValues<PaymentType> {
//       static constexpr std::array cases{std::pair{PaymentType::domestic, std::string_view("DOMESTIC")},
//       ...}; static constexpr PaymentType unknownCase = PaymentType::unknown; // optional: taken for any
//       other text
//   };
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace hvk {

/// An array whose elements that fail to decode are left out.
template <class T> struct LossyArray {
    std::vector<T> elements;
    friend bool operator==(const LossyArray&, const LossyArray&) = default;
};

namespace json {

struct NoDefault {};

template <class Model, class Field, class Default = NoDefault> struct Key {
    using ModelType = Model;
    using FieldType = Field;
    static constexpr bool hasDefault = !std::is_same_v<Default, NoDefault>;

    std::string_view name;
    Field Model::*member;
    Default fallback{};

    /// The value given to the field when the key is missing or null.
    template <class Value> constexpr Key<Model, Field, Value> defaultValue(Value value) const {
        static_assert(std::is_constructible_v<Field, Value>, "the default must make a value of the field");
        return {name, member, value};
    }
};

template <class Model, class Field>
constexpr Key<Model, Field> key(std::string_view name, Field Model::*member) {
    return {name, member, {}};
}

template <class... K> constexpr std::tuple<K...> keys(K... k) {
    return {k...};
}

template <class T>
concept Model = requires {
    std::tuple_size<std::remove_cvref_t<decltype(T::codingKeys)>>::value;
};

/// Specialise for an enumeration with text raw values (see above).
template <class E> struct RawValues;

template <class E>
concept RawValueEnum = std::is_enum_v<E> && requires {
    RawValues<E>::cases;
};

template <class E>
concept HasUnknownCase = RawValueEnum<E> && requires {
    RawValues<E>::unknownCase;
};

/// The case whose raw value is exactly `text`, or none.
template <RawValueEnum E> constexpr std::optional<E> enumFromRawValue(std::string_view text) {
    for (const auto& [value, raw] : RawValues<E>::cases)
        if (raw == text)
            return value;
    return std::nullopt;
}

template <RawValueEnum E> constexpr std::string_view rawValue(E value) {
    for (const auto& [candidate, raw] : RawValues<E>::cases)
        if (candidate == value)
            return raw;
    return {};
}

} // namespace json
} // namespace hvk
