#pragma once
#include "security/Bytes.h"

#include <cstddef>

namespace hvk {

/// Bytes from the system's cryptographically secure generator; throws `CryptoError` if it fails.
Data secureRandomBytes(std::size_t count);

} // namespace hvk
