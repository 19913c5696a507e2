#pragma once
// The notice that the login cannot go on on this device: each time it shows it clears every
// activation of the app, and its only action starts the activation again.
#include "ui/View.h"

#include <memory>

namespace hvk {

class AuthenticationProtocol;
class HardLockTextsProtocol;
struct NavigationHelper;

struct HardLockView {
    /// Resolves the navigation helper, the authentication client and the texts.
    HardLockView();
    HardLockView(std::shared_ptr<NavigationHelper> navigationHelper, std::shared_ptr<AuthenticationProtocol> authClient,
                 std::shared_ptr<HardLockTextsProtocol> textsConfig);

    std::shared_ptr<NavigationHelper> navigationHelper;
    std::shared_ptr<AuthenticationProtocol> authClient;
    std::shared_ptr<HardLockTextsProtocol> textsConfig;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
