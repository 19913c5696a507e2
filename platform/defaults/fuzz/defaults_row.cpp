// A row of the defaults store as it is read at start: the stored bytes of one value. Damaged rows
// read as nothing; a row that reads encodes to bytes that read back as a value of the same
// encoding, so what is written again is what was read.
#include "PropertyCoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = hvk::defaults_detail::decode(hvk::ByteView(data, size));
    if (!value)
        return 0;
    const hvk::Data encoded = hvk::defaults_detail::encode(*value);
    const auto again = hvk::defaults_detail::decode(hvk::ByteView(encoded.data(), encoded.size()));
    // Compared by their encodings: a NaN is not equal to itself, its bytes are.
    if (!again || hvk::defaults_detail::encode(*again) != encoded) {
        std::fprintf(stderr,
                     "defaults_row: a value read from a row does not read back from its own encoding\n");
        std::abort();
    }
    return 0;
}
