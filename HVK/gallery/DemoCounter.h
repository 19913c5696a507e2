#pragma once
// The demo counter: a button that counts its taps above the count. The tap round-trip benchmark
// and the browser tests tap it.
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

class DemoCounterModel : public ObservableObject {
public:
    Published<int> count{this, 0};
};

/// The count as a view of its own that observes the model: a tap rebuilds this text alone, not
/// the screen with its button and title.
struct DemoCounterValue {
    std::shared_ptr<DemoCounterModel> model;
    AnyView body(ViewContext& cx) const;
    bool operator==(const DemoCounterValue&) const = default;
};

/// Compared with its last build: the navigation above it makes it anew whenever a build passes
/// through it on the way to the count, and an equal screen is not built again.
struct DemoCounterScreen {
    AnyView body(ViewContext& cx) const;
    bool operator==(const DemoCounterScreen&) const = default;
};

} // namespace hvk
