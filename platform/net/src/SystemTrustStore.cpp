#include "SystemTrustStore.h"

#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <atomic>

namespace hvk::detail {
namespace {

std::atomic<int> reads{0};
std::atomic<int> stores{0};

/// The bundle as read once; never used to verify, so it is only read after it is made.
X509_STORE* systemBundle() {
    static X509_STORE* const bundle = []() -> X509_STORE* {
        ++reads;
        X509_STORE* store = X509_STORE_new();
        if (store && X509_STORE_set_default_paths(store) != 1) {
            X509_STORE_free(store);
            store = nullptr;
        }
        ERR_clear_error();
        return store;
    }();
    return bundle;
}

} // namespace

bool addTrustAnchors(X509_STORE* from, X509_STORE* to) {
    if (!from || !to)
        return false;
    STACK_OF(X509_OBJECT)* objects = X509_STORE_get0_objects(from);
    for (int i = 0; i < sk_X509_OBJECT_num(objects); ++i) {
        X509_OBJECT* object = sk_X509_OBJECT_value(objects, i);
        if (X509* cert = X509_OBJECT_get0_X509(object))
            X509_STORE_add_cert(to, cert);
        else if (X509_CRL* crl = X509_OBJECT_get0_X509_CRL(object))
            X509_STORE_add_crl(to, crl);
    }
    ERR_clear_error();
    return true;
}

bool addSystemTrustAnchors(X509_STORE* store) {
    X509_STORE* bundle = systemBundle();
    if (!bundle || !addTrustAnchors(bundle, store))
        return false;
    // As the default paths do: the folder's certificates are read when an issuer is looked for.
    X509_LOOKUP* folder = X509_STORE_add_lookup(store, X509_LOOKUP_hash_dir());
    const bool added = folder && X509_LOOKUP_add_dir(folder, nullptr, X509_FILETYPE_DEFAULT) == 1;
    ERR_clear_error();
    if (added)
        ++stores;
    return added;
}

SystemTrustStoreCounts systemTrustStoreCounts() {
    return {reads.load(), stores.load()};
}

} // namespace hvk::detail
