#pragma once
// The gallery page "//gallery/welcome-back" of the test build: the welcome-back screen (its
// biometric attempt answered by the device's prompt, with the PIN available, soft-locked or
// biometrics locked), the hard lock, the changed biometry (leading to the PIN or deactivated),
// the activation step of the app PIN (with and without an earlier PIN) and the biometrics
// enrolment (plain and optional). Demonstration services stand in for the authentication
// variant; a caption tells what the screens asked of them.
#include "ui/View.h"

namespace hvk::gallery {

struct WelcomeBackGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
