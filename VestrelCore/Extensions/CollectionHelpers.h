#pragma once
// Safe element access and membership tests on collections, and a filter of empty texts.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <vector>

namespace hvk {

/// The element at `index` when the collection has one there, else none (also for negative ones).
template <std::ranges::random_access_range R>
std::optional<std::ranges::range_value_t<R>> safeElement(const R& collection, std::ptrdiff_t index) {
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(std::ranges::size(collection)))
        return std::nullopt;
    return *(std::ranges::begin(collection) + index);
}

/// Whether `candidates` holds a value equal to `value`.
template <class T> bool isOneOf(const T& value, const std::vector<std::type_identity_t<T>>& candidates) {
    return std::find(candidates.begin(), candidates.end(), value) != candidates.end();
}

/// The element at `index`, or what `makeDefault` makes (called only when there is none).
template <class T, class MakeDefault>
T element(const std::vector<T>& elements, std::ptrdiff_t index, MakeDefault makeDefault) {
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(elements.size()))
        return makeDefault();
    return elements[static_cast<std::size_t>(index)];
}

/// The texts that are not empty (a blank is not empty), in order.
inline std::vector<std::string> nonEmptyElements(const std::vector<std::string>& texts) {
    std::vector<std::string> kept;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(kept),
                 [](const std::string& t) { return !t.empty(); });
    return kept;
}

} // namespace hvk
