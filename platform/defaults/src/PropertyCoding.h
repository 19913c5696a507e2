#pragma once
// The stored form of a property value: a tag byte and a big-endian payload. Decoding checks every length,
// so a damaged row reads as nothing instead of crashing.
#include "defaults/PropertyValue.h"

#include <optional>

namespace hvk::defaults_detail {

Data encode(const PropertyValue& value);
std::optional<PropertyValue> decode(ByteView bytes);

} // namespace hvk::defaults_detail
