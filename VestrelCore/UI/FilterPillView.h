#pragma once
// `FilterPillView`: one active filter as a pill, with a cross that removes it. A shown pill is
// an active filter: it has no selected or disabled look.
#include "ui/View.h"

#include <functional>
#include <string>

namespace hvk {

struct FilterPillView {
    /// The filter's display name, shown verbatim.
    std::string name;
    /// Called when the cross is tapped.
    std::function<void()> action;

    AnyView body() const;
};

} // namespace hvk
