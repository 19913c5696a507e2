#pragma once
// The check of "x-req-signature": RSA PKCS#1 v1.5 with SHA-256 over four lines (method, host,
// path, body), each ended by a line feed, under the public key a device registered.
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// The signed text: the method upper-cased, the host without port lower-cased, the target's path
/// without query percent-decoded, and the body. None for a path that does not decode.
std::optional<std::string> demoSignatureBase(std::string_view method, std::string_view hostHeader,
                                             std::string_view target, std::string_view body);

/// Whether `signatureBase64` (standard base64) signs `base` under `publicKeyBase64`, the DER
/// SubjectPublicKeyInfo in standard base64. False for anything malformed.
bool demoSignatureIsValid(std::string_view base, std::string_view signatureBase64, std::string_view publicKeyBase64);

/// The path of a request target: before "?" and "#", percent-decoded; none for a bad escape.
std::optional<std::string> decodedTargetPath(std::string_view target);

} // namespace hvk
