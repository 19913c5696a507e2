#include "keychain/PKCS12.h"

#include "security/CryptoError.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <climits>
#include <memory>

namespace hvk {
namespace {

struct P12Free {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(PKCS8_PRIV_KEY_INFO* p) const { PKCS8_PRIV_KEY_INFO_free(p); }
    void operator()(STACK_OF(PKCS7) * p) const { sk_PKCS7_pop_free(p, PKCS7_free); }
    void operator()(STACK_OF(PKCS12_SAFEBAG) * p) const {
        sk_PKCS12_SAFEBAG_pop_free(p, PKCS12_SAFEBAG_free);
    }
};
template <class T> using P12Ptr = std::unique_ptr<T, P12Free>;

struct P12Key {
    P12Ptr<EVP_PKEY> key;
    std::optional<std::string> label;
    std::optional<Data> keyID;
};

struct P12Contents {
    std::vector<P12Key> keys;
    std::vector<P12Ptr<X509>> certificates;
};

struct P12Password {
    const char* text = nullptr; // null: the absent pass phrase, as older files use it
    int length = 0;
};

std::optional<std::string> p12Label(const PKCS12_SAFEBAG* bag) {
    char* name = PKCS12_get_friendlyname(const_cast<PKCS12_SAFEBAG*>(bag));
    if (!name)
        return std::nullopt;
    std::string label(name);
    OPENSSL_free(name);
    return label;
}

std::optional<Data> p12KeyID(const PKCS12_SAFEBAG* bag) {
    const ASN1_TYPE* attribute = PKCS12_SAFEBAG_get0_attr(bag, NID_localKeyID);
    if (!attribute || attribute->type != V_ASN1_OCTET_STRING)
        return std::nullopt;
    const ASN1_OCTET_STRING* id = attribute->value.octet_string;
    return Data(ASN1_STRING_get0_data(id), ASN1_STRING_get0_data(id) + ASN1_STRING_length(id));
}

OSStatus p12ReadBags(const STACK_OF(PKCS12_SAFEBAG) * bags, const P12Password& password,
                     P12Contents& contents, int depth) {
    if (depth > 8)
        return errSecDecode;
    for (int i = 0; i < sk_PKCS12_SAFEBAG_num(bags); ++i) {
        const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, i);
        switch (PKCS12_SAFEBAG_get_nid(bag)) {
        case NID_keyBag:
        case NID_pkcs8ShroudedKeyBag: {
            P12Key key;
            if (PKCS12_SAFEBAG_get_nid(bag) == NID_keyBag) {
                const PKCS8_PRIV_KEY_INFO* info = PKCS12_SAFEBAG_get0_p8inf(bag);
                key.key.reset(info ? EVP_PKCS82PKEY(info) : nullptr);
            } else {
                P12Ptr<PKCS8_PRIV_KEY_INFO> info(PKCS12_decrypt_skey(bag, password.text, password.length));
                if (!info)
                    return errSecAuthFailed;
                key.key.reset(EVP_PKCS82PKEY(info.get()));
            }
            if (!key.key)
                return errSecDecode;
            key.label = p12Label(bag);
            key.keyID = p12KeyID(bag);
            contents.keys.push_back(std::move(key));
            break;
        }
        case NID_certBag:
            if (PKCS12_SAFEBAG_get_bag_nid(bag) == NID_x509Certificate) {
                P12Ptr<X509> certificate(PKCS12_SAFEBAG_get1_cert(bag));
                if (!certificate)
                    return errSecDecode;
                contents.certificates.push_back(std::move(certificate));
            }
            break;
        case NID_safeContentsBag:
            if (OSStatus status = p12ReadBags(PKCS12_SAFEBAG_get0_safes(bag), password, contents, depth + 1);
                status != errSecSuccess)
                return status;
            break;
        default: // revocation lists, secrets: not kept
            break;
        }
    }
    return errSecSuccess;
}

Data p12DER(X509* certificate) {
    const int length = i2d_X509(certificate, nullptr);
    if (length <= 0)
        return {};
    Data der(static_cast<std::size_t>(length));
    unsigned char* out = der.data();
    i2d_X509(certificate, &out);
    return der;
}

/// Our key for the file's; none for a kind this layer does not keep.
std::optional<PrivateKey> p12PrivateKey(const EVP_PKEY* pkey) {
    P12Ptr<PKCS8_PRIV_KEY_INFO> info(EVP_PKEY2PKCS8(pkey));
    unsigned char* der = nullptr;
    const int length = info ? i2d_PKCS8_PRIV_KEY_INFO(info.get(), &der) : 0;
    if (length <= 0)
        return std::nullopt;
    std::optional<PrivateKey> key;
    try {
        key = PrivateKey::fromDER(ByteView(der, static_cast<std::size_t>(length)));
    } catch (const CryptoError&) {
    }
    OPENSSL_clear_free(der, static_cast<std::size_t>(length));
    return key;
}

} // namespace

