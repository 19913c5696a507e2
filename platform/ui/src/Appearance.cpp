/*
 * Holds the process-wide colour scheme, light until set, in a relaxed atomic that threads may read
 * and write freely.
 */
#include "ui/Appearance.h"

#include <atomic>

namespace hvk {

namespace {
std::atomic<ColorScheme> current{ColorScheme::light};
}

ColorScheme CurrentAppearance::colorScheme() noexcept {
    return current.load(std::memory_order_relaxed);
}

void CurrentAppearance::setColorScheme(ColorScheme scheme) noexcept {
    current.store(scheme, std::memory_order_relaxed);
}

} // namespace hvk
