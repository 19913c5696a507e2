/*
 * Shows the camera scanner on a dark screen and moves on to the next payment step once a supported
 * bill is read. The scanner reports through two bindings whose setters do the work: one stores the
 * read and, for a bill, triggers the hidden navigation link; the other stores errors and leaves
 * the screen when the settings alert is cancelled.
 */
#include "VestrelPayments/Scanner/PaymentScannerView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Scanner/CameraScannerViews.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LazyView.h"
#include "ui/Environment.h"
#include "ui/Views.h"

#include <any>
#include <limits>
#include <string>

namespace hvk {

// Gives a copy of the payslip. Nothing scanned, a code that is no payslip and an unsupported
// payslip all give nullopt.
std::optional<ScannedPayslip> PaymentScannerView::billToPay(const std::optional<Scannable>& scanned) {
    const auto* payslip = scanned ? scanned->payslip() : nullptr;
    if (!payslip || !payslip->isSupported)
        return std::nullopt;
    return *payslip;
}

AnyView PaymentScannerView::body(ViewContext& cx) const {
    auto core = cx.environmentObjectToActOn<AppCore>().shared_from_this();
    auto navigation = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    auto scanned = cx.state<std::optional<Scannable>>(std::nullopt);
    auto error = cx.state<std::optional<ScannerError>>(std::nullopt);
    auto pushNext = cx.state<bool>(false);
    auto scannedData = cx.state<std::any>(std::any());

    // The camera keeps running after a read: only a supported bill moves on, anything else is
    // kept without a word.
    auto scannedObject = Binding<std::optional<Scannable>>(
        [scanned] { return scanned.get(); },
        [scanned, scannedData, pushNext](const std::optional<Scannable>& value) {
            scanned.set(value);
            if (auto bill = billToPay(scanned.get())) {
                // The bill is stored before the link is triggered; the other way round, the
                // destination could be built with empty data.
                scannedData.set(std::any(*bill));
                pushNext.set(true);
            }
        });
    // Held weakly, so that the scanner's binding does not keep the navigation level alive.
    std::weak_ptr<NavigationModel> weakNavigation = navigation;
    auto scannerError = Binding<std::optional<ScannerError>>(
        [error] { return error.get(); },
        [error, weakNavigation](const std::optional<ScannerError>& value) {
            error.set(value);
            // Other errors are stored and leave the screen open.
            if (error.get() == ScannerError::userCancelledSettingsAlert)
                if (auto level = weakNavigation.lock())
                    level->dismiss();
        });

    constexpr double fill = std::numeric_limits<double>::infinity();
    // A copy from this pass. Storing a bill changes the state, and the link then gets the new data
    // from the following pass.
    const auto data = scannedData.get();
    // Later entries lie on top: black ground, camera picture, overlay. The link has no label and
    // is driven by pushNext alone.
    auto screen =
        ZStack({AnyView(Color::black).background(Color::black, Edges::bottom),
                AnyView(CodeScannerView(scannedObject, scannerError)),
                AnyView(CodeScannerOverlayView{.showInfoButton = true})
                    .frame(FrameSpec{
                        .minWidth = 0, .maxWidth = fill, .maxHeight = fill, .alignment = Alignment::bottom}),
                NavigationLink(pushNext.binding(),
                               [core, data] {
                                   return drillDownContext(AnyView(LazyView([core, data] {
                                                               // The parse result is dereferenced directly, so next
                                                               // has to be a valid URL text.
                                                               return core->view(
                                                                   *URL::parse(std::string(next)), data);
                                                           })),
                                                           DrillDownContext::details);
                               })})
            .frame(FrameSpec{.minWidth = 0, .maxWidth = fill, .maxHeight = fill})
            .navigationTitle(L10n::payment_scanner_scan_invoice())
            .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    // The dark scheme and the compact width are set here regardless of the surroundings, so the
    // scanner looks the same on wide or light screens.
    return dynamicToolbar(screen)
        .environment<ColorSchemeKey>(ColorScheme::dark)
        .preferredColorScheme(ColorScheme::dark)
        .environment<HorizontalSizeClassKey>(UserInterfaceSizeClass::compact)
        .accessibilityIdentifier("payment_scanner_view");
}

} // namespace hvk
