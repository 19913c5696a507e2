/*
 * Turns error codes into fixed texts and an error into one line for logs and messages. The
 * description is built on the name lookup, then adds the code's number and, when known, the origin
 * that failed.
 */
#include "net/URLError.h"

namespace hvk {

const char* name(URLError::Code code) {
    using C = URLError::Code;
    // Without a default label, a compiler that checks enum switches can point out a new code that
    // has no case here.
    switch (code) {
    case C::unknown:
        return "unknown";
    case C::cancelled:
        return "cancelled";
    case C::badURL:
        return "badURL";
    case C::timedOut:
        return "timedOut";
    case C::unsupportedURL:
        return "unsupportedURL";
    case C::cannotFindHost:
        return "cannotFindHost";
    case C::cannotConnectToHost:
        return "cannotConnectToHost";
    case C::networkConnectionLost:
        return "networkConnectionLost";
    case C::httpTooManyRedirects:
        return "httpTooManyRedirects";
    case C::notConnectedToInternet:
        return "notConnectedToInternet";
    case C::badServerResponse:
        return "badServerResponse";
    case C::cannotDecodeContentData:
        return "cannotDecodeContentData";
    case C::secureConnectionRequired:
        return "secureConnectionRequired";
    case C::fileDoesNotExist:
        return "fileDoesNotExist";
    case C::dataLengthExceedsMaximum:
        return "dataLengthExceedsMaximum";
    case C::secureConnectionFailed:
        return "secureConnectionFailed";
    case C::serverCertificateHasBadDate:
        return "serverCertificateHasBadDate";
    case C::serverCertificateUntrusted:
        return "serverCertificateUntrusted";
    case C::serverCertificateHasUnknownRoot:
        return "serverCertificateHasUnknownRoot";
    case C::clientCertificateRejected:
        return "clientCertificateRejected";
    case C::clientCertificateRequired:
        return "clientCertificateRequired";
    }
    // Reached only by a value outside the cases, such as one cast from an integer; callers thus
    // never get a null pointer.
    return "unknown";
}

std::string URLError::description() const {
    std::string text =
        std::string("URLError.") + name(code) + " (" + std::to_string(static_cast<int>(code)) + ")";
    // An empty origin adds nothing, so the text then ends at the closing parenthesis.
    if (!failingOrigin.empty())
        text += " " + failingOrigin;
    return text;
}

} // namespace hvk
