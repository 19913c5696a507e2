#pragma once
// Byte buffers as the crypto and storage layers pass them, plus hex text for digests and tests.
#include "foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

inline ByteView byteView(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

enum class HexCase { lower, upper };

std::string hexEncodedString(ByteView bytes, HexCase letterCase = HexCase::lower);
/// Bytes of an even-length hex text (either case); none for anything else.
std::optional<Data> bytesFromHex(std::string_view hex);

} // namespace hvk
