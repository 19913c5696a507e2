#pragma once
// The settings page of biometric unlock: the switch, the SDK PIN page it leads to, and the
// hard-lock page that ends the session once the SDK PIN is locked for good.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelOneApp/Biometrics/BiometrySettingsChangeViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct BiometrySettingsChangeView {
    /// A new view model per screen; by default from the container's services.
    StateObjectFactory<BiometrySettingsChangeViewModel> makeViewModel = [] {
        return BiometrySettingsChangeViewModel::make();
    };

    bool operator==(const BiometrySettingsChangeView&) const = default;
    AnyView body(ViewContext& cx) const;
};

/// Clears the activations as soon as it is shown; its button also logs the user out.
struct BiometryChangeHardLockView {
    /// With the container's `HardLockTextsProtocol` and `OneAppAuthenticationProtocol`.
    BiometryChangeHardLockView();
    BiometryChangeHardLockView(std::shared_ptr<HardLockTextsProtocol> textsConfig,
                               std::shared_ptr<OneAppAuthenticationProtocol> authClient);

    std::shared_ptr<HardLockTextsProtocol> textsConfig;
    std::shared_ptr<OneAppAuthenticationProtocol> authClient;

    AnyView body() const;
};

} // namespace hvk
