#include "VestrelCore/App/AppCore.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "push/Pinpoint.h"

namespace hvk {

// --- Notifications and deep links ---

std::optional<URL> AppCore::pushDeepLinkURL(const NotificationPayload& payload) {
    auto level1 = payload.find(AWSDataKey);
    if (level1 == payload.end())
        return std::nullopt;
    auto* data = std::any_cast<NotificationPayload>(&level1->second);
    if (!data)
        return std::nullopt;
    auto level2 = data->find(AWSPinpointKey);
    if (level2 == data->end())
        return std::nullopt;
    auto* pinpoint = std::any_cast<NotificationPayload>(&level2->second);
    if (!pinpoint)
        return std::nullopt;
    auto link = pinpoint->find("deeplink");
    if (link == pinpoint->end())
        return std::nullopt;
    auto* text = std::any_cast<std::string>(&link->second);
    return text ? URL::parse(*text) : std::nullopt;
}

void AppCore::handlePushNotification(const NotificationPayload& payload) {
    if (hasDeepLink(payload)) {
        openPushDeepLink(payload);
        return;
    }
    (void)response(urlFromStaticString("//notifications/push"), payload);
}

bool AppCore::hasDeepLink(const NotificationPayload& payload) const {
    return pushDeepLinkURL(payload).has_value();
}

void AppCore::openPushDeepLink(const NotificationPayload& payload) {
    auto deepLink = pushDeepLinkURL(payload);
    if (!deepLink)
        return;
    auto answer = response(*deepLink, payload);
    if (answer && answer->is<ModularResponse::confirm>())
        return;
    navigationModel->present(*deepLink, payload, NavigationModel::NavigationType::fullScreen);
}

void AppCore::handleLocalNotification(const NotificationPayload& payload) {
    bool completed = false;
    if (auto found = payload.find("isExecutionCompleted"); found != payload.end())
        if (auto* flag = std::any_cast<bool>(&found->second))
            completed = *flag;
    navigationModel->present(completed ? urlFromStaticString("//accounts") : DataURL::Payment::cancelled(),
                             {}, NavigationModel::NavigationType::fullScreen);
}

void AppCore::setApplicationBadge(int count) {
    (void)count;
}

void AppCore::handleOpenURL(const std::optional<URL>& url) {
    if (!url)
        return;
    if (isQRWizardAvailable() && isSupportedFile(*url)) {
        openQRWizard(*url);
        return;
    }
    navigationModel->present(*url, {}, NavigationModel::NavigationType::fullScreen);
}

} // namespace hvk
