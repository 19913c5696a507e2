// PKCS#12 files whose contents are mutated behind a valid MAC: the input is read as a PKCS#12
// structure, given a new MAC for the pass phrase "fuzz" (one iteration, so runs stay fast) and
// imported, so that the mutations reach the safes and bags behind the MAC check. Any contents
// import or fail with a status; an imported identity's key is the key of its certificate.
#include "keychain/PKCS12.h"

#include <openssl/evp.h>
#include <openssl/pkcs12.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 1 << 20)
        return 0;
    const unsigned char* cursor = data;
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> file(d2i_PKCS12(nullptr, &cursor, long(size)), &PKCS12_free);
    if (!file)
        return 0;
    if (PKCS12_set_mac(file.get(), "fuzz", 4, nullptr, 0, 1, EVP_sha256()) != 1)
        return 0;
    unsigned char* der = nullptr;
    const int length = i2d_PKCS12(file.get(), &der);
    if (length <= 0)
        return 0;
    std::vector<std::uint8_t> bytes(der, der + length);
    OPENSSL_free(der);

    std::vector<hvk::SecPKCS12ImportItem> items;
    const auto status =
        hvk::SecPKCS12Import(hvk::ByteView(bytes.data(), bytes.size()), hvk::SecPKCS12ImportOptions{"fuzz"}, items);
    if (status != hvk::errSecSuccess) {
        if (!items.empty()) {
            std::fprintf(stderr, "pkcs12_remac: items filled on failure\n");
            std::abort();
        }
        return 0;
    }
    for (const auto& item : items)
        if (item.identity && !(item.identity->privateKey.publicKey() == item.identity->certificate.publicKey())) {
            std::fprintf(stderr, "pkcs12_remac: identity whose key is not its certificate's\n");
            std::abort();
        }
    return 0;
}
