#pragma once
// What a screen reader finds on a rendered tree: the traits, values and sort priorities that
// the accessibility modifiers (ui/View.h) keep on the elements, and the elements the reader
// visits, in the order it visits them.
#include "ui/View.h"

#include <functional>
#include <string>
#include <vector>

namespace hvk {

AccessibilityTraits accessibilityTraits(const Element& element);
/// The value set with `accessibilityValue` ("" when none).
std::string accessibilityValue(const Element& element);
double accessibilitySortPriority(const Element& element);
/// What the reader calls the element: its label, else, for a button that shows only an icon,
/// the icon's name ("" when neither: a text inside names it).
std::string accessibilityName(const Element& element);

/// One stop of the reader.
struct AccessibilityNode {
    std::string id; // the element's
    std::string label;
    std::string value;
    AccessibilityTraits traits;
};
/// The stops of the reader under `root`, in reading order: hidden views are skipped, an element
/// made one (`combine`, `ignore`) is one stop, followed by the controls inside a combined one;
/// siblings are read by descending sort priority.
std::vector<AccessibilityNode> accessibilityElements(const Element& root);

/// What the reader calls a progress indicator without a label of its own: the system's word for
/// something under way, in the app's language, which only the app knows. Set by the app before
/// its first frame; asked at each frame, so that it may follow a language chosen late.
void setUnlabelledProgressName(std::function<std::string()> name);
std::string unlabelledProgressName();

} // namespace hvk
