#pragma once
// `GeneralErrorView`: the page for a route that no module answers with a screen: the warning
// illustration, the general error title and the hotline button; in a presentation a cancel item
// that closes it. It reads the navigation model and both contexts from the environment.
#include "VestrelCore/UI/ErrorView.h"
#include "ui/View.h"

namespace hvk {

/// Needs a NavigationModel environment object above it.
struct GeneralErrorView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
