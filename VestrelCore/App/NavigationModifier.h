#pragma once
// Shows a navigation level's state as a sheet or a full-screen cover whose content is the view
// AppCore resolves for the route; the content carries a modifier and a level of its own.
// `NavigationActionForRoute` pushes a route onto the current navigation stack instead.
#include "VestrelCore/App/NavigationModel.h"
#include "foundation/URL.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

/// Needs an `AppCore` and a `NavigationModel` environment object above it.
struct NavigationModifier {
    AnyView body(const AnyView& content, ViewContext& cx) const;
};

/// `content` with a NavigationModifier, and `level` as its NavigationModel environment object.
AnyView navigationModifier(const AnyView& content, std::shared_ptr<NavigationModel> level);

/// Setting the bound route pushes its screen; a route that gives no view resets the binding.
struct NavigationActionForRoute {
    Binding<std::optional<URL>> route;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
