#pragma once
// Shown in place of the file scanner when the contract does not offer the QR wizard: it says so
// and offers a new payment or the camera scan of a bill, or, with nobody logged in, the way back
// to the dashboard. Needs the `NavigationModel` in its environment.
#include "ui/View.h"

namespace hvk {

struct QRWizardNotAvailableView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
