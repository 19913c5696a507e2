// PKCS#12 files given to the app at run time (the static client certificate). Any bytes import or
// fail with a status; an imported identity's key is the key of its certificate.
// Input: the file's bytes; the pass phrase is "fuzz".
#include "keychain/PKCS12.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<hvk::SecPKCS12ImportItem> items;
    const auto status = hvk::SecPKCS12Import(hvk::ByteView(data, size), hvk::SecPKCS12ImportOptions{"fuzz"}, items);
    if (status != hvk::errSecSuccess) {
        if (!items.empty()) {
            std::fprintf(stderr, "pkcs12_import: items filled on failure\n");
            std::abort();
        }
        return 0;
    }
    for (const auto& item : items)
        if (item.identity && !(item.identity->privateKey.publicKey() == item.identity->certificate.publicKey())) {
            std::fprintf(stderr, "pkcs12_import: identity whose key is not its certificate's\n");
            std::abort();
        }
    return 0;
}
