#include "VestrelAuthenticationCore/Activation/ActivationErrorView.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorView.h"

namespace hvk {

AnyView ActivationErrorView::body() const {
    return AnyView(ErrorView::initWithText(ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::Warning::size120x120),
                                           L10n::general_error_title(), L10n::general_error_caption(),
                                           ButtonConfiguration{L10n::generic_back(), upperButtonAction},
                                           ButtonConfiguration{L10n::generic_call_hotline(), lowerButtonAction}))
        .accessibilityIdentifier("activation_error_view");
}

} // namespace hvk
