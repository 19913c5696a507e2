/*
 * Fills the fallback layout with the image and texts for an unsupported feature; the identifiers
 * are left empty, so none are set.
 */
#include "VestrelCore/Scanner/QRWizardNotAvailableView.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Scanner/QRWizardFallbackView.h"

namespace hvk {

AnyView QRWizardNotAvailableView::body(ViewContext&) const {
    return QRWizardFallbackView{.image = "Illustrations/Auth/Warning/120x120",
                                .title = L10n::qr_wizard_feature_not_supported_title(),
                                .text = L10n::qr_wizard_feature_not_supported_description()};
}

} // namespace hvk
