#pragma once
// A pairing client whose calls answer what the test sends into them, recording what each call was
// asked; and the session texts the tests scan.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/PendingCalls.h"
#include "VestrelScannerPlus/VeslApiScannerPlusProtocol.h"
#include "net/URLError.h"
#include "reactive/Reactive.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::scannerplustest {

using testing::PendingCalls;

struct FakeScannerPlusApi final : VeslApiScannerPlusProtocol {
    mutable PendingCalls<Void> approvals;
    mutable std::vector<std::string> approved;
    mutable PendingCalls<Void> submissions;
    mutable std::vector<std::pair<std::string, std::string>> submitted;
    mutable PendingCalls<ScannerPlusVerifyResponse> verifications;
    mutable std::vector<std::string> verified;

    AnyPublisher<Void, Error> approvePairing(std::string identifier) const override {
        approved.push_back(std::move(identifier));
        return approvals.next();
    }
    AnyPublisher<Void, Error> submitScannedData(std::string scannedData,
                                                std::string identifier) const override {
        submitted.emplace_back(std::move(scannedData), std::move(identifier));
        return submissions.next();
    }
    AnyPublisher<ScannerPlusVerifyResponse, Error> verifyPairingState(std::string identifier) const override {
        verified.push_back(std::move(identifier));
        return verifications.next();
    }
    std::size_t callCount() const { return approved.size() + submitted.size() + verified.size(); }
};

inline Error statusError(std::int64_t status) {
    APIError error;
    error.status = status;
    return Error(error);
}

inline Error urlError(URLError::Code code) {
    return Error(URLError{.code = code});
}

/// A pairing code as a web session shows it, inside a longer text.
inline const std::string sessionText =
    "https://ebanking.example/pair#finIbv4::0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
inline const std::string otherSessionText = "finIbv4::11111111-2222-3333-4444-555555555555";

} // namespace hvk::scannerplustest
