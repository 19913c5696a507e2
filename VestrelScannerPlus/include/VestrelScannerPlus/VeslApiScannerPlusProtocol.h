#pragma once
// The three pairing calls of the e-banking back-end for a web session, and the answer of its
// check. Every call carries the session's identifier as one path segment under "scanner-plus".
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Completion.h"
#include "json/CodingKeys.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

struct ScannerPlusVerifyResponse {
    enum class ScannerPlusPairingState { ok, nok, noSession };

    /// Required: a missing key or an unknown value fails the decoding.
    ScannerPlusPairingState pairingState = ScannerPlusPairingState::nok;

    friend bool operator==(const ScannerPlusVerifyResponse&, const ScannerPlusVerifyResponse&) = default;
    static constexpr auto codingKeys =
        json::keys(json::key("pairingState", &ScannerPlusVerifyResponse::pairingState));
};

struct VeslApiScannerPlusProtocol {
    virtual ~VeslApiScannerPlusProtocol() = default;

    /// POST "scanner-plus/<identifier>/approve"; one empty value.
    virtual AnyPublisher<Void, Error> approvePairing(std::string identifier) const = 0;
    /// POST "scanner-plus/<identifier>" with {"scannedData": <scannedData>}; one empty value.
    virtual AnyPublisher<Void, Error> submitScannedData(std::string scannedData,
                                                        std::string identifier) const = 0;
    /// GET "scanner-plus/<identifier>/verify".
    virtual AnyPublisher<ScannerPlusVerifyResponse, Error>
    verifyPairingState(std::string identifier) const = 0;
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::ScannerPlusVerifyResponse::ScannerPlusPairingState> {
    using enum hvk::ScannerPlusVerifyResponse::ScannerPlusPairingState;
    static constexpr std::array cases{
        std::pair{ok, std::string_view("OK")},
        std::pair{nok, std::string_view("NOK")},
        std::pair{noSession, std::string_view("NO_SESSION")},
    };
};
