#pragma once
// The confirmation of a login to the e-banking web site: its rows with a confirm and a cancel
// button, then the outcome notice, whose button closes the screen (the push listener's
// notification for a push, the navigation model's presentation otherwise). The content sits in
// the unlock container so that the SDK unlock can ask for the PIN in its place.
#include "VestrelOneApp/Push/NotificationListenerViewModel.h"
#include "VestrelOneApp/WebLogin/WebLoginViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct WebLoginView {
    /// The view model made from the container's services, once per screen.
    WebLoginView(std::shared_ptr<NotificationListenerViewModel> notificationListener, SigningType signingType,
                 FuturaeSessionInfo sessionInfo);
    WebLoginView(std::shared_ptr<NotificationListenerViewModel> notificationListener,
                 std::function<std::shared_ptr<WebLoginViewModel>()> makeViewModel);

    std::shared_ptr<NotificationListenerViewModel> notificationListener;
    /// Called once per screen identity.
    std::function<std::shared_ptr<WebLoginViewModel>()> makeViewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
