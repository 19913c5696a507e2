#pragma once
// The transaction signing screen: what the session is about, the seconds left, slide to approve or
// Cancel to reject, then the outcome. The one-app module answers "//authentication/sign/transaction"
// with it (in-app payments); the notification screen and the QR scan open it with their session.
//
//     SigningView(SigningType::inAppFromPayment, validated, started, std::nullopt)
#include "VestrelOneApp/Models/FuturaeSessionInfo.h"
#include "VestrelOneApp/Models/SigningType.h"
#include "VestrelOneApp/Signing/SigningViewModel.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace hvk {

class NotificationListenerViewModel;

struct SigningView {
    /// The listener and the view model's services come from the container.
    SigningView(SigningType signingType, Binding<bool> signingValidated, Binding<bool> signingStarted,
                std::optional<FuturaeSessionInfo> sessionInfo);

    /// The container's push listener, when one is registered; a push screen's finish clears its
    /// notification.
    std::shared_ptr<NotificationListenerViewModel> notificationListener;
    /// Makes the view model once for the screen.
    std::function<std::shared_ptr<SigningViewModel>()> makeViewModel;
    Binding<bool> signingValidated;
    Binding<bool> signingStarted;
    SigningType signingType;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
