#pragma once
// The SDK PIN entry that stands in for a screen while the unlock helper needs the PIN: the logo,
// the dots and keypad, the biometrics and forgot-PIN row, the attempts alert and the pushed
// forgotten-PIN screen.
#include "VestrelOneApp/Pin/FuturaeAppPinEntryViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct FuturaeAppPinEntryView {
    /// Makes the view model once per view identity.
    StateObjectFactory<FuturaeAppPinEntryViewModel> makeViewModel;

    bool operator==(const FuturaeAppPinEntryView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
