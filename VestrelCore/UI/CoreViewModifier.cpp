#include "VestrelCore/UI/CoreViewModifier.h"

#include "VestrelCore/App/AppCore.h"

#include <any>

namespace hvk {

AnyView CoreViewModifier::body(const AnyView& content, ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    // The serving module gets the content itself and places it (or drops it).
    return appCore.view(url, std::any(content));
}

AnyView coreView(const AnyView& content, const URL& url) {
    return content.modifier(CoreViewModifier{url});
}

} // namespace hvk
