#pragma once
// The device token of a login: the IAM's challenge in a compact ES256 JSON Web Token (header
// {"alg":"ES256","typ":"JWT"}, payload {"challenge":...}, each as unpadded base64url, and the raw
// 64-byte r || s signature over "header.payload"). The signature is made in the keychain layer.
#include "foundation/Data.h"
#include "keychain/SecKey.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

struct ECCGenerator {
    /// Signs the signing input's bytes: r || s of 64 bytes, or none with the layer's reason.
    using Signer = std::function<std::optional<Data>(ByteView signingInput, SecKeyError* error)>;

    /// The token signed with the P-256 private key in X9.63 form `keyData` (04 || x || y || d, 97
    /// bytes). Throws `ZezizodAPIError::technicalTemporary` when a part cannot be encoded and the
    /// keychain layer's `SecKeyError` when the data is no such key or signing fails.
    std::string generateJWT(const std::string& challenge, ByteView keyData) const;
    /// The token signed with a key reference of the keychain layer; throws as above.
    std::string generateJWT(const std::string& challenge, const SecKey& privateKey) const;
    /// The token signed by `sign`; throws as above.
    std::string generateJWT(const std::string& challenge, const Signer& sign) const;

    /// The JSON texts that are encoded into the first two parts, as the platform encoder writes
    /// them: compact, members in declaration order, a solidus written as "\/".
    static std::string headerJSON();
    static std::string payloadJSON(const std::string& challenge);
};

} // namespace hvk
