#pragma once
// The root view: the tab view, covered by a blurred loading view until the contract gives the
// financial overview type, inside whatever "//startup" answers (the splash screen and start-up
// checks) and the root navigation level's presentations.
#include "ui/View.h"

namespace hvk {

class NavigationModel;
class TabsViewModel;

/// Needs an `AppCore` and a `NavigationModel` environment object.
struct ContentView {
    AnyView body(ViewContext& cx) const;
};

/// What the root wraps the stack in: the route "//startup" with the stack as its data, then the
/// presentations of `navigationModel`. The only place that decides the root's modifiers.
AnyView rootComposition(const AnyView& stack, const std::shared_ptr<NavigationModel>& navigationModel);

} // namespace hvk
