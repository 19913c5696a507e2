#pragma once
// The gallery page "//gallery/strongauth-device" of the test build: a second simulated SDK, in a
// temporary folder of its own, that enrols at the app's strong-authentication service with a short
// code typed in, as a phone of the demo user would. The device panel then lists its account and
// makes sessions for it. Every visit starts with a fresh SDK.
#include "ui/View.h"

namespace hvk::gallery {

struct StrongAuthDeviceGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