OSStatus SecPKCS12Import(ByteView pkcs12Data, const SecPKCS12ImportOptions& options,
                         std::vector<SecPKCS12ImportItem>& items) {
    struct ErrorsCleared {
        ~ErrorsCleared() { ERR_clear_error(); }
    } clearErrors;
    if (pkcs12Data.empty() || pkcs12Data.size() > std::size_t(LONG_MAX))
        return errSecDecode;
    const unsigned char* cursor = pkcs12Data.data();
    P12Ptr<PKCS12> file(d2i_PKCS12(nullptr, &cursor, long(pkcs12Data.size())));
    if (!file || cursor != pkcs12Data.data() + pkcs12Data.size())
        return errSecDecode;

    const std::string& phrase = options.passphrase ? *options.passphrase : std::string();
    if (phrase.size() > std::size_t(INT_MAX))
        return errSecParam;
    P12Password password{phrase.c_str(), int(phrase.size())};
    if (PKCS12_mac_present(file.get())) {
        if (PKCS12_verify_mac(file.get(), password.text, password.length) != 1) {
            // An empty pass phrase may have been written as an absent one.
            if (phrase.empty() && PKCS12_verify_mac(file.get(), nullptr, 0) == 1)
                password = {};
            else
                return errSecAuthFailed;
        }
    }

    P12Ptr<STACK_OF(PKCS7)> safes(PKCS12_unpack_authsafes(file.get()));
    if (!safes)
        return errSecDecode;
    P12Contents contents;
    for (int i = 0; i < sk_PKCS7_num(safes.get()); ++i) {
        PKCS7* safe = sk_PKCS7_value(safes.get(), i);
        P12Ptr<STACK_OF(PKCS12_SAFEBAG)> bags;
        const int type = OBJ_obj2nid(safe->type);
        if (type == NID_pkcs7_data) {
            bags.reset(PKCS12_unpack_p7data(safe));
            if (!bags)
                return errSecDecode;
        } else if (type == NID_pkcs7_encrypted) {
            bags.reset(PKCS12_unpack_p7encdata(safe, password.text, password.length));
            if (!bags)
                return errSecAuthFailed;
        } else {
            continue;
        }
        if (OSStatus status = p12ReadBags(bags.get(), password, contents, 0); status != errSecSuccess)
            return status;
    }

    // Each key takes the certificate of its public key; the others are the chain.
    std::vector<int> owner(contents.certificates.size(), -1);
    for (std::size_t k = 0; k < contents.keys.size(); ++k)
        for (std::size_t c = 0; c < contents.certificates.size(); ++c)
            if (owner[c] < 0 && EVP_PKEY_eq(X509_get0_pubkey(contents.certificates[c].get()),
                                            contents.keys[k].key.get()) == 1) {
                owner[c] = int(k);
                break;
            }
    std::vector<SecPKCS12ImportItem> result;
    try {
        std::vector<Certificate> chain;
        for (std::size_t c = 0; c < contents.certificates.size(); ++c)
            if (owner[c] < 0)
                chain.push_back(Certificate::fromDER(p12DER(contents.certificates[c].get())));
        for (std::size_t k = 0; k < contents.keys.size(); ++k) {
            auto key = p12PrivateKey(contents.keys[k].key.get());
            if (!key)
                return errSecUnsupportedKeyFormat;
            SecPKCS12ImportItem item;
            for (std::size_t c = 0; c < contents.certificates.size(); ++c)
                if (owner[c] == int(k))
                    item.identity = SecIdentity{Certificate::fromDER(p12DER(contents.certificates[c].get())),
                                                SecKey::of(*key)};
            item.certChain = chain;
            item.label = contents.keys[k].label;
            item.keyID = contents.keys[k].keyID;
            result.push_back(std::move(item));
        }
        if (contents.keys.empty() && !chain.empty()) {
            SecPKCS12ImportItem item;
            item.certChain = std::move(chain);
            result.push_back(std::move(item));
        }
    } catch (const CryptoError&) {
        return errSecDecode;
    }
    items = std::move(result);
    return errSecSuccess;
}

