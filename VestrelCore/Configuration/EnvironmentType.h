/*
 * Ties each environment enumerator to its configuration text through one constexpr table, which
 * serves the conversions in both directions.
 */
#pragma once
// The environment and authentication variant a build targets, from the info dictionary's
// "Environment" value.
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace hvk {

// The numbers behind the enumerators are implicit and carry no meaning here; the link to the info
// dictionary is the text in the table below.
enum class EnvironmentType {
    dev,
    zavVanilla,
    zavTwoAppTolvo,
    zavTwoAppZezizod,
    zavOneAppTolvo,
    zavOneAppZezizod,
    veslDev,
    veslPrev,
    veslTest,
    veslAuto,
};

} // namespace hvk

// Has to stay ahead of the conversion functions below, since a specialisation must be declared
// before the first use that would instantiate the template.
template <> struct hvk::json::RawValues<hvk::EnvironmentType> {
    using E = hvk::EnvironmentType;
    // A new enumerator needs its own pair here, as the compiler does not compare the two lists.
    static constexpr std::array cases{
        std::pair{E::dev, std::string_view("dev")},
        std::pair{E::zavVanilla, std::string_view("zav-vanilla")},
        std::pair{E::zavTwoAppTolvo, std::string_view("zav-twoapp-tolvo")},
        std::pair{E::zavTwoAppZezizod, std::string_view("zav-twoapp-zezizod")},
        std::pair{E::zavOneAppTolvo, std::string_view("zav-oneapp-tolvo")},
        std::pair{E::zavOneAppZezizod, std::string_view("zav-oneapp-zezizod")},
        std::pair{E::veslDev, std::string_view("vesl-dev")},
        std::pair{E::veslPrev, std::string_view("vesl-prev")},
        std::pair{E::veslTest, std::string_view("vesl-test")},
        std::pair{E::veslAuto, std::string_view("vesl-auto")},
    };
};

namespace hvk {

/// Exact, case-sensitive match; none for any other text.
constexpr std::optional<EnvironmentType> environmentType(std::string_view rawValue) {
    return json::enumFromRawValue<EnvironmentType>(rawValue);
}
constexpr std::string_view rawValue(EnvironmentType type) {
    return json::rawValue(type);
}

} // namespace hvk
