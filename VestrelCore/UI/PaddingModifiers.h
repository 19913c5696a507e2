#pragma once
// Page margins and section widening:
//
//     paddingView(PinSetupForm(model), false, Edges::all)   // screen-relative page margins
//     paddingLeadingTrailingInSection(PortfolioRows(rows))  // outwards under the inset list style
#include "ui/View.h"

namespace hvk {

/// Four paddings, top, leading, trailing, bottom: 8 % of the main screen's height at the top,
/// 16 points at the sides, 8 % (symmetrical) or 5 % at the bottom; 0 for an edge not in `edges`.
/// The screen height is read each time the body is built.
struct PaddingViewModifier {
    bool symmetrical = false;
    Edges edges;
    AnyView body(const AnyView& content) const;
};

/// The content 16 points wider on both sides while the configured list style is inset.
struct PaddingLeadingTrailingInSectionModifier {
    AnyView body(const AnyView& content) const;
};

AnyView paddingView(const AnyView& content, bool symmetrical, Edges edges);
AnyView paddingLeadingTrailingInSection(const AnyView& content);

/// The padding of each edge for a screen of `screenHeight` points, in the order applied.
EdgeInsets pagePadding(bool symmetrical, Edges edges, double screenHeight);

} // namespace hvk
