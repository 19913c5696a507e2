#pragma once
// The gallery page of the buttons, bar items and modifiers ("//gallery/controls"): the general
// button in its schemes, sizes and states with a count of actions and haptic taps, the done
// button, drag handle and bar buttons, conditional views, page paddings, card surfaces and
// shadows, content that scrolls only when it overflows, section headers, and pushed screens
// with the transparent and the filled navigation bar.
#include "ui/View.h"

namespace hvk::gallery {

AnyView controlsGalleryPage();

} // namespace hvk::gallery
