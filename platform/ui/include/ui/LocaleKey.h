#pragma once
// The locale of a view's environment: the user's current locale unless a view sets another.
#include "foundation/Locale.h"
#include "ui/Environment.h"

namespace hvk {

struct LocaleKey {
    using Value = Locale;
    static Value defaultValue() { return Locale::current(); }
};

} // namespace hvk
