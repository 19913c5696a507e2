#pragma once
// `ExpandableSection`: a list section whose header row opens and closes its rows; the footer
// stays. The header shows a chevron, a show/hide text or nothing besides its content. The open
// state lives in the screen's binding; a tap toggles it with the default animation.
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <string>

namespace hvk {

struct ExpandableSection {
    enum class Indication { disclosureIndicator, showHideLabel, none };

    Binding<bool> isExpanded;
    AnyView header;
    AnyView footer;
    /// Made once, when the section is made.
    AnyView content;
    Indication indicationType = Indication::disclosureIndicator;

    ExpandableSection(AnyView header, AnyView footer, Indication indicationType, Binding<bool> isExpanded,
                      const std::function<AnyView()>& content);

    /// The chevron's turn in degrees: pointing right while closed, down while open.
    static double chevronRotation(bool isExpanded) { return isExpanded ? 90 : 0; }
    /// The text that offers to expand (closed) or to collapse (open).
    static const std::string& showHideText(bool isExpanded);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
