/*
 * Joins the device page in the browser to the simulated system services that the app runs on.
 * connectDevice() registers callbacks in both directions: events from the page go to the
 * application, the notification centre and the simulated device, and their observers and
 * presenters write back to the host. openedFileCopiedToInbox() stands apart and turns a text that
 * names a file into the URL of a checked copy. InstalledApps holds the URL schemes that the device
 * can open, behind a mutex, and the page reads and replaces them through connectInstalledApps().
 */
#include "DeviceBridge.h"

#include "NotificationPermissionFile.h"
#include "Options.h"

#include "VestrelCore/App/AppCore.h"
#include "app/Application.h"
#include "dispatch/MainQueue.h"
#include "foundation/UUID.h"
#include "localauth/SimulatedDevice.h"
#include "net/NWPathMonitor.h"
#include "notifications/NotificationApplication.h"
#include "notifications/NotificationPermissionPresenter.h"
#include "notifications/UNUserNotificationCenter.h"
#include "shell/BrowserHost.h"
#include "shell/DebugLog.h"
#include "shell/Inbox.h"
#include "shell/PushPayload.h"
#include "ui/Pasteboard.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace hvk {

namespace {

using Dictionary = std::map<std::string, std::any>;

// Without a default label the compiler can point out a state that is added later. The return after
// the switch also answers for a value outside the enumeration.
ApplicationState applicationState(LifecycleState state) {
    switch (state) {
    case LifecycleState::active:
        return ApplicationState::active;
    case LifecycleState::inactive:
        return ApplicationState::inactive;
    case LifecycleState::background:
        break;
    }
    return ApplicationState::background;
}

// Names are compared with their case; any other text, the empty one included, means no biometry.
LABiometryType biometryType(const std::string& name) {
    if (name == "touchID")
        return LABiometryType::touchID;
    if (name == "faceID")
        return LABiometryType::faceID;
    return LABiometryType::none;
}

/// The system's notification prompt, shown on the device page. The host lives on the main queue;
/// the centre may ask from any thread.
class PagePermissionPresenter final : public NotificationPermissionPresenter {
public:
    explicit PagePermissionPresenter(BrowserHost& host)
        : host_(host) {}

    void present(const NotificationPermissionRequest&,
                 std::function<void(NotificationPermissionAnswer)> answer) override {
        // The task captures the host and the answer but not `this`, so the presenter may be gone
        // by the time it runs. The host has to be alive still.
        MainQueue::scheduler()->schedule([&host = host_, answer = std::move(answer)] {
            // The last button is the one that cancels: a refused prompt does not allow.
            host.presentPrompt({.kind = "alert",
                                .title = "\u201CHVK\u201D Would Like to Send You Notifications",
                                .message = "Notifications may include alerts, sounds and icon badges. These "
                                           "can be configured in Settings.",
                                .buttons = {"Allow", "Don\u2019t Allow"}},
                               [answer](std::size_t button) {
                                   answer(button == 0 ? NotificationPermissionAnswer::allow
                                                      : NotificationPermissionAnswer::dontAllow);
                               });
        });
    }

private:
    BrowserHost& host_;
};

/// The system's biometric prompt, shown on the device page: the user approves, fails or cancels
/// (the last button cancels, also when the page drops the prompt). A passcode request (no biometry)
/// gets the same three answers.
class PageBiometricPromptPresenter final : public BiometricPromptPresenter {
public:
    explicit PageBiometricPromptPresenter(BrowserHost& host)
        : host_(host) {}

    void present(const BiometricPromptRequest& request,
                 std::function<void(BiometricPromptResult)> answer) override {
        // The request is captured as a copy, because the caller's reference may have ended before
        // the main queue gets to the task.
        MainQueue::scheduler()->schedule([&host = host_, request, answer = std::move(answer)] {
            host.presentPrompt({.kind = "biometric",
                                .title = promptTitle(request.biometryType),
                                .message = request.localizedReason,
                                .buttons = {"Approve", "Fail", "Cancel"}},
                               [answer](std::size_t button) {
                                   answer(button == 0   ? BiometricPromptResult::approved
                                          : button == 1 ? BiometricPromptResult::failed
                                                        : BiometricPromptResult::cancelled);
                               });
        });
    }

private:
    static std::string promptTitle(LABiometryType type) {
        switch (type) {
        case LABiometryType::faceID:
            return "Face ID";
        case LABiometryType::touchID:
            return "Touch ID";
        case LABiometryType::none:
            break;
        }
        return "Enter Passcode";
    }

