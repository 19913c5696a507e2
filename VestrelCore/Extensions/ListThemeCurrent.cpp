/*
 * Builds the list theme from the shared app core's current themes.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/ListTheme.h"

namespace hvk {

ListTheme ListTheme::current() {
    return from(AppCore::shared().themes.get());
}

} // namespace hvk
