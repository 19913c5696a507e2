#pragma once
// The schemes of a general button.

namespace hvk {

enum class ButtonScheme { primary, secondary, destructive };

} // namespace hvk
