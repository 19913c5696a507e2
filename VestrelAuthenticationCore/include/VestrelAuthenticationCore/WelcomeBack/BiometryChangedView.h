#pragma once
// The notice that the device's enrolled biometrics changed since the activation: it leads to the
// PIN entry, or, when the variant deactivates after such a change, to a new login root and the
// reactivation.
#include "ui/View.h"

#include <memory>
#include <string>

namespace hvk {

struct NavigationHelper;

struct BiometryChangedView {
    /// Resolves the navigation helper and the name of the device's biometry now.
    explicit BiometryChangedView(bool shouldDeactivate);

    std::shared_ptr<NavigationHelper> navigationHelper;
    bool shouldDeactivate;
    std::string biometricsType;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
