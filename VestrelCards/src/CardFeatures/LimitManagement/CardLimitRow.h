#pragma once
// One card limit as a list row: its name, a note when the limit is temporary, and the amount. An
// editable row looks like a navigation row and hands its tap to the creator.
#include "VestrelCore/Models/Amount.h"
#include "ui/View.h"

#include <functional>
#include <string>

namespace hvk {

struct CardLimitRow {
    std::string title;
    bool editable = false;
    /// Whether an editable row reacts; a plain row ignores it.
    bool enabled = true;
    Amount limit;
    bool temporary = false;
    /// Runs when an editable, enabled row is tapped.
    std::function<void()> action;

    AnyView body() const;
};

} // namespace hvk
