#pragma once
// The test back-end's bearer token: an HS256 JSON Web Token (RFC 7519) made for the user name of
// the test login, and a reader of any token's claims that checks nothing.
#include "VestrelCore/Networking/TestBackendSettings.h"
#include "foundation/Data.h"
#include "foundation/Date.h"
#include "json/JSONValue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct JWTGenerator {
    JWTGenerator() = delete;

    struct CustomClaims {
        std::string sub;
        std::string iss;
        Date exp;
        Date iat;
        std::string jti;
        std::string azp;
        std::vector<std::string> amr;
        std::int64_t tnt = 0;
        std::string locale;

        /// A JSON object of the nine claims in this order; `exp` and `iat` as seconds since 1970.
        std::string encoded() const;
    };

    /// The most recently made token; none until one was made, and after a signing failure.
    static std::optional<std::string> token();

    /// Makes and caches a token for `sub` valid 15 minutes from now, with the process's test
    /// back-end settings. False (and the cached token kept) without a usable signing key; false
    /// (and no cached token) when signing fails.
    static bool generateToken(std::string_view sub, const std::optional<std::string>& deviceVendorIdentifier);
    static bool generateToken(std::string_view sub, const std::optional<std::string>& deviceVendorIdentifier,
                              const TestBackendSettings& settings, Date now);

    static CustomClaims makeClaims(std::string_view sub,
                                   const std::optional<std::string>& deviceVendorIdentifier,
                                   const TestBackendSettings& settings, Date now);
};

/// The compact form of a JSON Web Signature with HS256: base64url header "." base64url payload
/// "." base64url HMAC-SHA256 of the first two parts under `key`.
std::string signHS256(std::string_view headerJSON, std::string_view payloadJSON, ByteView key);

struct JWTDecoder {
    JWTDecoder() = delete;
    /// The claims of the token's second part; empty for anything that is not a base64url JSON
    /// object there. The signature is not read.
    static std::map<std::string, JSONValue> decode(std::string_view token);
};

} // namespace hvk
