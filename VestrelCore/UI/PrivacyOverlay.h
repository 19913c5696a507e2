#pragma once
// What covers the app while it is not active (the privacy window's content).
#include "ui/View.h"

namespace hvk {

struct PrivacyOverlay {
    AnyView body() const;
};

} // namespace hvk
