#pragma once
// `ExpandableContent`: a tappable header row with a chevron, followed by more content while it
// is open. The open state lives in the screen's binding; a tap toggles it with the default
// animation, so the chevron turns as the content comes or goes.
#include "ui/Binding.h"
#include "ui/View.h"

namespace hvk {

struct ExpandableContent {
    Binding<bool> isExpanded;
    AnyView alwaysDisplayedContent;
    AnyView additionalContent;

    ExpandableContent(Binding<bool> isExpanded, AnyView alwaysDisplayedContent, AnyView additionalContent);

    /// The chevron's turn in degrees: pointing down while closed, up while open.
    static double chevronRotation(bool isExpanded) { return isExpanded ? 270 : 90; }

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