    BrowserHost& host_;
};

/// The alert of a push payload ("aps" → "alert", a text or a title and body); none without one.
std::optional<UNNotificationContent> alertContent(const Dictionary& userInfo) {
    auto aps = userInfo.find("aps");
    // any_cast on a pointer gives null for another type instead of throwing, so a payload of an
    // unexpected shape ends as "no alert".
    auto* apsDictionary = aps == userInfo.end() ? nullptr : std::any_cast<Dictionary>(&aps->second);
    if (!apsDictionary)
        return std::nullopt;
    auto alert = apsDictionary->find("alert");
    if (alert == apsDictionary->end())
        return std::nullopt;
    UNNotificationContent content;
    // A plain text such as "Hi" becomes the body and leaves the title empty. A dictionary fills
    // both, and a part that is missing or is no text stays empty.
    if (auto* text = std::any_cast<std::string>(&alert->second)) {
        content.body = *text;
    } else if (auto* parts = std::any_cast<Dictionary>(&alert->second)) {
        auto text = [parts](const char* key) {
            auto found = parts->find(key);
            auto* value = found == parts->end() ? nullptr : std::any_cast<std::string>(&found->second);
            return value ? *value : std::string();
        };
        content.title = text("title");
        content.body = text("body");
    } else {
        return std::nullopt;
    }
    // The whole payload goes along, not just "aps", so that the keys beside it stay available with
    // the notification.
    content.userInfo = userInfo;
    return content;
}

} // namespace

// Host, application, notification services and device are captured by reference and must stay
// alive as long as one of them may still call back. The two paths are captured as copies.
void connectDevice(BrowserHost& host, Application& app, NotificationApplication& notifications,
                   UNUserNotificationCenter& center, SimulatedDevice& device,
                   const std::filesystem::path& inbox, const std::filesystem::path& permissionFile) {
    host.onLifecycle([&app](LifecycleState state) { app.setState(applicationState(state)); });
    // The panel's network switch is the device's network: reachability and requests follow it.
    host.onNetwork([](bool online) { SimulatedNetwork::shared()->setConnected(online); });

    host.onOpenURL([&app](const std::string& text) {
        auto url = URL::parse(text);
        if (!url)
            return debugLog("device: an opened text that is no URL was dropped");
        app.openURLs({{*url}});
    });
    host.onOpenFile([&app, inbox](const PickedFile& file) {
        // The page hands over a name and contents, not a path. The bytes therefore become a file
        // in the inbox first, and the app is given the URL of that copy; when storing fails,
        // nothing is opened.
        auto stored = storeInInbox(inbox, file.name, file.contents);
        if (!stored)
            return;
        app.openURLs({{URL::fileURL(stored->string())}});
    });

    host.onPush([&notifications, &center](const JSONValue& payload) {
        auto userInfo = pushUserInfo(payload);
        if (!userInfo)
            return debugLog("device: a push message beyond the limits was dropped");
        // The app receives each accepted payload, but only one with an alert is also delivered to
        // the centre. The new UUID gives two equal pushes different identifiers, so that a tap can
        // tell them apart.
        notifications.receiveRemoteNotification(*userInfo);
        if (auto content = alertContent(*userInfo))
            center.deliver({UUID::random().uuidString(), std::move(*content), UNPushNotificationTrigger{}});
    });
    // The identifier sent to the page here is the one that comes back in the tap handler below and
    // is looked up in the centre.
    center.setListedObserver([&host](const UNNotification& notification) {
        const auto& content = notification.request.content;
        host.postNotification(notification.request.identifier, content.title, content.body,
                              name(content.interruptionLevel));
    });
    // What the app copies goes to the browser's clipboard.
    Pasteboard::general().setObserver([&host](const std::string& text) { host.copyToClipboard(text); });
    host.onNotificationTap([&center](const std::string& id) {
        if (!center.activate(id))
            debugLog("device: a tapped notification was no longer listed");
    });
    // Without a prompt every request for permission fails and no notification is ever shown.
    center.setPermissionPresenter(std::make_shared<PagePermissionPresenter>(host));
    // The page is told first, then the status is written for the next start. An empty path turns
    // the writing off, and a failed write is only logged: the status still holds for this run.
    center.setAuthorizationObserver([&host, permissionFile](UNAuthorizationStatus status) {
        host.setNotificationPermission(notificationPermissionName(status));
        if (!permissionFile.empty() && !writeNotificationPermission(permissionFile, status))
            debugLog("device: the notification permission could not be kept for the next start");
    });
    // A name that stands for no status changes nothing.
    host.onNotificationPermission([&center](const std::string& name) {
        if (auto status = notificationPermissionNamed(name))
            center.setAuthorizationStatus(*status);
    });
    notifications.setBadgeObserver([&host](int badge) { host.setBadge(badge); });

    // All three settings are applied with each message, so the page has to send them together,
    // including those that did not change.
    host.onBiometry([&device](const BiometrySettings& settings) {
        device.setBiometryType(biometryType(settings.biometryType));
        device.setBiometricsEnrolled(settings.enrolled);
        device.setBiometryLockedOut(settings.lockedOut);
    });
    host.onBiometryEnrolmentChange([&device] { device.changeEnrolledBiometrics(); });
    // Every evaluation of local authentication asks the user on the page.
    device.setPromptPresenter(std::make_shared<PageBiometricPromptPresenter>(host));

    app.setURLOpener([&host](const URL& url) { host.openURL(url.absoluteString()); });
    setActivitySheetPresenter(host.activitySheetPresenter());
    // The shared list lives until the program ends, so the reference that the panel handler keeps
    // to it stays valid.
    connectInstalledApps(host, InstalledApps::shared());
}

