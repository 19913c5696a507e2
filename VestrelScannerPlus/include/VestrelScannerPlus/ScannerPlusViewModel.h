#pragma once
// `ScannerPlusViewModel`: the state and rules of the pairing screen. While pairing, the camera
// looks for the pairing code of a web session; a valid code is approved with the back-end and
// the screen is paired. While paired, every QR bill the camera reads is sent to that session.
// Each outcome sets one banner; after it, scanning pauses 1.5 seconds so that a code kept in view
// is not handled again meanwhile. A pairing that comes with the route is only approved once the
// user confirmed it, and only an approved pairing is kept in the store. Main queue only.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "VestrelScannerPlus/ScannerPlusStorage.h"
#include "VestrelScannerPlus/VeslApiScannerPlusProtocol.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

class ScannerPlusViewModel final : public ObservableObject {
public:
    /// `pairing` with an identifier still to be checked and approved, or without one; `paired`
    /// with the identifier whose approval was sent or confirmed earlier.
    class State {
    public:
        static State pairing(std::optional<std::string> sessionUUID = std::nullopt) {
            return State(false, std::move(sessionUUID));
        }
        static State paired(std::string sessionUUID) { return State(true, std::move(sessionUUID)); }

        bool isPaired() const noexcept { return paired_; }
        const std::optional<std::string>& sessionUUID() const noexcept { return sessionUUID_; }
        friend bool operator==(const State&, const State&) = default;

    private:
        State(bool paired, std::optional<std::string> sessionUUID)
            : paired_(paired)
            , sessionUUID_(std::move(sessionUUID)) {}
        bool paired_;
        std::optional<std::string> sessionUUID_;
    };

    enum class BannerType {
        successfulPairing,
        successfulSubmittingData,
        wrongQrCodeScannedError,
        invalidQrBillScannedError,
        timeoutError,
        generalError,
        inactiveSession,
        offlineError,
    };

    /// None: resolved from the shared container (the store once, the client at every load) and
    /// the main queue.
    struct Dependencies {
        std::shared_ptr<ScannerPlusStorageProtocol> storage;
        std::shared_ptr<const VeslApiScannerPlusProtocol> api;
        SchedulerPtr scheduler;
    };

    static constexpr auto resumeDelay = std::chrono::milliseconds(1500);

    explicit ScannerPlusViewModel(State state, Dependencies dependencies = {});
    ~ScannerPlusViewModel() override;

    using SubmitInput = std::pair<std::string, std::string>;

    std::shared_ptr<ScannerPlusStorageProtocol> storage;
    std::shared_ptr<Provider<std::string, Void>> pairProvider;
    /// (scanned data, identifier).
    std::shared_ptr<Provider<SubmitInput, Void>> submitProvider;
    std::shared_ptr<Provider<std::string, ScannerPlusVerifyResponse>> verifyProvider;
    CancellableSet cancellables;
    Published<std::optional<Scannable>> scannedObject{this, std::nullopt};
    Published<std::optional<ScannerError>> scannerError{this, std::nullopt};
    Published<State> state;
    /// Scan results are handled only while true; not published.
    bool isScanning = true;
    Published<bool> isLoading{this, false};
    Published<std::optional<BannerType>> bannerType{this, std::nullopt};
    /// The identifier a route brought, while the user has not yet said whether to pair with it.
    Published<std::optional<std::string>> pairingToConfirm{this, std::nullopt};

    void handleAppear();
    void verifyPairedSession();
    void resetPairing();
    /// The user accepts the route's pairing: it is handled as if its code had been scanned.
    void confirmPairing();
    /// The user refuses it: nothing is sent; an earlier approved pairing comes back.
    void declinePairing();

    /// A text that holds a pairing code somewhere in it.
    static bool holdsPairingCode(std::string_view text);

private:
    void observeState();
    void observeScanner();
    void observePairing();
    void observeSubmission();
    void observeVerification();
    void observeLoading();
    void handleScannedObject(const Scannable& scanned);
    void handlePairingCode(const ScannedQRCode* code);
    void handleQrBill(const ScannedPayslip* bill);
    void handlePairingError(const Error& error);
    void handleSubmissionError(const Error& error);
    void handleVerificationError(const Error& error);
    void handleURLError(const Error& error);
    void resumeScanningAfterDelay();

    SchedulerPtr scheduler_;
    std::array<bool, 3> loading_{};
};

} // namespace hvk
