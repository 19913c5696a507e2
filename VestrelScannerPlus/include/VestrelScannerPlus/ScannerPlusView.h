#pragma once
// The pairing screen: the camera with the pairing overlay while pairing, the QR-bill overlay once
// paired, the banner of the last outcome at the top, and the question whether to pair with a
// session that a route brought. Needs `NavigationModel` in its environment.
#include "VestrelScannerPlus/ScannerPlusViewModel.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

struct ScannerPlusView {
    /// Kept for the life of the screen.
    std::shared_ptr<ScannerPlusViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

/// The mask and the instructions over the camera while pairing.
struct PairingOverlayView {
    AnyView body() const;
};

} // namespace hvk
