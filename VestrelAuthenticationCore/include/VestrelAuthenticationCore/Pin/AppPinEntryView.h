#pragma once
// The login's PIN screen: the logo header (with the menu button when the style says so), the
// dots and keypad, the biometrics and forgot-PIN row, the contact menu, the attempts alert and
// the screen its view model pushes.
#include "VestrelAuthenticationCore/Pin/AppPinEntryViewModel.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

struct AppPinEntryView {
    std::shared_ptr<AppPinEntryViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
