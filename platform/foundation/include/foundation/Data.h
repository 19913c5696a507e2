#pragma once
// `Data`: an owned byte buffer; `ByteView`: a borrowed run of bytes (Data converts to it).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

using Data = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

/// The bytes of a text (UTF-8 stays UTF-8), unchanged.
Data dataFromString(std::string_view text);
/// The bytes as a text, unchanged; no encoding check.
std::string stringFromData(ByteView bytes);

} // namespace hvk
