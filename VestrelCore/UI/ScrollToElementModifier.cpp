#include "VestrelCore/UI/ScrollToElementModifier.h"

namespace hvk::scroll_to_element {

void scheduleScroll(const SchedulerPtr& scheduler, const ScrollViewProxy& proxy, const std::string& elementId,
                    std::optional<UnitPoint> anchor) {
    if (!scheduler)
        return;
    // Not kept: an earlier scroll still runs when a later change schedules another.
    (void)scheduler->schedule(delay, [proxy, elementId, anchor] { proxy.scrollTo(elementId, anchor, true); });
}

} // namespace hvk::scroll_to_element
