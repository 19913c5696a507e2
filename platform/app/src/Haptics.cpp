/*
 * Keeps impacts in one process-wide list that drops its oldest entry before a 257th would be
 * added; `impacts` returns a live reference to it.
 */
#include "app/Haptics.h"

namespace hvk {

namespace {
std::vector<ImpactFeedbackStyle>& impactLog() {
    static std::vector<ImpactFeedbackStyle> log;
    return log;
}
} // namespace

void ImpactFeedbackGenerator::impactOccurred() const {
    auto& log = impactLog();
    if (log.size() == HapticLog::capacity)
        log.erase(log.begin());
    log.push_back(style_);
}

const std::vector<ImpactFeedbackStyle>& HapticLog::impacts() {
    return impactLog();
}

void HapticLog::clear() {
    impactLog().clear();
}

} // namespace hvk
