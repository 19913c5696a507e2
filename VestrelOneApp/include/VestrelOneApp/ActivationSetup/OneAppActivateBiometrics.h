#pragma once
// Biometrics during the one-app activation: the biometrics screen of the login screens with the
// one-app texts, and the decision on the next step once it is done.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelCore/App/LAContextClient.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

class OneAppActivateBiometricsViewModel : public ObservableObject {
public:
    /// Resolves `OneAppAuthenticationProtocol` and `OneAppAuthErrorProtocol` from the container.
    OneAppActivateBiometricsViewModel();

    std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    std::shared_ptr<OneAppAuthErrorProtocol> errorClient;
    Published<bool> successfullyActivatedView{this, false};
    Published<bool> firstLoginView{this, false};
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};

    void biometricsActivationFinished(const std::optional<Error>& error);
};

struct OneAppActivateBiometricsView {
    /// The container's `LAContextClient`.
    OneAppActivateBiometricsView();

    LAContextClient laContextClient;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