// There are three outcomes: nothing for a text that names no file, a result with a problem text
// for a refused file, and a result with the copy's URL. The checks run from cheap to costly, so
// contents are read only once the name, kind and size have passed.
std::optional<OpenedFile> openedFileCopiedToInbox(const std::string& text,
                                                  const std::filesystem::path& inbox) {
    // The path of a file as a shell gives it ("bill.pdf"), or a file URL; routes and web
    // addresses are opened as they are.
    std::filesystem::path path;
    if (isFilePath(text)) {
        path = text;
    } else if (auto url = URL::parse(text); url && url->isFileURL()) {
        path = url->path();
    } else {
        return std::nullopt;
    }
    // With an error code the file system calls do not throw. A path that cannot be examined counts
    // as "no such file".
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return OpenedFile{std::nullopt, "no such file"};
    // Keeps out directories and also pipes, where the read below could block. Links are followed,
    // so a link to a regular file passes.
    if (!std::filesystem::is_regular_file(path, error))
        return OpenedFile{std::nullopt, "not a file"};
    // The system offers the app only the kinds of file it declares; handed any other, the app
    // would show it as a route that no module answers.
    if (!AppCore::isSupportedFile(URL::fileURL(path.string())))
        return OpenedFile{std::nullopt, "not a PDF, PNG or JPEG file"};
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return OpenedFile{std::nullopt, "cannot be read"};
    // Built once for the two checks that return it. Shifting by 20 turns bytes into MiB: 10485760
    // >> 20 is 10.
    const auto tooLarge =
        OpenedFile{std::nullopt, "larger than " + std::to_string(maximumOpenedFileBytes >> 20) + " MiB"};
    if (size > maximumOpenedFileBytes)
        return tooLarge;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return OpenedFile{std::nullopt, "cannot be read"};
    // Read with the limit too: the file may grow after its size was taken.
    Data contents;
    std::vector<char> buffer(1 << 16);
    // The last, short block makes read() fail although bytes have arrived, so gcount() keeps the
    // loop going for it: 70000 bytes come as 65536 and then 4464. Only the counted bytes are
    // appended, as the rest of the buffer is left over from the block before.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        contents.insert(contents.end(), buffer.begin(), buffer.begin() + in.gcount());
        // Tested after each block, so the contents exceed the limit by at most one buffer before
        // the reading stops.
        if (contents.size() > maximumOpenedFileBytes)
            return tooLarge;
    }
    // The normal end of a file sets the eof and fail bits but not the bad bit, which therefore
    // marks a true read error. Without this test a file read in part would be stored as if it were
    // whole.
    if (in.bad())
        return OpenedFile{std::nullopt, "cannot be read"};
    // Only the last part of the path is passed on, so the source's directories play no role in the
    // inbox.
    auto stored = storeInInbox(inbox, path.filename().string(), contents);
    if (!stored)
        return OpenedFile{std::nullopt, "cannot be copied into the app's inbox"};
    return OpenedFile{URL::fileURL(stored->string()).absoluteString(), {}};
}

