#pragma once
// `LinkCell`: a list cell that pushes the screen of an internal route: the icon and title as
// its label, the view that `AppCore` answers for the route as its destination (resolved each
// time the cell is built). Needs the `AppCore` environment object.
#include "foundation/URL.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct LinkCell {
    std::optional<AnyView> icon;
    /// Shown verbatim.
    std::string label;
    /// "//" + host + "/" + path, with an optional query.
    URL url;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
