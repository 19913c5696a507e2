/*
 * Puts the live scanner, or still pictures of its overlay and help screen, into a scrolling page.
 * On the live page the scanner writes into two bindings, one for what it found and one for its
 * failure, and the texts below are drawn from that state. A counter in the scanner view's identity
 * lets a button replace the scanner with a fresh one.
 */
#include "CameraGallery.h"

#include "VestrelCore/Scanner/CameraScannerViews.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "foundation/Decimal.h"
#include "ui/Views.h"

#include <limits>
#include <optional>
#include <string>

namespace hvk::gallery {

namespace {

// Turns the last find into one line of text for the page.
std::string describeScan(const std::optional<Scannable>& scanned) {
    if (!scanned)
        return "Nothing found yet.";
    // The payment bill is tested first, so a bill is never shown as a plain code. A bill without
    // an amount prints 0 in its place: with currency CHF the line starts "QR bill CHF 0 to".
    if (const auto* payslip = scanned->payslip())
        return "QR bill " + payslip->currency + " " + (payslip->amount ? payslip->amount->description() : "0") +
               " to " + payslip->accountNumber;
    // A code without text leaves only the prefix.
    return "QR code " + scanned->code().value_or("");
}

/// The overlay over the whole camera area, its control bar at the bottom.
AnyView overlayFilling(bool showInfoButton) {
    // An infinite maximum lets the frame take all the space it is offered, and the bottom
    // alignment then keeps the control bar at the lower edge. The zero minimum width lets the
    // frame become narrower than its content.
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    return AnyView(CodeScannerOverlayView{showInfoButton})
        .frame(FrameSpec{.minWidth = 0, .maxWidth = unbounded, .maxHeight = unbounded, .alignment = Alignment::bottom});
}

/// A black box with the overlay on it, as the camera picture would be under it.
AnyView overlayOnBlack(bool showInfoButton, std::string identifier) {
    // Both layers grow without limit, so the fixed height of 300 is what gives the box its size
    // inside a scrolling page.
    return ZStack({.alignment = Alignment::bottom},
                  {AnyView(Color::black).frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(),
                                                          .maxHeight = std::numeric_limits<double>::infinity()}),
                   overlayFilling(showInfoButton)})
        .frame(FrameSpec{.height = 300})
        .accessibilityIdentifier(std::move(identifier));
}

} // namespace

AnyView CameraGalleryPage::body(ViewContext& cx) const {
    auto scanned = cx.state<std::optional<Scannable>>(std::nullopt);
    auto failure = cx.state<std::optional<ScannerError>>(std::nullopt);
    auto finds = cx.state<int>(0);
    // Goes into the scanner view's identity: "scanner-0" at first, "scanner-1" after the first
    // restart.
    auto generation = cx.state<int>(0);
    // Counts every write: the scanner writes each find, also the same code again.
    auto scannedObject = Binding<std::optional<Scannable>>(
        [scanned] { return scanned.get(); },
        [scanned, finds](const std::optional<Scannable>& value) {
            scanned.set(value);
            // Counts writes and not distinct codes, so reading one code three times shows "3
            // finds" while the text above stays the same.
            finds.set(finds.get() + 1);
        });
    // A new identity makes a new scanner view: a new controller, a new scanner, a new start.
    auto camera = ZStack({.alignment = Alignment::bottom},
                         {AnyView(CodeScannerView(scannedObject, failure.binding()))
                              .id("scanner-" + std::to_string(generation.get())),
                          overlayFilling(true)})
                      .frame(FrameSpec{.height = 420})
                      .accessibilityIdentifier("gallery_camera_preview");
    return ScrollView({VStack({.alignment = HAlign::leading, .spacing = 12},
                              {
                                  camera,
                                  Text(describeScan(scanned.get())).accessibilityIdentifier("gallery_camera_found"),
                                  Text(std::to_string(finds.get()) + " finds")
                                      .accessibilityIdentifier("gallery_camera_finds"),
                                  Text(failure.get() ? std::string(name(*failure.get())) : std::string("No failure."))
                                      .accessibilityIdentifier("gallery_camera_status"),
                                  Button("Start again",
                                         [failure, generation] {
                                             // Clears the old failure so that the status line
                                             // speaks for the new scanner only. The last find and
                                             // the count are kept: one more find after "3 finds"
                                             // and a restart shows "4 finds".
                                             failure.set(std::nullopt);
                                             generation.set(generation.get() + 1);
                                         })
                                      .accessibilityIdentifier("gallery_camera_restart"),
                              })
                           .padding()})
        .navigationTitle("Camera scanner")
        .accessibilityIdentifier("gallery_camera");
}

// Creates no scanner view, so the overlay and the help screen can be looked at without starting a
// scan.
AnyView CameraStatesGalleryPage::body(ViewContext&) const {
    return ScrollView({VStack({.alignment = HAlign::leading, .spacing = 12},
                              {
                                  Text("Overlay with help").font(Font::headline),
                                  overlayOnBlack(true, "gallery_overlay_with_help"),
                                  Text("Overlay without help").font(Font::headline),
                                  overlayOnBlack(false, "gallery_overlay_without_help"),
                                  Text("Help screen").font(Font::headline),
                                  AnyView(CodeScannerInfoView{}).frame(FrameSpec{.height = 360}),
                              })
                           .padding()})
        .navigationTitle("Camera scanner states")
        .accessibilityIdentifier("gallery_camera_states");
}

} // namespace hvk::gallery
