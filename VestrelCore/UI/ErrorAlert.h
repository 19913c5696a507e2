#pragma once
// A failure that no full-screen error handles, shown as a plain system alert with one dismiss
// button. Back-end errors with an HTTP status from 400 to 599 are left to the screen's other
// error handling and stay in the binding.
#include "foundation/Error.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <optional>

namespace hvk {

/// The alert shows while `error` holds a qualifying error; dismissing it clears the error.
AnyView errorAlert(const AnyView& view, Binding<std::optional<Error>> error);

} // namespace hvk
