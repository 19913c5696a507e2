#pragma once
// The gallery page "//gallery/feedback" of the test build: every feedback view in its states,
// one pushed screen each (error pages of each kind, status banners of each level, loading, empty,
// unavailable, confirmation, disabled), and a data screen behind the network fallback that
// follows the device panel's network switch.
#include "ui/View.h"

namespace hvk::gallery {

struct FeedbackGalleryPage {
    AnyView body() const;
};

} // namespace hvk::gallery
