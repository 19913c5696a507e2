#pragma once
// The camera screen of "//payments/scan": a supported QR bill read by the camera pushes the
// recipient form filled from it; any other code leaves the screen as it is. Needs `AppCore` and
// `NavigationModel` in its environment.
#include "VestrelCore/Scanner/ScanResults.h"
#include "ui/View.h"

#include <optional>
#include <string_view>

namespace hvk {

struct PaymentScannerView {
    static constexpr std::string_view next = "//payments/recipient";

    /// The bill a scan result hands to the recipient form: only a supported QR bill.
    static std::optional<ScannedPayslip> billToPay(const std::optional<Scannable>& scanned);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
