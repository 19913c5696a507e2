#pragma once
// `CoreViewModifier`: lets a module wrap a view it does not know. The content goes to the route
// as its data, and whatever `AppCore` answers for the route is shown in its place: the serving
// module may place the content anywhere in its answer, or drop it. A route that no module
// serves (or one answered with data) shows the general error page instead; a confirmation
// shows nothing. Needs `AppCore` as an environment object above it.
#include "foundation/URL.h"
#include "ui/View.h"

namespace hvk {

struct CoreViewModifier {
    /// "//" + host + "/" + path.
    URL url;
    AnyView body(const AnyView& content, ViewContext& cx) const;
};

/// The view wrapped by `CoreViewModifier` for `url` (the root view asks "//startup").
AnyView coreViewModifier(const AnyView& view, const URL& url);
/// The same; the app shell's name for it.
AnyView coreView(const AnyView& content, const URL& url);

} // namespace hvk
