#pragma once
// Puts content into a navigation stack of its own.
#include "ui/View.h"

namespace hvk {

struct NavigationViewWrappedModifier {
    AnyView body(const AnyView& content, ViewContext& cx) const;
};

AnyView navigationViewWrapped(const AnyView& content);

} // namespace hvk
