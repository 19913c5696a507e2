#pragma once
// `ActionCell`: an action row: an optional leading icon, the label, a spacer and a chevron
// (unless hidden). A tap runs `action`; the surrounding list or screen styles the button.
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

struct ActionCell {
    std::optional<AnyView> icon;
    std::string label;
    /// True hides the chevron; false or absent shows it.
    std::optional<bool> chevronHidden;
    std::function<void()> action;

    AnyView body() const;
};

} // namespace hvk
