#pragma once
// Failures of URL loading, with the platform's error codes.
#include <string>

namespace hvk {

struct URLError {
    enum class Code : int {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        httpTooManyRedirects = -1007,
        notConnectedToInternet = -1009,
        badServerResponse = -1011,
        cannotDecodeContentData = -1016,
        /// A redirect from https to plain http, refused.
        secureConnectionRequired = -1022,
        fileDoesNotExist = -1100,
        /// The answer is longer than the session keeps in memory.
        dataLengthExceedsMaximum = -1103,
        secureConnectionFailed = -1200,
        serverCertificateHasBadDate = -1201,
        serverCertificateUntrusted = -1202,
        serverCertificateHasUnknownRoot = -1203,
        /// The server refused the client certificate presented in the handshake.
        clientCertificateRejected = -1205,
        /// The server needs a client certificate and none was presented.
        clientCertificateRequired = -1206,
    };

    Code code = Code::unknown;
    /// Scheme, host and port of the URL that failed: never its path or query, which may
    /// carry secrets.
    std::string failingOrigin;

    /// For debug output: the code's name and the origin.
    std::string description() const;

    bool operator==(const URLError&) const = default;
};

const char* name(URLError::Code code);

} // namespace hvk
