#pragma once
// The row under the keypad where an existing PIN is entered: the biometrics button (only on a
// device with Touch ID or Face ID) and the forgot-PIN button.
#include "VestrelCore/App/LAContextClient.h"
#include "ui/View.h"

#include <functional>

namespace hvk {

struct LoginPinEntryBottomBar {
    /// Resolved from the dependency container when the bar is made.
    LAContextClient laContextClient;
    std::function<void()> biometricsAction;
    std::function<void()> pinForgottenAction;
    bool biometricsButtonDisabled = false;
    bool biometricsChanged = false;

    LoginPinEntryBottomBar(std::function<void()> biometricsAction, std::function<void()> pinForgottenAction,
                           bool biometricsButtonDisabled, bool biometricsChanged);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
