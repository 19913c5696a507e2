/*
 * Computes page margins from the screen height and applies them edge by edge, and widens section
 * content when the theme's list style is inset. The two free functions just wrap a view in the
 * matching modifier.
 */
#include "VestrelCore/UI/PaddingModifiers.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "app/Screen.h"

namespace hvk {

// For a height of 800 and all edges, the top gets 64, each side 16 and the bottom 40, or 64 when
// symmetrical.
EdgeInsets pagePadding(bool symmetrical, Edges edges, double screenHeight) {
    return EdgeInsets{
        .top = edges.contains(Edge::top) ? 0.08 * screenHeight : 0,
        .leading = edges.contains(Edge::leading) ? 16.0 : 0,
        .bottom = edges.contains(Edge::bottom) ? (symmetrical ? 0.08 : 0.05) * screenHeight : 0,
        .trailing = edges.contains(Edge::trailing) ? 16.0 : 0,
    };
}

AnyView PaddingViewModifier::body(const AnyView& content) const {
    auto insets = pagePadding(symmetrical, edges, Screen::mainBounds().height);
    return content.padding(Edges::top, insets.top)
        .padding(Edges::leading, insets.leading)
        .padding(Edges::trailing, insets.trailing)
        .padding(Edges::bottom, insets.bottom);
}

AnyView PaddingLeadingTrailingInSectionModifier::body(const AnyView& content) const {
    const auto& themes = AppCore::shared().themes;
    // Negative padding moves the content outwards. Without loaded themes the amount is 0, as for a
    // list that is not inset.
    double amount = themes && themes->list.inset ? -16 : 0;
    return content.padding(Edges::horizontal, amount);
}

AnyView paddingView(const AnyView& content, bool symmetrical, Edges edges) {
    return content.modifier(PaddingViewModifier{symmetrical, edges});
}

AnyView paddingLeadingTrailingInSection(const AnyView& content) {
    return content.modifier(PaddingLeadingTrailingInSectionModifier{});
}

} // namespace hvk
