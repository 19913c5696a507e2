#pragma once
// The pairing calls: live on the REST client, offline from the scanner-pairing bundle
// "VestrelSDK_VestrelScannerPlus.bundle". Live calls carry "x-tenant" when a tenant is
// configured; an identifier "." or ".." fails the call and nothing is sent. Offline answers ignore
// their arguments and come after one second; a missing bundle or answer file fails the check with
// `ScannerPlusAnswerMissingError` instead of stopping the app.
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "VestrelScannerPlus/VeslApiScannerPlusProtocol.h"
#include "dispatch/Scheduler.h"
#include "foundation/Bundle.h"
#include "foundation/URL.h"
#include "net/URLRequest.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// How each pairing call is put on the wire under the given base; building sends nothing.
struct ScannerPlusRequests {
    ScannerPlusRequests() = delete;

    static URLRequest approvePairing(const URL& base, std::string_view identifier);
    static URLRequest submitScannedData(const URL& base, std::string_view scannedData,
                                        std::string_view identifier);
    static URLRequest verifyPairingState(const URL& base, std::string_view identifier);
};

struct VeslApiScannerPlus : virtual VeslApi, VeslApiScannerPlusProtocol {
    explicit VeslApiScannerPlus(const VeslApi& api = VeslApi::shared());

    AnyPublisher<Void, Error> approvePairing(std::string identifier) const override;
    AnyPublisher<Void, Error> submitScannedData(std::string scannedData,
                                                std::string identifier) const override;
    AnyPublisher<ScannerPlusVerifyResponse, Error> verifyPairingState(std::string identifier) const override;
};

/// The module's offline answers are not where the app looks for them.
struct ScannerPlusAnswerMissingError {
    std::string resource;
    std::string description() const { return "The offline answer " + resource + " is missing"; }
    friend bool operator==(const ScannerPlusAnswerMissingError&,
                           const ScannerPlusAnswerMissingError&) = default;
};

struct VeslOfflineMocksScannerPlus : virtual VeslOfflineMocks, VeslApiScannerPlusProtocol {
    static constexpr std::string_view bundleName = "VestrelSDK_VestrelScannerPlus.bundle";
    static constexpr std::string_view verifyAnswerFile = "verify_pairing_state_response";

    explicit VeslOfflineMocksScannerPlus(std::shared_ptr<ServerConfig> serverConfig);
    /// Answers from `bundle` (none: as if the bundle were missing), delayed on `scheduler`
    /// (none: the main queue).
    VeslOfflineMocksScannerPlus(std::shared_ptr<ServerConfig> serverConfig, std::optional<Bundle> bundle,
                                SchedulerPtr scheduler = nullptr);

    AnyPublisher<Void, Error> approvePairing(std::string identifier) const override;
    AnyPublisher<Void, Error> submitScannedData(std::string scannedData,
                                                std::string identifier) const override;
    AnyPublisher<ScannerPlusVerifyResponse, Error> verifyPairingState(std::string identifier) const override;

    /// The module's bundle, looked up once: in the main bundle's resources, then beside them.
    static const std::optional<Bundle>& scannerPlusBundle();

private:
    bool usesOwnBundle_ = false;
    std::optional<Bundle> bundle_;
    SchedulerPtr scheduler_;
};

} // namespace hvk
