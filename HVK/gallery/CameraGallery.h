#pragma once
// The gallery page "//gallery/camera" of the test build: a camera code scanner runs while the
// page is on screen and shows what it reported, so that the end-to-end tests can show the
// browser's fake camera a bill or a code and read the result, and see the camera's access, a
// missing camera and the torch.
#include "ui/View.h"

namespace hvk::gallery {

struct CameraGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
