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
#include <type_traits>
#include <utility>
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

namespace detail {
template <std::size_t I, class K> struct KeySlot {
    K key;
};
template <class Indices, class... K> struct KeySlots;
template <std::size_t... I, class... K> struct KeySlots<std::index_sequence<I...>, K...> : KeySlot<I, K>... {
    constexpr explicit KeySlots(const K&... k)
        : KeySlot<I, K>{k}... {}
};
} // namespace detail

/// A model's keys in their order. A flat list: a std::tuple of them had every model instantiate the
/// tuple's chain of bases and the constraints of its constructors, a seventh of a batch's compile.
template <class... K> struct KeyList : detail::KeySlots<std::index_sequence_for<K...>, K...> {
    static constexpr std::size_t size = sizeof...(K);
    using detail::KeySlots<std::index_sequence_for<K...>, K...>::KeySlots;
};

template <class... K> constexpr KeyList<K...> keys(K... k) {
    return KeyList<K...>(k...);
}

/// Key number `I` of a list.
template <std::size_t I, class K> constexpr const K& keyAt(const detail::KeySlot<I, K>& slot) {
    return slot.key;
}

/// `fn(key...)` with all keys of a list, in order.
template <class Fn, class... K> constexpr decltype(auto) applyKeys(Fn&& fn, const KeyList<K...>& list) {
    return [&]<std::size_t... I>(std::index_sequence<I...>)->decltype(auto) {
        return std::forward<Fn>(fn)(keyAt<I>(list)...);
    }
    (std::index_sequence_for<K...>{});
}

template <class T>
concept Model = requires {
    std::remove_cvref_t<decltype(T::codingKeys)>::size;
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
