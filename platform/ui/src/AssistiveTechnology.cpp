/*
 * Keeps two process-wide flags, both false until a setter says otherwise. Each is atomic by
 * itself, so reading one after the other gives no joint snapshot of the two.
 */
#include "ui/AssistiveTechnology.h"

#include <atomic>

namespace hvk {

namespace {
std::atomic<bool> voiceOverRunning{false};
std::atomic<bool> switchControlRunning{false};
} // namespace

bool AssistiveTechnology::isVoiceOverRunning() noexcept {
    return voiceOverRunning.load();
}
bool AssistiveTechnology::isSwitchControlRunning() noexcept {
    return switchControlRunning.load();
}
void AssistiveTechnology::setVoiceOverRunning(bool running) noexcept {
    voiceOverRunning.store(running);
}
void AssistiveTechnology::setSwitchControlRunning(bool running) noexcept {
    switchControlRunning.store(running);
}

} // namespace hvk
