/*
 * Shows the general signing error with a back button and a button that calls the support hotline.
 */
#include "VestrelOneApp/Signing/GeneralSigningErrorView.h"

#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorView.h"

namespace hvk {

AnyView GeneralSigningErrorView::body() const {
    // Copied so that the button's closure holds the action itself and does not depend on this
    // view's lifetime.
    auto dismiss = dismissAction;
    return AnyView(ErrorView::initWithText(
                       ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::Warning::size120x120),
                       L10n::general_error_title(), L10n::general_error_caption(),
                       ButtonConfiguration{L10n::generic_back(),
                                           [dismiss] {
                                               // The action may be empty; calling an empty
                                               // std::function would throw, so the button then does
                                               // nothing.
                                               if (dismiss)
                                                   dismiss();
                                           }},
                       ButtonConfiguration{L10n::generic_call_hotline(),
                                           [] { CallCenter::callGeneralSupport(); }}))
        .accessibilityIdentifier("general_signing_error_view");
}

} // namespace hvk