// Other apps on the device.

namespace {

// Follows the form of a URL scheme: a letter, then letters, digits, "+", "-" or ".". So
// "twint-issuer1" passes, while "1app", "my app" and the empty text do not. The casts matter
// because the character tests are undefined for negative values.
bool installedIsScheme(const std::string& text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front())))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

std::string installedAppsState(const InstalledApps& apps) {
    JSONValue::Array schemes;
    for (const auto& scheme : apps.schemes())
        schemes.push_back(JSONValue::string(scheme));
    return JSONEncoder().encode(JSONValue::object({
        {"t", JSONValue::string("installed-apps")},
        {"schemes", JSONValue::array(std::move(schemes))},
    }));
}

} // namespace

// Built on first use, so the list is ready when the constructor copies it, whatever order other
// statics are set up in.
const std::vector<std::string>& InstalledApps::defaultSchemes() {
    static const std::vector<std::string> schemes{"tel",   "mailto",      "app-settings",  "http",
                                                  "https", "cardmanager", "twint-issuer1", "twint-extended"};
    return schemes;
}

InstalledApps& InstalledApps::shared() {
    static InstalledApps apps;
    return apps;
}

InstalledApps::InstalledApps()
    : schemes_(defaultSchemes()) {}

// Schemes are compared in lower case, the form in which setSchemes() stores them, so "TEL:123"
// finds "tel". A URL without a scheme cannot be opened.
bool InstalledApps::canOpen(const URL& url) const {
    auto scheme = url.scheme();
    if (!scheme)
        return false;
    std::transform(scheme->begin(), scheme->end(), scheme->begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::lock_guard lock(mutex_);
    return std::find(schemes_.begin(), schemes_.end(), *scheme) != schemes_.end();
}

// Returns a copy, so that callers can go through the list without holding the lock.
std::vector<std::string> InstalledApps::schemes() const {
    std::lock_guard lock(mutex_);
    return schemes_;
}

// Replaces the whole list, keeping the order of first appearance. "TEL", "tel", "1x", "http"
// leaves "tel" and "http": the second is a duplicate once in lower case, and the third is no
// scheme. An empty list leaves nothing that can be opened.
void InstalledApps::setSchemes(const std::vector<std::string>& schemes) {
    std::vector<std::string> kept;
    for (auto scheme : schemes) {
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (installedIsScheme(scheme) && std::find(kept.begin(), kept.end(), scheme) == kept.end())
            kept.push_back(std::move(scheme));
    }
    // The new list is finished before the lock is taken, so another thread sees either the old one
    // or the new one, and waits only for the move.
    std::lock_guard lock(mutex_);
    schemes_ = std::move(kept);
}

void connectInstalledApps(BrowserHost& host, InstalledApps& apps) {
    host.setPanelState("installed-apps", installedAppsState(apps));
    host.onPanelMessage("installed-apps-set", [&host, &apps](const JSONValue& message) {
        // The key is looked up before it is asked for an array, so a message without "schemes" is
        // dropped like one of the wrong type. Entries that are no text are skipped further down.
        const auto* list = message["schemes"] ? message["schemes"]->arrayValue() : nullptr;
        if (!list)
            return debugLog("device: an installed-apps list that is no array was dropped");
        std::vector<std::string> schemes;
        for (const auto& entry : *list)
            if (const auto* text = entry.stringValue())
                schemes.push_back(*text);
        apps.setSchemes(schemes);
        // Sends back what was kept rather than what was asked for, so dropped and doubled entries
        // disappear from the page as well.
        host.setPanelState("installed-apps", installedAppsState(apps));
    });
}

} // namespace hvk
