#pragma once
// The camera screen that reads a QR code, for one of two jobs fixed when it is made: during the
// activation the code is submitted as an activation code; for signing it is classified by the SDK
// and becomes a web login, a transaction signature or an offline signature. A code that cannot be
// used shows the invalid-code banner and the camera runs again; the screen that follows a good code
// is pushed one second after it was read.
#include "VestrelAuthenticationCore/Activation/ActivationCodeScannerView.h"
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/FuturaeSessionInfo.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

class QRCodeScanViewModel final : public ObservableObject, public std::enable_shared_from_this<QRCodeScanViewModel> {
public:
    enum class ScanningType { activation, signing };
    /// The kind of signing found in a code (not the shared `hvk::SigningType` of the next screens).
    enum class SigningType { webLogin, transactionSigning, offline };
    enum class QRCodeScanViewState { loading, qrCodeScan, scanningSuccess };

    /// The screen that follows a successful scan, as the state chooses it.
    struct Destination {
        /// The activation's next step: `viewAfterQRScan` of the one-app interface.
        struct activationNextStep {};
        struct webLogin {
            FuturaeSessionInfo session;
        };
        struct transactionSigning {
            std::optional<FuturaeSessionInfo> session;
        };
        struct offlineSigning {
            std::string qrCode;
        };
        /// The signing data that the next screen needs is missing.
        struct generalSigningError {};
        using Value = std::variant<activationNextStep, webLogin, transactionSigning, offlineSigning, generalSigningError>;
    };

    struct Dependencies {
        SchedulerPtr mainQueue;
        std::shared_ptr<OneAppAuthenticationProtocol> authClient;
        std::shared_ptr<FuturaeProtocol> futuraeClient;
        std::shared_ptr<FuturaeUnlocking> unlockHelper;
    };

    /// With the container's services: the "mainQueue" scheduler (else the app's),
    /// `OneAppAuthenticationProtocol`, `FuturaeProtocol` and `FuturaeUnlocking`.
    static std::shared_ptr<QRCodeScanViewModel> make(ScanningType scanningType);
    static std::shared_ptr<QRCodeScanViewModel> make(ScanningType scanningType, Dependencies dependencies);

    /// Use `make`: the subscriptions hold the view model weakly.
    QRCodeScanViewModel(ScanningType scanningType, Dependencies dependencies);

    Published<QRCodeScanViewState> viewState{this, QRCodeScanViewState::qrCodeScan};
    /// Bound to the camera scanner: false pauses it.
    Published<bool> resumeScanning{this, true};
    /// Pushes the next screen.
    Published<bool> codeScannedSuccess{this, false};
    Published<bool> invalidQRCode{this, false};
    Published<bool> webLoginInfoBannerPresented;
    /// The last accepted QR text; the camera is paused while it is set.
    Published<std::optional<std::string>> code{this, std::nullopt};
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    /// Offered with `error`.
    std::function<void()> retryAction;

    ScanningType scanningType() const { return scanningType_; }
    std::optional<SigningType> signingType;
    std::optional<FuturaeSessionInfo> sessionInfo;

    /// The camera scanner's result of one read.
    void handleScanResult(const ActivationCodeScannerView::ScanResult& result);
    Destination::Value destination() const;
    const Dependencies& dependencies() const { return dependencies_; }

private:
    void start();
    void runPath(const std::string& text);
    void activate(const std::string& text);
    void sign(const std::string& text);
    void invalidCode();

    Dependencies dependencies_;
    ScanningType scanningType_;
    CancellableSet cancellables;
    AnyCancellable resumeScanningSubscription;
    AnyCancellable codeScannedSuccessfullySubscription;
};

} // namespace hvk
