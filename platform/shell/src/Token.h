#pragma once
#include <string>

namespace hvk::shell {

/// 128 bits from the kernel's random source, as 32 lower-case hex digits. Throws
/// std::system_error when no randomness can be had: a guessable token is worse than no start.
std::string makeToken();

} // namespace hvk::shell
