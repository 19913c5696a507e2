#include "VestrelCore/Session/LoginViewModifier.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "ui/Views.h"

namespace hvk {

AnyView LoginViewModifier::body(const AnyView& content, ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    const auto& state = appCore.authenticationState.value();
    if (state.isFullyLoggedIn() || state.is<AuthState::loadingLogout>())
        return content;
    if (appCore.isLoggingOut.value())
        return EmptyView();
    // The login's steps push their screens, so the flow gets a navigation stack of its own.
    return navigationViewWrapped(appCore.view(urlFromStaticString("//authentication/login")));
}

} // namespace hvk
