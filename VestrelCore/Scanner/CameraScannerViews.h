#pragma once
// The camera scanner on screen: `CodeScannerView` shows the camera and asks for the app's
// settings when camera access was denied earlier; `CodeScannerOverlayView` is the control bar over
// the picture (scanning mask, torch, help); `CodeScannerInfoView` is the help screen.
#include "VestrelCore/Scanner/CodeScanner.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace hvk {

struct CodeScannerView {
    /// A new scanner from the shared container, resolved when the value is made.
    CodeScannerView(Binding<std::optional<Scannable>> scannedObject, Binding<std::optional<ScannerError>> error);
    /// With a given scanner (tests, previews).
    CodeScannerView(std::shared_ptr<CodeScannerProtocol> scanner, Binding<std::optional<Scannable>> scannedObject,
                    Binding<std::optional<ScannerError>> error);

    std::shared_ptr<CodeScannerProtocol> scanner;
    Binding<std::optional<Scannable>> scannedObject;
    Binding<std::optional<ScannerError>> error;
    /// What the alert's settings button runs; by default it opens the app's settings page.
    std::function<void()> openSettings;

    AnyView body(ViewContext& cx) const;
};

struct CodeScannerOverlayView {
    bool showInfoButton = true;

    AnyView body(ViewContext& cx) const;
};

/// Needs `NavigationModel` in its environment.
struct CodeScannerInfoView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
