#pragma once
// `ScrollToElementModifier`: scrolls a form to one of its elements 200 milliseconds after a
// watched value changed (the payment wizard: to the field of a new error, to the focused field
// while its text changes). Put it on the scroll view or inside it; the target carries
// `.id(elementId)`.
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "ui/Geometry.h"
#include "ui/GeometryTypes.h"
#include "ui/View.h"

#include <chrono>
#include <concepts>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

namespace scroll_to_element {
inline constexpr std::chrono::milliseconds delay{200};
/// After `delay` on `scheduler`: an animated scroll of `proxy` to `elementId` at `anchor`. Each
/// call schedules its own scroll; none cancels another.
void scheduleScroll(const SchedulerPtr& scheduler, const ScrollViewProxy& proxy, const std::string& elementId,
                    std::optional<UnitPoint> anchor);
} // namespace scroll_to_element

template <std::equality_comparable Value> struct ScrollToElementModifier {
    std::string elementId;
    Value value;
    bool shouldScroll = true;
    std::optional<UnitPoint> anchor;

    AnyView body(AnyView content, ViewContext& cx) const {
        auto scheduler = cx.environment<MainQueueSchedulerKey>();
        return ScrollViewReader([content, scheduler, elementId = elementId, value = value,
                                 shouldScroll = shouldScroll, anchor = anchor](const ScrollViewProxy& proxy) {
            // `shouldScroll` as this body saw it: the one the last build was given.
            return content.onChange<Value>(value, [scheduler, proxy, elementId, shouldScroll,
                                                   anchor](const Value&, const Value&) {
                if (shouldScroll)
                    scroll_to_element::scheduleScroll(scheduler, proxy, elementId, anchor);
            });
        });
    }
};

template <std::equality_comparable Value>
AnyView scrollToElement(const AnyView& view, std::string elementId, Value value, bool shouldScroll,
                        std::optional<UnitPoint> anchor = std::nullopt) {
    return view.modifier(ScrollToElementModifier<Value>{std::move(elementId), std::move(value), shouldScroll, anchor});
}

} // namespace hvk
