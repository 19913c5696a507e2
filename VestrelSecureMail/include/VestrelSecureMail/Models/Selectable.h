#pragma once
// What the selection list shows of its entries: an identifier, a title and an optional icon
// (an image asset name). Entries are told apart by equality; the identifier only keys the rows.
#include <concepts>
#include <optional>
#include <string>

namespace hvk {

template <class T>
concept Selectable = std::equality_comparable<T> && requires(const T& entry) {
    { entry.identifier() } -> std::convertible_to<std::string>;
    { entry.title() } -> std::convertible_to<std::string>;
    { entry.icon() } -> std::convertible_to<std::optional<std::string>>;
};

} // namespace hvk
