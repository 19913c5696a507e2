#pragma once
// Wraps content in whatever `AppCore` answers for a route, with the content as the route's data.
#include "foundation/URL.h"
#include "ui/View.h"

namespace hvk {

struct CoreViewModifier {
    URL url;
    AnyView body(const AnyView& content, ViewContext& cx) const;
};

AnyView coreView(const AnyView& content, const URL& url);

} // namespace hvk
