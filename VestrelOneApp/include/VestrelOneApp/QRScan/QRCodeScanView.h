#pragma once
// The QR scan screen: the camera with the invalid-code and web-login banners, the one-app error
// pages for activation failures, and the push of the next screen once a code was read. Needs the
// `NavigationModel` in its environment.
#include "VestrelOneApp/Models/FuturaeSessionInfo.h"
#include "VestrelOneApp/QRScan/QRCodeScanViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

/// The confirmation screens that a signing code leads to; each makes its screen, opened from a QR
/// code, for what the scan found. One left empty shows nothing.
struct QRCodeScanDestinations {
    std::function<AnyView(const FuturaeSessionInfo& session)> webLogin;
    std::function<AnyView(const std::optional<FuturaeSessionInfo>& session)> transactionSigning;
    std::function<AnyView(const std::string& qrCode)> offlineSigning;
};

struct QRCodeScanView {
    /// Leads to the web-login confirmation, the signing screen and the offline signing screen.
    explicit QRCodeScanView(std::shared_ptr<QRCodeScanViewModel> viewModel);
    QRCodeScanView(std::shared_ptr<QRCodeScanViewModel> viewModel, QRCodeScanDestinations destinations);

    std::shared_ptr<QRCodeScanViewModel> viewModel;
    QRCodeScanDestinations destinations;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
