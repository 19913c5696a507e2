#pragma once
// The gallery page of the input controls ("//gallery/pickers"): option pickers, date pickers,
// the account picker, the outlined toggle, the back and cancel buttons, each with valid,
// invalid (out of range, not listed) and disabled values, and a caption that tells what each
// control wrote.
#include "ui/View.h"

namespace hvk::gallery {

AnyView pickersGalleryPage();

} // namespace hvk::gallery
