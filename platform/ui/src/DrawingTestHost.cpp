/*
 * Gives tests access to an element's drawing and lets them open its links.
 */
#include "ui/TestHost.h"

namespace hvk {

const ElementDrawing& ElementRef::drawing() const {
    static const ElementDrawing none;
    const auto& e = element();
    return e.drawing ? *e.drawing : none;
}

void ElementRef::openLink(std::size_t index) const {
    auto& h = handlers("openLink");
    if (!h.openLink)
        host_->fail("openLink: element " + id_ + " has no links");
    // Copied before the call, as the action may replace the handlers it came from.
    auto action = h.openLink;
    action(index);
    host_->runUntilIdle();
}

} // namespace hvk
