#pragma once
// `BackButton`: the back control that screens put into their own toolbars: a chevron and an
// optional text in a fixed 80 by 30 point frame, in the platform's tint.
#include <functional>
#include <optional>
#include <string>

#include "ui/View.h"

namespace hvk {

struct BackButton {
    /// Shown verbatim after the chevron.
    std::optional<std::string> label;
    std::function<void()> action;

    AnyView body() const;
};

} // namespace hvk
