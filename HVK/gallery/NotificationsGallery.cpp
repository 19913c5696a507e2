#include "NotificationsGallery.h"

#include "VestrelCore/App/AppCore.h"
#include "foundation/UUID.h"
#include "notifications/UNUserNotificationCenter.h"
#include "ui/Views.h"

#include <chrono>

namespace hvk::gallery {

namespace {

/// As the payments flow writes it: default sound, 0.1 s, not repeating, a new identifier.
void scheduleInstantPaymentNotification(bool executed) {
    UNNotificationRequest request;
    request.identifier = UUID::random().uuidString();
    request.content.title = "Instant payment";
    request.content.body = executed ? "The payment was executed." : "The payment was not executed.";
    request.content.sound = true;
    request.content.userInfo = {{"isExecutionCompleted", executed}, {"type", std::string("InstantPayment")}};
    request.trigger = UNTimeIntervalNotificationTrigger{std::chrono::milliseconds(100), false};
    UNUserNotificationCenter::current()->add(std::move(request));
}

} // namespace

AnyView NotificationsPage::body() const {
    return VStack(
               {.alignment = HAlign::leading, .spacing = 12},
               {
                   Text("Local notifications"),
                   Button("Instant payment executed", [] { scheduleInstantPaymentNotification(true); })
                       .accessibilityIdentifier("gallery_notification_executed"),
                   Button("Instant payment not executed", [] { scheduleInstantPaymentNotification(false); })
                       .accessibilityIdentifier("gallery_notification_cancelled"),
                   Button("Badge 3", [] { AppCore::shared().setApplicationBadge(3); })
                       .accessibilityIdentifier("gallery_badge_3"),
                   Button("No badge", [] { AppCore::shared().setApplicationBadge(0); })
                       .accessibilityIdentifier("gallery_badge_0"),
                   Spacer(),
               })
        .padding();
}

} // namespace hvk::gallery
