#pragma once
// A demonstration screen of gestures and geometry: a slider thumb dragged along a measured bar,
// rows that answer a long press, a reader that shows its own size, a button that looks pressed
// while held, and a jump to a far row.
#include "ui/View.h"

namespace hvk {

AnyView gestureGallery();

} // namespace hvk
