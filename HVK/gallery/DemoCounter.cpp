/*
 * Shows a tap count and a button that raises it, joined by one model that the screen's state keeps
 * across builds and that only the count's view observes.
 */
#include "DemoCounter.h"

#include "ui/Views.h"

#include <string>

namespace hvk {

AnyView DemoCounterValue::body(ViewContext& cx) const {
    const auto& counter = cx.observedObject(model);
    return Text("Taps: " + std::to_string(counter.count.value()))
        .font(Font::largeTitle)
        .accessibilityIdentifier("counter_value");
}

AnyView DemoCounterScreen::body(ViewContext& cx) const {
    // Kept, not observed: the screen itself does not depend on the count.
    const auto model = *cx.state<std::shared_ptr<DemoCounterModel>>(std::make_shared<DemoCounterModel>());
    return VStack({.alignment = HAlign::center, .spacing = 24},
                  {
                      AnyView(DemoCounterValue{model}),
                      Button("Tap",
                             [weak = std::weak_ptr<DemoCounterModel>(model)] {
                                 // The button holds the model weakly, so its action does not keep
                                 // the counter alive; a tap after the screen's state is gone finds
                                 // nothing and does nothing.
                                 if (auto counter = weak.lock())
                                     counter->count = counter->count.value() + 1;
                             })
                          .accessibilityIdentifier("counter_button"),
                      Spacer(),
                  })
        .padding(24)
        .navigationTitle("Counter");
}

} // namespace hvk
