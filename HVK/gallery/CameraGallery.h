#pragma once
// The gallery pages of the camera scanner. "//gallery/camera": the camera scanner view with its
// overlay as a payment screen places them, running while the page is on screen, with what it
// wrote into its bindings, so that the end-to-end tests can show the browser's fake camera a bill
// or a code and read the result, and see the camera's access, a missing camera and the torch.
// "//gallery/camera-states": the overlay with and without help button, and the help screen.
#include "ui/View.h"

namespace hvk::gallery {

struct CameraGalleryPage {
    AnyView body(ViewContext& cx) const;
};

struct CameraStatesGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
