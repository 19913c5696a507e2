/*
 * Keeps one shared set of bar looks, created on first use, read by const reference and replaced
 * whole.
 */
#include "ui/NavigationBarLook.h"

namespace hvk {
namespace {

NavigationBarLooks& proxy() {
    static NavigationBarLooks looks;
    return looks;
}

} // namespace

const NavigationBarLooks& NavigationBarLooks::appearance() {
    return proxy();
}

void NavigationBarLooks::setAppearance(NavigationBarLooks looks) {
    proxy() = std::move(looks);
}

} // namespace hvk
