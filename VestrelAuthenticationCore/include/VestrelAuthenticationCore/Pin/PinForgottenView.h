#pragma once
// The forgotten-PIN screen: the illustration, the texts, the biometric-login and reactivate
// buttons, the back button and the reactivation sheet. Closing tells the opener why.
#include "VestrelAuthenticationCore/Pin/PinForgottenViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct PinForgottenView {
    std::shared_ptr<PinForgottenViewModel> viewModel;
    std::function<void(PinForgottenViewModel::DismissReason)> onDismiss;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
