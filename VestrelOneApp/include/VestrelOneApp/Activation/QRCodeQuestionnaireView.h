#pragma once
// Before the camera opens: does the user have the activation QR code at hand? With it the camera
// step follows; without it the activation that this installation supports (CrontoSign web login,
// short activation code, or a choice between the two on `ActivationOptionView`).
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthConfig.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

class QRCodeQuestionnaireViewModel final : public ObservableObject {
public:
    enum class Flow { activationOption, shortCodeActivation, crontoActivation, qrCode };

    /// With the container's `OneAppAuthenticationProtocol` and `OneAppAuthConfigProtocol`.
    QRCodeQuestionnaireViewModel();
    QRCodeQuestionnaireViewModel(std::shared_ptr<OneAppAuthenticationProtocol> authClient,
                                 std::shared_ptr<OneAppAuthConfigProtocol> authConfig);

    const std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    const std::shared_ptr<OneAppAuthConfigProtocol> authConfig;
    /// Setting it pushes the flow's screen; going back clears it.
    Published<std::optional<Flow>> flow{this, std::nullopt};

    /// No migration endpoint and no activation by code: the user cannot go on without a QR code.
    bool hidesNoQRCodeOption() const;
    void selectNoQRCodeFlow();

private:
    bool hasMigrationEndpoint() const;
};

struct QRCodeQuestionnaireView {
    AnyView body(ViewContext& cx) const;
};

struct ActivationOptionView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
