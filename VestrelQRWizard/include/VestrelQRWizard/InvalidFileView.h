#pragma once
// The screen for a shared file that holds no usable QR bill: a logged-in user goes on to a new
// payment or to the camera scanner in the wizard's place; anyone else closes the wizard. Needs
// `NavigationModel` in its environment.
#include "ui/View.h"

namespace hvk {

struct InvalidFileView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
