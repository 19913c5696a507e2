#pragma once
// `HorizontalDetailsCell`: one label-value line of a details list, the label leading, the value
// trailing (its lines aligned to the trailing edge when it wraps). Read as one element.
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct HorizontalDetailsCell {
    /// Shown verbatim.
    std::string title;
    /// Shown verbatim.
    std::string value;
    /// What VoiceOver reads instead of `value`.
    std::optional<std::string> valueAccessibility = std::nullopt;

    AnyView body() const;
    friend bool operator==(const HorizontalDetailsCell&, const HorizontalDetailsCell&) = default;
};

} // namespace hvk
