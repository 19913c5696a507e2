#include "VestrelAuthenticationCore/WelcomeBack/BiometricsInformationViewModel.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackServices.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "di/Container.h"
#include "localauth/LAContext.h"

namespace hvk {

BiometricsInformationViewModel::BiometricsInformationViewModel(std::function<void(std::optional<Error>)> onFinish)
    : secureLocalStore(Container::shared().resolve<SecureLocalStoreProtocol>())
    , authClient(Container::shared().resolve<AuthenticationProtocol>())
    , context(std::make_shared<LAContext>(welcomeBackDevice()))
    , onFinish(std::move(onFinish)) {}

LABiometryType BiometricsInformationViewModel::biometryType() const {
    return context->biometryType();
}

std::string BiometricsInformationViewModel::biometryBodyText() const {
    switch (biometryType()) {
    case LABiometryType::none:
        return L10n::authentication_activation_activate_biometrics_pin_body_2();
    case LABiometryType::touchID:
        return L10n::authentication_activation_activate_biometrics_touch_body_2(localizedName(biometryType()));
    case LABiometryType::faceID:
        return L10n::authentication_activation_activate_biometrics_face_body_2(localizedName(biometryType()));
    }
    return {};
}

void BiometricsInformationViewModel::activate() {
    isLoading = true;
    // The system answers on a queue of its own; state changes only on the main queue, and only
    // while the screen's model still exists.
    std::weak_ptr<BiometricsInformationViewModel> weak = weak_from_this();
    auto mainQueue = welcomeBackMainQueue();
    context->evaluateAccessControl(secureLocalStore->accessControl(), LAAccessControlOperation::useItem,
                                   L10n::generic_biometric_fingerprint_prompt_body(),
                                   [weak, mainQueue](bool success, std::optional<LAError> error) {
                                       mainQueue->schedule([weak, success, error] {
                                           if (auto self = weak.lock())
                                               self->evaluated(success, error);
                                       });
                                   });
}

void BiometricsInformationViewModel::evaluated(bool success, std::optional<LAError> error) {
    if (!success) {
        isLoading = false;
        onFinish(Error(error.value_or(LAError{LAErrorCode::authenticationFailed})));
        return;
    }
    std::weak_ptr<BiometricsInformationViewModel> weak = weak_from_this();
    authClient->activateBiometrics(context)
        .sink(
            [weak](const Completion<Error>& completion) {
                auto self = weak.lock();
                if (!self)
                    return;
                self->isLoading = false;
                if (completion.isFailure())
                    self->onFinish(completion.error());
                else
                    self->onFinish(std::nullopt);
            },
            [](const Void&) {})
        .store(subscriptions);
}

} // namespace hvk
