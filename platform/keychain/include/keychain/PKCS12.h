#pragma once
// PKCS#12 files: importing the identities (private key with its certificate) and certificates a
// file holds, and writing identities into a new file. Bad input gets a status, never a crash.
#include "keychain/Keychain.h"
#include "keychain/SecKey.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// The MAC over the file does not verify with the pass phrase given.
inline constexpr OSStatus errSecPkcs12VerifyFailure = -25264;
/// The file holds a key of a kind this layer does not keep (not RSA or P-256).
inline constexpr OSStatus errSecUnsupportedKeyFormat = -67745;

struct SecPKCS12ImportOptions {
    /// The import pass phrase; none tries the empty one.
    std::optional<std::string> passphrase;
};

/// One private key of the file, or, in a file without keys, its certificates.
struct SecPKCS12ImportItem {
    /// The key with the certificate of its public key; none when the file has no such certificate.
    std::optional<SecIdentity> identity;
    /// The file's other certificates (candidates for the chain), in file order.
    std::vector<Certificate> certChain;
    /// The friendly name and the local key id of the key's bag, when it has them.
    std::optional<std::string> label;
    std::optional<Data> keyID;
};

/// Decodes `pkcs12Data`: errSecSuccess and one item per private key; errSecAuthFailed for a wrong
/// pass phrase (MAC or encryption), errSecDecode for bytes that are not a PKCS#12 file (also an
/// empty one), errSecUnsupportedKeyFormat for a key of another kind. `items` is filled only on success.
OSStatus SecPKCS12Import(ByteView pkcs12Data, const SecPKCS12ImportOptions& options,
                         std::vector<SecPKCS12ImportItem>& items);

struct SecPKCS12ExportItem {
    SecIdentity identity;
    std::optional<std::string> label;
    /// Written after the identity's certificate.
    std::vector<Certificate> certChain;
};

/// A new PKCS#12 file with `items`, keys and certificates encrypted under `passphrase` (AES-256,
/// PBKDF2) and a SHA-256 MAC; none when the keys cannot be written.
std::optional<Data> SecPKCS12Export(const std::vector<SecPKCS12ExportItem>& items,
                                    const std::string& passphrase);

} // namespace hvk
