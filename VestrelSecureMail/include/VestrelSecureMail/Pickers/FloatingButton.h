#pragma once
// `FloatingButton`: the round action button at the bottom trailing corner of the area it is given
// (25 points in from both edges, 54 points across, its icon 30 points), for writing a new mail
// or replying.
#include "ui/View.h"

#include <functional>
#include <string>
#include <string_view>

namespace hvk {

struct FloatingButton {
    /// An image asset name.
    std::string icon;
    std::function<void()> action;

    FloatingButton(std::string icon, std::function<void()> action)
        : icon(std::move(icon))
        , action(std::move(action)) {}

    static constexpr std::string_view identifier = "securemail_floating_button";

    AnyView body() const;
};

} // namespace hvk
