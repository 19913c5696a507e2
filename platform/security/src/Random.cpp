#include "security/Random.h"

#include "OpenSSLSupport.h"

#include <climits>
#include <openssl/rand.h>

namespace hvk {

Data secureRandomBytes(std::size_t count) {
    Data bytes(count);
    if (count > std::size_t(INT_MAX))
        throw CryptoError("random request too large");
    if (count > 0)
        detail::check(RAND_bytes(bytes.data(), int(count)), "random generator failed");
    return bytes;
}

} // namespace hvk
