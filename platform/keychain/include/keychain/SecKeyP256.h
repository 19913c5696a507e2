#pragma once
// P-256 device keys as the platform's signing layer hands them over: a private key built from its
// X9.63 representation (04 || x || y || d, 97 bytes), and ECDSA signatures with SHA-256 in their raw
// 64-byte form (r || s), made inside this layer from a key reference or from a key that the
// keychain holds, so that callers never touch the private scalar themselves.
#include "keychain/Keychain.h"
#include "keychain/SecKey.h"

#include <optional>

namespace hvk {

inline constexpr std::size_t p256X963PrivateKeySize = 97;
inline constexpr std::size_t p256RawSignatureSize = 64;

/// The private key of `x963`: exactly 97 bytes, the leading 0x04, a scalar in 1..n-1 and a point
/// that is that scalar's public key. None, with `error` set, for anything else (a public key's 65
/// bytes included); the error text holds no key material.
std::optional<SecKey> SecKeyCreateWithP256X963PrivateKey(ByteView x963, SecKeyError* error = nullptr);

/// ECDSA P-256 with SHA-256 over `message`, as r || s of 32 bytes each. None, with `error` set,
/// for a key that is not a private P-256 key.
std::optional<Data> SecKeyCreateP256RawSignature(const SecKey& key, ByteView message,
                                                 SecKeyError* error = nullptr);

/// The same signature made with the private key that `query` finds in `keychain` (the first one):
/// the key is read and used here and nothing of it is returned. None, with `error` set, when no
/// key is found (the keychain's status) or it cannot sign.
std::optional<Data> SecKeyCreateP256RawSignatureWithStoredKey(Keychain& keychain, const KeychainQuery& query,
                                                              ByteView message, SecKeyError* error = nullptr);

} // namespace hvk
