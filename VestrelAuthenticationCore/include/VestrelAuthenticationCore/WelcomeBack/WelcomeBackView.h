#pragma once
// The welcome-back screen: the splash illustration under the brand header, no buttons and no
// texts of its own. Each time it appears with nothing pushed it starts a biometric attempt; its
// view model's next view is pushed, and the locked-biometrics alert leads on to the PIN.
#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackViewModel.h"
#include "VestrelCore/App/LAContextClient.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

struct WelcomeBackView {
    /// Resolves `laContextClient` from the dependency container.
    explicit WelcomeBackView(std::shared_ptr<WelcomeBackViewModel> viewModel);
    WelcomeBackView(LAContextClient laContextClient, std::shared_ptr<WelcomeBackViewModel> viewModel);

    LAContextClient laContextClient;
    std::shared_ptr<WelcomeBackViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