std::optional<Data> SecPKCS12Export(const std::vector<SecPKCS12ExportItem>& items,
                                    const std::string& passphrase) {
    struct ErrorsCleared {
        ~ErrorsCleared() { ERR_clear_error(); }
    } clearErrors;
    if (items.empty())
        return std::nullopt;
    constexpr int iterations = 10000;
    const int cipher = NID_aes_256_cbc;
    STACK_OF(PKCS12_SAFEBAG)* certificateBags = nullptr;
    STACK_OF(PKCS12_SAFEBAG)* keyBags = nullptr;
    STACK_OF(PKCS7)* safes = nullptr;
    auto release = [&] {
        sk_PKCS12_SAFEBAG_pop_free(certificateBags, PKCS12_SAFEBAG_free);
        sk_PKCS12_SAFEBAG_pop_free(keyBags, PKCS12_SAFEBAG_free);
        sk_PKCS7_pop_free(safes, PKCS7_free);
    };
    auto x509Of = [](const Certificate& certificate) {
        const unsigned char* p = certificate.derRepresentation().data();
        return P12Ptr<X509>(d2i_X509(nullptr, &p, long(certificate.derRepresentation().size())));
    };
    for (const auto& item : items) {
        const auto& privateKey = item.identity.privateKey.privateKey();
        if (!privateKey)
            return release(), std::nullopt;
        Data pkcs8 = privateKey->pkcs8DER();
        const unsigned char* p = pkcs8.data();
        P12Ptr<EVP_PKEY> key(d2i_AutoPrivateKey(nullptr, &p, long(pkcs8.size())));
        OPENSSL_cleanse(pkcs8.data(), pkcs8.size());
        auto certificate = x509Of(item.identity.certificate);
        if (!key || !certificate)
            return release(), std::nullopt;
        unsigned char keyID[EVP_MAX_MD_SIZE];
        unsigned int keyIDLength = 0;
        X509_digest(certificate.get(), EVP_sha1(), keyID, &keyIDLength);

        PKCS12_SAFEBAG* certificateBag = PKCS12_add_cert(&certificateBags, certificate.get());
        PKCS12_SAFEBAG* keyBag =
            PKCS12_add_key(&keyBags, key.get(), 0, iterations, cipher, passphrase.c_str());
        if (!certificateBag || !keyBag || !PKCS12_add_localkeyid(certificateBag, keyID, int(keyIDLength)) ||
            !PKCS12_add_localkeyid(keyBag, keyID, int(keyIDLength)))
            return release(), std::nullopt;
        if (item.label && (!PKCS12_add_friendlyname(certificateBag, item.label->c_str(), -1) ||
                           !PKCS12_add_friendlyname(keyBag, item.label->c_str(), -1)))
            return release(), std::nullopt;
        for (const auto& extra : item.certChain) {
            auto chainCertificate = x509Of(extra);
            if (!chainCertificate || !PKCS12_add_cert(&certificateBags, chainCertificate.get()))
                return release(), std::nullopt;
        }
    }
    if ((certificateBags &&
         !PKCS12_add_safe(&safes, certificateBags, cipher, iterations, passphrase.c_str())) ||
        (keyBags && !PKCS12_add_safe(&safes, keyBags, -1, 0, nullptr)))
        return release(), std::nullopt;
    P12Ptr<PKCS12> file(PKCS12_add_safes(safes, 0));
    if (!file ||
        PKCS12_set_mac(file.get(), passphrase.c_str(), -1, nullptr, 0, iterations, EVP_sha256()) != 1)
        return release(), std::nullopt;
    release();
    unsigned char* der = nullptr;
    const int length = i2d_PKCS12(file.get(), &der);
    if (length <= 0)
        return std::nullopt;
    Data bytes(der, der + length);
    OPENSSL_free(der);
    return bytes;
}

} // namespace hvk
