#include "VestrelCore/App/AppCore.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "notifications/NotificationApplication.h"
#include "push/Pinpoint.h"
#include "ui/ViewHost.h"

#include <cstddef>

namespace hvk {

// --- Notifications and deep links ---

namespace {

/// Longer links and opened URLs are not followed: no route of the app comes near this.
constexpr std::size_t maximumOutsideURLLength = 2048;

const NotificationPayload* dictionary(const NotificationPayload& payload, const char* key) {
    auto found = payload.find(key);
    return found == payload.end() ? nullptr : std::any_cast<NotificationPayload>(&found->second);
}

/// A deep link from outside may only name an internal route that a registered module serves.
bool isAcceptableDeepLink(const std::string& text, const URL& url) {
    if (text.size() > maximumOutsideURLLength || !isValidUtf8(text))
        return false;
    if (url.scheme() || !url.host() || url.host()->empty() || AppCore::asksTheWizardForARemoteFile(url))
        return false;
    return AppCore::canHandle(url);
}

} // namespace

bool AppCore::asksTheWizardForARemoteFile(const URL& url) {
    if (url.host() != "qrwizard")
        return false;
    const auto query = queryParameters(url);
    auto file = query.find("fileURL");
    if (file == query.end())
        return false;
    auto fileURL = URL::parse(file->second);
    return !fileURL || fileURL->scheme() != "file";
}

std::optional<URL> AppCore::pushDeepLinkURL(const NotificationPayload& payload) {
    auto* data = dictionary(payload, AWSDataKey);
    auto* pinpoint = data ? dictionary(*data, AWSPinpointKey) : nullptr;
    if (!pinpoint)
        return std::nullopt;
    auto link = pinpoint->find("deeplink");
    if (link == pinpoint->end())
        return std::nullopt;
    auto* text = std::any_cast<std::string>(&link->second);
    if (!text)
        return std::nullopt;
    auto url = URL::parse(*text);
    if (!url)
        return std::nullopt;
    if (!isAcceptableDeepLink(*text, *url)) {
        uiDebug("push: deep link refused (" + std::to_string(text->size()) + " bytes)");
        return std::nullopt;
    }
    return url;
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
    // Only inspected: a confirmation means the module has done what the link asks.
    auto answer = response(*deepLink);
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
    NotificationApplication::shared()->setApplicationIconBadgeNumber(count);
}

void AppCore::handleOpenURL(const std::optional<URL>& url) {
    if (!url)
        return;
    const auto& text = url->absoluteString();
    if (text.size() > maximumOutsideURLLength || !isValidUtf8(text) || asksTheWizardForARemoteFile(*url)) {
        uiDebug("open URL: ignored (" + std::to_string(text.size()) + " bytes)");
        return;
    }
    // Only a file on this device goes to the QR wizard; a web address ending in ".png" is a page.
    if (url->scheme() == "file" && isQRWizardAvailable() && isSupportedFile(*url)) {
        if (isLoggedIn())
            openQRWizard(*url);
        else
            keepFileForTheLogin(*url);
        return;
    }
    navigationModel->present(*url, {}, NavigationModel::NavigationType::fullScreen);
}

void AppCore::keepFileForTheLogin(const URL& fileURL) {
    // The wizard needs a session: the file waits for the login (a later file replaces it).
    fileOpenedBeforeLogin_ = fileURL;
    std::weak_ptr<AppCore> weak = weak_from_this();
    fileWaitingForLogin_ = authenticationState.publisher().sink([weak](const AuthState& state) {
        const auto core = weak.lock();
        if (!core || !state.isFullyLoggedIn())
            return;
        // The state is announced before it is stored: open once it holds.
        core->mainScheduler_->schedule([weak] {
            if (const auto core = weak.lock())
                core->openFileKeptForTheLogin();
        });
    });
}

void AppCore::openFileKeptForTheLogin() {
    if (!fileOpenedBeforeLogin_ || !isLoggedIn())
        return;
    const URL fileURL = *fileOpenedBeforeLogin_;
    fileOpenedBeforeLogin_.reset();
    fileWaitingForLogin_ = AnyCancellable();
    openQRWizard(fileURL);
}

} // namespace hvk
