/*
 * Copies bytes between strings and byte buffers unchanged, so zero bytes and ill-formed UTF-8
 * survive both ways.
 */
#include "foundation/Data.h"

namespace hvk {

Data dataFromString(std::string_view text) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
    return Data(begin, begin + text.size());
}

std::string stringFromData(ByteView bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace hvk
