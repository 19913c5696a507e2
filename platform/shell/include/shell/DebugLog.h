#pragma once
// Developer output on stderr, written only when the HVK_DEBUG environment variable is set.
// Callers never pass secrets or whole message contents.
#include <string_view>

namespace hvk {

bool debugLogEnabled();
void debugLog(std::string_view message);

} // namespace hvk
