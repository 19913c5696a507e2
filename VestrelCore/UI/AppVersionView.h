#pragma once
// The version line of the app information screen: the app's version and build, or nothing when
// either is missing from the main bundle.
#include "ui/View.h"

namespace hvk {

struct AppVersionView {
    AnyView body() const;
};

} // namespace hvk
