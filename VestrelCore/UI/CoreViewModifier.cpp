/*
 * Sends a view through the route of a URL and returns the answer in its place.
 */
#include "VestrelCore/UI/CoreViewModifier.h"

#include "VestrelCore/App/AppCore.h"

#include <any>

namespace hvk {

// The std::any holds an AnyView, so a receiver must cast to exactly that type.
AnyView CoreViewModifier::body(const AnyView& content, ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    // The data is the type-erased content itself.
    return appCore.view(url, std::any(content));
}

AnyView coreViewModifier(const AnyView& view, const URL& url) {
    return view.modifier(CoreViewModifier{url});
}

AnyView coreView(const AnyView& content, const URL& url) {
    return coreViewModifier(content, url);
}

} // namespace hvk
