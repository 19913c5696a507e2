/*
 * Turns keyboard notifications into bottom padding and drags into the end of editing. Show
 * notifications are mapped to a height and hide notifications to zero; both streams merge into
 * one, whose latest value is the padding.
 */
#include "VestrelCore/UI/KeyboardHandling.h"

#include "VestrelCore/UI/MainQueueScheduler.h"
#include "reactive/NotificationPublisher.h"
#include "ui/FirstResponder.h"
#include "ui/GeometryTypes.h"
#include "ui/Gestures.h"
#include "ui/Views.h"

namespace hvk {

void endEditing() {
    resignFirstResponder();
}

AnyView ResignKeyboardOnDragGesture::body(AnyView content) const {
    // Acts while the finger moves, not when it lifts; the drag's value is not needed.
    return content.gesture(DragGesture(10).onChanged([](const DragGesture::Value&) { endEditing(); }));
}

double keyboardHeight(const Notification& notification) {
    auto entry = notification.userInfo.find(keyboardFrameEndUserInfoKey);
    if (entry == notification.userInfo.end())
        return 0;
    // The pointer form of any_cast gives null for another type instead of throwing, which leads to
    // the 0 below.
    if (const auto* frame = std::any_cast<Rect>(&entry->second))
        return frame->size.height;
    return 0;
}

AnyView AdaptsToSoftwareKeyboard::body(AnyView content, ViewContext& cx) const {
    auto& currentHeight = cx.state<double>(0);
    auto scheduler = cx.environment<MainQueueSchedulerKey>();
    // The publishers are merged before the scheduler hop, so heights reach the state through a
    // single path.
    return content.padding(Edges::bottom, currentHeight.get())
        .onReceive(keyboardWillOpen.merge(keyboardWillHide).receiveOn(scheduler),
                   std::function<void(const double&)>([currentHeight](const double& height) {
                       // A repeated height, as when a second show notification carries the same
                       // frame, writes no state.
                       if (currentHeight.get() != height)
                           currentHeight.set(height);
                   }));
}

AnyView resignKeyboardOnDragGesture(const AnyView& view) {
    return view.modifier(ResignKeyboardOnDragGesture{});
}

AnyView adaptsToSoftwareKeyboard(const AnyView& view, NotificationCenter& center) {
    return view.modifier(AdaptsToSoftwareKeyboard{
        .keyboardWillOpen = notificationPublisher(center, keyboardWillShowNotification).map(keyboardHeight),
        .keyboardWillHide = notificationPublisher(center, keyboardWillHideNotification).map([](const Notification&) {
            // Whatever frame a hide notification carries is ignored.
            return 0.0;
        }),
    });
}

} // namespace hvk
