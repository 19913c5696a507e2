// The PKCS#12 import behind its MAC: the input is a file's authenticated safe (the contents the
// MAC covers), which the target wraps into a file with a MAC made with the pass phrase "fuzz".
// Mutations therefore reach the safe contents, the bags and their encryption, where the
// file-level target stops at the MAC check.
// Any safe imports or fails with a status and no items; an imported identity's key is the key
// of its certificate; the same file with another pass phrase fails its MAC with
// errSecAuthFailed and no items.
#include "FuzzRequire.h"
#include "keychain/PKCS12.h"

#include <openssl/evp.h>
#include <openssl/pkcs12.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void require(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "pkcs12_behind_mac", what);
}

void appendLength(Bytes& out, std::size_t length) {
    if (length < 0x80) {
        out.push_back(static_cast<unsigned char>(length));
        return;
    }
    Bytes digits;
    for (; length; length >>= 8)
        digits.insert(digits.begin(), static_cast<unsigned char>(length & 0xff));
    out.push_back(static_cast<unsigned char>(0x80 | digits.size()));
    out.insert(out.end(), digits.begin(), digits.end());
}

Bytes tagged(unsigned char tag, const Bytes& contents) {
    Bytes out{tag};
    appendLength(out, contents.size());
    out.insert(out.end(), contents.begin(), contents.end());
    return out;
}

/// PFX { version 3, ContentInfo { data, [0] OCTET STRING safe } } with a SHA-256 MAC under "fuzz".
Bytes fileWithMAC(const std::uint8_t* safe, std::size_t size) {
    const Bytes dataType{0x06, 0x09, 0x2a, 0x86, 0x48, 0x86, 0xf7, 0x0d, 0x01, 0x07, 0x01};
    Bytes contentInfo = dataType;
    const Bytes octets = tagged(0x04, Bytes(safe, safe + size));
    const Bytes explicitContent = tagged(0xa0, octets);
    contentInfo.insert(contentInfo.end(), explicitContent.begin(), explicitContent.end());
    Bytes pfx{0x02, 0x01, 0x03};
    const Bytes info = tagged(0x30, contentInfo);
    pfx.insert(pfx.end(), info.begin(), info.end());
    const Bytes unsigned_ = tagged(0x30, pfx);

    const unsigned char* cursor = unsigned_.data();
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> file(d2i_PKCS12(nullptr, &cursor, long(unsigned_.size())),
                                                         &PKCS12_free);
    require(file != nullptr, "the wrapped safe is no PKCS#12 file");
    unsigned char salt[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // One iteration: the MAC only has to be right, not slow.
    require(PKCS12_set_mac(file.get(), "fuzz", 4, salt, sizeof salt, 1, EVP_sha256()) == 1,
            "no MAC could be made");
    unsigned char* der = nullptr;
    const int length = i2d_PKCS12(file.get(), &der);
    require(length > 0, "the file with its MAC does not encode");
    Bytes out(der, der + length);
    OPENSSL_free(der);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    const Bytes file = fileWithMAC(data, size);
    const hvk::ByteView bytes(file.data(), file.size());

    std::vector<hvk::SecPKCS12ImportItem> items;
    const auto status = hvk::SecPKCS12Import(bytes, hvk::SecPKCS12ImportOptions{"fuzz"}, items);
    if (status != hvk::errSecSuccess)
        require(items.empty(), "items filled on failure");
    for (const auto& item : items)
        require(!item.identity ||
                    item.identity->privateKey.publicKey() == item.identity->certificate.publicKey(),
                "identity whose key is not its certificate's");

    std::vector<hvk::SecPKCS12ImportItem> wrong;
    const auto refused = hvk::SecPKCS12Import(bytes, hvk::SecPKCS12ImportOptions{"fuzx"}, wrong);
    require(refused == hvk::errSecAuthFailed && wrong.empty(), "another pass phrase passed the MAC");
    return 0;
}
