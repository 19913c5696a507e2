/*
 * Builds the three pairing requests and offers them twice: as live calls and as offline answers.
 * The request builders are kept apart from the sending, so the live class only wraps them in
 * closures that are handed the base URL. The offline class ignores its arguments, answers approval
 * and submission with a delayed success, and reads the verify answer from a file in a bundle. Its
 * failures come out as publisher errors, like those of a live call.
 */
#include "VestrelScannerPlus/VeslApiScannerPlus.h"

#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"
#include "shell/DebugLog.h"

#include <chrono>
#include <map>
#include <utility>

namespace hvk {

namespace {

constexpr auto offlineDelay = std::chrono::seconds(1);

/// Only these calls send the tenant; the path has no leading "/", so the base never ends in "//".
URLRequest pairingRequest(const URL& base, std::initializer_list<PathPart> parts, URLRequestMethod method) {
    // The path is joined first and the tenant header added to the finished request; with no tenant
    // configured the header is left out.
    return addingTenantHeader(makeRequest(appendingPathParts(base, parts), method, ""));
}

} // namespace

URLRequest ScannerPlusRequests::approvePairing(const URL& base, std::string_view identifier) {
    // `PathPart::id` keeps the identifier within one segment: `a/b?c#d` becomes `a%2Fb%3Fc%23d`.
    // Pasted in as plain text, its `/` would split the path and its `?` would start a query.
    return pairingRequest(base, {"scanner-plus", PathPart::id(identifier), "approve"},
                          URLRequestMethod::post);
}

URLRequest ScannerPlusRequests::submitScannedData(const URL& base, std::string_view scannedData,
                                                  std::string_view identifier) {
    // The bill data travels in the JSON body under `scannedData`, while the identifier appears in
    // the path alone.
    const std::map<std::string, std::string> body{{"scannedData", std::string(scannedData)}};
    return withJSONBody(
        pairingRequest(base, {"scanner-plus", PathPart::id(identifier)}, URLRequestMethod::post), body);
}

URLRequest ScannerPlusRequests::verifyPairingState(const URL& base, std::string_view identifier) {
    // Same path shape as the approval, but a GET without a body, as it only asks for the state.
    return pairingRequest(base, {"scanner-plus", PathPart::id(identifier), "verify"}, URLRequestMethod::get);
}

// Live calls.

VeslApiScannerPlus::VeslApiScannerPlus(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<Void, Error> VeslApiScannerPlus::approvePairing(std::string identifier) const {
    // The closure owns the identifier, so it doesn't depend on the caller's string when the
    // request is built.
    return currentVersionVoidRequest([identifier = std::move(identifier)](const URL& base) {
        return ScannerPlusRequests::approvePairing(base, identifier);
    });
}

// Both parameters are strings, so the compiler won't notice a swap: the data comes first, the
// identifier second, here and in the request builder.
AnyPublisher<Void, Error> VeslApiScannerPlus::submitScannedData(std::string scannedData,
                                                                std::string identifier) const {
    return currentVersionVoidRequest(
        [scannedData = std::move(scannedData), identifier = std::move(identifier)](const URL& base) {
            return ScannerPlusRequests::submitScannedData(base, scannedData, identifier);
        });
}

AnyPublisher<ScannerPlusVerifyResponse, Error>
VeslApiScannerPlus::verifyPairingState(std::string identifier) const {
    return currentVersionRequest<ScannerPlusVerifyResponse>(
        [identifier = std::move(identifier)](const URL& base) {
            return ScannerPlusRequests::verifyPairingState(base, identifier);
        });
}

// Offline answers.

VeslOfflineMocksScannerPlus::VeslOfflineMocksScannerPlus(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocks(std::move(serverConfig)) {}

// `usesOwnBundle_` records that a bundle was chosen even if it is empty. An empty `bundle`
// therefore means a missing one and doesn't fall back to the shared lookup.
VeslOfflineMocksScannerPlus::VeslOfflineMocksScannerPlus(std::shared_ptr<ServerConfig> serverConfig,
                                                         std::optional<Bundle> bundle, SchedulerPtr scheduler)
    : VeslOfflineMocks(std::move(serverConfig))
    , usesOwnBundle_(true)
    , bundle_(std::move(bundle))
    , scheduler_(std::move(scheduler)) {}

const std::optional<Bundle>& VeslOfflineMocksScannerPlus::scannerPlusBundle() {
    // Looked up once, on first use, and kept for the life of the process, an empty result
    // included.
    static const std::optional<Bundle> bundle = Bundle::main().bundle(bundleName);
    return bundle;
}

AnyPublisher<Void, Error> VeslOfflineMocksScannerPlus::approvePairing(std::string) const {
    debugLog("offline scanner pairing: approve answered");
    return delayedVoidResponse(offlineDelay, scheduler_);
}

AnyPublisher<Void, Error> VeslOfflineMocksScannerPlus::submitScannedData(std::string, std::string) const {
    debugLog("offline scanner pairing: scanned data answered");
    return delayedVoidResponse(offlineDelay, scheduler_);
}

AnyPublisher<ScannerPlusVerifyResponse, Error>
VeslOfflineMocksScannerPlus::verifyPairingState(std::string) const {
    // A file or bundle the app does not ship fails this check only; the app goes on.
    const auto& bundle = usesOwnBundle_ ? bundle_ : scannerPlusBundle();
    // Both missing-resource failures are returned at once, without the offline delay, and name
    // what was not found.
    if (!bundle)
        return Fail<ScannerPlusVerifyResponse>(Error(ScannerPlusAnswerMissingError{std::string(bundleName)}));
    auto url = detail::mockFileURL(*bundle, verifyAnswerFile);
    if (!url)
        return Fail<ScannerPlusVerifyResponse>(
            Error(ScannerPlusAnswerMissingError{std::string(verifyAnswerFile) + ".json"}));
    // The file is fetched as a request and decoded into the type the live call returns, so a
    // malformed file fails as a decoding error would. Without a scheduler of its own the delay
    // runs on the main queue.
    return decodedPublisher<ScannerPlusVerifyResponse>(detail::mockFileRequest(*url), URLSession::shared())
        .delay(offlineDelay, scheduler_ ? scheduler_ : MainQueue::scheduler());
}

} // namespace hvk
