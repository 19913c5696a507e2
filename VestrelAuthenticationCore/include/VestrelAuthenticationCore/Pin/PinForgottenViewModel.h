#pragma once
// The forgotten-PIN screen's logic: log in with biometrics instead (when they are usable) or
// reactivate the app through the re-onboarding callback. The screen itself deletes nothing.
#include "VestrelCore/App/LAContextClient.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct NavigationHelper;
class AuthenticationTextsConfigurationProtocol;

class PinForgottenViewModel : public ObservableObject {
public:
    enum class DismissReason { runBiometrics, backButton };

    /// Resolves the navigation helper, the local-authentication client and the texts from the
    /// dependency container (a missing helper or text leaves its action or title empty).
    PinForgottenViewModel(bool biometryAvailable, bool biometricsChanged);

    std::shared_ptr<NavigationHelper> navigationHelper;
    LAContextClient laContextClient;
    std::shared_ptr<AuthenticationTextsConfigurationProtocol> authenticationTexts;
    bool biometryAvailable;
    bool biometricsChanged;
    Published<bool> isReactivationSheetPresented{this, false};
    Published<std::optional<DismissReason>> dismissReason{this, std::nullopt};

    /// Biometry available and not changed.
    bool areBiometricsUsable() const { return biometryAvailable && !biometricsChanged; }

    void primaryButtonTapped();
    void secondaryButtonTapped();
    void backButtonTapped();
    void reactivate();
    /// The reactivation sheet's title, from the variant's texts.
    std::string reactivationDialogTitle() const;
};

} // namespace hvk
