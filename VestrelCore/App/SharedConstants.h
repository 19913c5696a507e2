#pragma once
// Constants that several features share: query names, scanned-code and PIN patterns.
namespace hvk {

struct SearchConstants {
    static constexpr int maximumResults = 10;
    static constexpr int minimumQueryLength = 2;
    static constexpr double minimumConfidence = 0.3;
};

struct DeepLinkParameters {
    /// The query item of a scanner-pairing route that carries the web session's identifier.
    static constexpr const char* sessionUUID = "sessionUUID";
};

struct ScannerConstants {
    /// A scanned pairing code is accepted when this matches anywhere in it.
    static const char* const pairingCodePattern;
};

struct AppPinConstants {
    /// A new app PIN is acceptable when this matches it.
    static const char* const pinPattern;
};

} // namespace hvk
