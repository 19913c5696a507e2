#pragma once
// The version line of the app information screen: the app's version and build, or nothing when
// either is missing from the main bundle.
#include "ui/View.h"

namespace hvk {

class Bundle;

struct AppVersionView {
    /// The bundle whose Info is read; the main bundle when none is given.
    const Bundle* bundle = nullptr;

    AnyView body() const;
};

} // namespace hvk
