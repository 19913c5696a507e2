#pragma once
// The start screen of an app that is not activated on this device. The primary and menu buttons
// are the presenter's; the onboarding and scanner-pairing entries appear only while a module
// serves their routes. Needs a `NavigationModel` in the environment.
#include "VestrelCore/Models/StartupRecords.h"
#include "ui/View.h"

#include <functional>

namespace hvk {

struct NotActivatedView {
    ButtonConfiguration primaryButton;
    std::function<void()> menuTapped;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
