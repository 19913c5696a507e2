#pragma once
// The gallery page "//gallery/activation-setup" of the test build: the steps that end a one-app
// activation over a demonstration client: the app PIN set-up and its confirmation, biometrics
// through the device's prompt or skipped, the success screen (first activation or added
// contract) whose login stays open so repeated taps can be counted, the camera access before the
// activation scan, the confirmation after a scan without a code, and the phone number choice.
#include "ui/View.h"

namespace hvk::gallery {

struct ActivationSetupGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
