/*
 * Keeps the bounds in one function-local static, which starts at `defaultBounds` and changes for
 * every caller.
 */
#include "app/Screen.h"

namespace hvk {

namespace {
Size& mainScreenBounds() {
    static Size bounds = Screen::defaultBounds;
    return bounds;
}
} // namespace

Size Screen::mainBounds() {
    return mainScreenBounds();
}

void Screen::setMainBounds(Size bounds) {
    mainScreenBounds() = bounds;
}

} // namespace hvk
