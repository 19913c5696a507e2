#pragma once
// RAII holders and error text for OpenSSL objects; private to the crypto layer.
#include "security/CryptoError.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace hvk::detail {

template <class T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using EvpPkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using EvpMdCtxPtr = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX, EVP_MD_CTX_free>>;
using EvpCipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, Deleter<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using X509Ptr = std::unique_ptr<X509, Deleter<X509, X509_free>>;

/// Throws a `CryptoError` with `what` and drains OpenSSL's error queue so later calls start clean.
[[noreturn]] inline void fail(const std::string& what) {
    unsigned long code = ERR_get_error();
    std::string text = what;
    if (code != 0) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += " (";
        text += buffer;
        text += ")";
    }
    ERR_clear_error();
    throw CryptoError(text);
}

inline void check(int ok, const char* what) {
    if (ok <= 0)
        fail(what);
}

} // namespace hvk::detail

namespace hvk::detail {
struct KeyHandle {
    explicit KeyHandle(EvpPkeyPtr k)
        : pkey(std::move(k)) {}
    EvpPkeyPtr pkey;
    EVP_PKEY* get() const { return pkey.get(); }
};
} // namespace hvk::detail
