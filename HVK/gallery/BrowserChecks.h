#pragma once
// Demonstration screens for what the browser drives beyond taps: a long list to scroll, a form
// whose view model moves the focus, pull to refresh, and sheets that may or may not be swiped
// away. The end-to-end tests and the scrolling benchmark use them.
#include "ui/View.h"

namespace hvk {

/// The rows that open them: "Long list", "Focus form", "Refresh and sheets".
AnyView browserCheckLinks();

} // namespace hvk
