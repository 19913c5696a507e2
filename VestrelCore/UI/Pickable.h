#pragma once
// `Pickable`: an option type that the option pickers offer. It lists every value in a fixed
// order (`allCases`, found next to the type), compares and hashes its values, and gives each
// value its display text, already localized (`localizedTitle`, also next to the type):
//
//     enum class DayOfWeek { monday, tuesday };
//     inline constexpr std::array allDaysOfWeek{DayOfWeek::monday, DayOfWeek::tuesday};
//     inline const auto& allCases(std::type_identity<DayOfWeek>) { return allDaysOfWeek; }
//     const std::string& localizedTitle(DayOfWeek day);
//
// A picker is given the type itself (`optionType<DayOfWeek>`), never a list: it offers all of
// the type's values.
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace hvk {

template <class T>
concept Pickable = std::equality_comparable<T> && std::copy_constructible<T> && requires(const T& value) {
    { localizedTitle(value) } -> std::convertible_to<std::string>;
    { std::hash<T>{}(value) } -> std::convertible_to<std::size_t>;
    { *std::begin(allCases(std::type_identity<T>{})) } -> std::convertible_to<T>;
};

/// The option type itself, as a picker's `options`.
template <Pickable Option> inline constexpr std::type_identity<Option> optionType{};

/// Every value of the type, in its order, as a plain list (made anew on each call).
template <Pickable Option> std::vector<Option> allOptions(std::type_identity<Option> type = {}) {
    std::vector<Option> options;
    for (const auto& option : allCases(type))
        options.push_back(option);
    return options;
}

/// The list of an optional option type: empty without one.
template <Pickable Option>
std::vector<Option> allOptions(const std::optional<std::type_identity<Option>>& options) {
    return options ? allOptions(*options) : std::vector<Option>{};
}

/// How a list row knows its option: equal values are the same row.
template <Pickable Option> std::string pickableIdentity(const Option& option) {
    if constexpr (std::is_enum_v<Option>)
        return std::to_string(static_cast<long long>(option));
    else
        return std::to_string(std::hash<Option>{}(option));
}

} // namespace hvk
