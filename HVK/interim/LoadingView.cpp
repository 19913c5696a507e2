// Until the feedback views land: the indicator alone, without the background or the delay.
#include "VestrelCore/UI/LoadingView.h"

#include "ui/Views.h"

namespace hvk {

AnyView LoadingView::body(ViewContext&) const {
    return ProgressView().accessibilityIdentifier(scheme == LoadingViewScheme::solid ? "loading_view_solid"
                                                                                     : "loading_view_blur");
}

} // namespace hvk
