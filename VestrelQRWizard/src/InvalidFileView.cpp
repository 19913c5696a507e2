/*
 * Fills the shared fallback screen with the texts, picture and identifiers for an invalid file,
 * then adds the navigation title, its inline display and the identifier of the whole screen. It
 * holds no state and reads nothing from the context itself.
 */
#include "VestrelQRWizard/InvalidFileView.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Scanner/QRWizardFallbackView.h"
#include "ui/Views.h"

namespace hvk {

AnyView InvalidFileView::body(ViewContext&) const {
    return AnyView(QRWizardFallbackView{.image = "Illustrations/Auth/InvalidQr/120x120",
                                        .title = L10n::qr_wizard_invalid_file_title(),
                                        .text = L10n::qr_wizard_invalid_file_message(),
                                        .tilesIdentifier = "invalid_file_tiles",
                                        .dashboardButtonIdentifier = "invalid_file_dashboard_button"})
        .navigationTitle(L10n::qr_wizard_scan_file())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .accessibilityIdentifier("invalid_file_view");
}

} // namespace hvk
