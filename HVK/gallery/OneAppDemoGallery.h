#pragma once
// The gallery page "//gallery/one-app" of the test build: the app's own strong-authentication SDK
// enrolled on the device's simulated service, so that the sessions the device panel creates can be
// confirmed from push messages, and a way to the biometrics setting. Until the app activates itself,
// this is how the offline demo gets an enrolled SDK.
#include "ui/View.h"

namespace hvk::gallery {

/// The SDK PIN of the demo enrolment.
inline constexpr const char* oneAppDemoPin = "246813";

struct OneAppDemoGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
