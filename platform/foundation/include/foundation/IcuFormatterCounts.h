#pragma once
// How many ICU formatters the process has opened: the formatters open one per setting and thread
// and reuse it, and tests prove that with these counts.
#include <cstdint>

namespace hvk {

/// Number formats opened by `NumberFormatter`.
std::uint64_t icuNumberFormatsOpened();
/// Date formats and pattern generators opened by `DateFormatter`.
std::uint64_t icuDateFormattersOpened();

} // namespace hvk
