#pragma once
// The welcome screen of the one-app variant: the shared welcome screen around the variant's
// activation view, hidden while a push message of the strong-authentication service is handled
// (its confirmation screen is in front then).
#include "VestrelOneApp/Push/NotificationListenerViewModel.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

struct OneAppWelcomeView {
    /// With the container's shared `NotificationListenerViewModel`.
    explicit OneAppWelcomeView(AnyView activationView);
    OneAppWelcomeView(std::shared_ptr<NotificationListenerViewModel> notificationListener, AnyView activationView);

    std::shared_ptr<NotificationListenerViewModel> notificationListener;
    AnyView activationView;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
