#pragma once
// One accessibility element for a row of texts that have spoken labels of their own: the
// element reads each present part's label (its text when it has none), in order.
#include "ui/View.h"

#include <string>

namespace hvk {

/// The view becomes one element; its label joins what its visible parts speak.
AnyView accessibilityCombiningLabels(const AnyView& view);

/// What an element and its visible descendants speak, joined by ", ".
std::string spokenLabels(const Element& element);

} // namespace hvk
