#pragma once
// Public-key pins of certificates, for server-trust checks written on top of this layer.
#include "foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

/// The base64 SHA-256 pin of a DER certificate's public key. An RSA key is taken as its PKCS#1
/// form, prefixed by the SubjectPublicKeyInfo header when it has 2048 or 4096 bits (so those
/// pins equal the usual SPKI pins); other RSA sizes are hashed without prefix. An EC key is
/// hashed as its uncompressed point. None when the certificate or key cannot be read.
std::optional<std::string> publicKeyPin(ByteView certificateDER);

/// The base64 SHA-256 of the whole SubjectPublicKeyInfo.
std::optional<std::string> subjectPublicKeyInfoPin(ByteView certificateDER);

/// True when any certificate of the chain has one of the pins. No pins never match.
bool chainMatchesPins(const std::vector<Data>& chainDER, const std::vector<std::string>& pins);

/// Whether `host` is `domain` itself or, with `includeSubdomains`, a name under it at a dot
/// boundary ("a.example.org" is under "example.org"; "badexample.org" is not). Case-insensitive.
bool hostMatchesDomain(std::string_view host, std::string_view domain, bool includeSubdomains);

} // namespace hvk
