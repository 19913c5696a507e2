#include "VestrelCore/UI/Unimplemented.h"

#include "ui/Views.h"

namespace hvk {

AnyView Unimplemented::body(const AnyView& content) const {
    // Disabled whatever it inherits, and drawn without colour.
    return content.disabled(true)
        .saturation(0)
        .opacity(0.2)
        .blur(0.5)
        .accessibilityIdentifier("unimplemented");
}

} // namespace hvk
