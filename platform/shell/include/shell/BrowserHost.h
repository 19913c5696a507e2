#pragma once
// `BrowserHost`: the app's screen in the browser. It owns the device's server and the view host:
// page events hop from the network thread to the main queue, run the element handlers there,
// and the replies go back to the page that sent them; every render is sent to every open page,
// at most once per turn of the main queue. It also carries the device's own surfaces (system
// prompts, links, sharing, the file picker, the camera) and the events of the device panel.
//
// Everything but the constructor's scheduler contract is used from the main queue; callbacks
// run there too.
#include "dispatch/Scheduler.h"
#include "foundation/Data.h"
#include "shell/ActivitySheet.h"
#include "shell/ShellServer.h"
#include "ui/ViewHost.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class JSONValue;

struct BrowserHostOptions {
    std::filesystem::path webRoot;
    /// The app's images, served as "/assets/<name>"; empty serves none.
    std::filesystem::path assetsRoot{};
    /// 0 lets the system choose a free port.
    std::uint16_t port = 0;
    /// Incoming messages above this size are dropped by the server.
    std::size_t maxMessageBytes = 1024 * 1024;
    /// Page events waiting for the main queue. Beyond this, new events are dropped (with a debug
    /// message) so that a flood cannot grow memory while the main queue is busy.
    std::size_t maxQueuedEvents = 1024;
    EnvironmentValues environment;
    /// Origins the page may show in frames (the web views' server).
    std::vector<std::string> frameOrigins{};
    /// What the server's "/served/..." answers from; none: `ServedResources::shared()`.
    ServedResources* servedResources = nullptr;
};

enum class LifecycleState { active, inactive, background };

/// A system alert above the app: a permission prompt, or the biometric prompt.
struct SystemPrompt {
    /// A style hint for the page: "alert" or "biometric".
    std::string kind = "alert";
    std::string title;
    std::string message;
    /// At least one; an empty list shows "OK".
    std::vector<std::string> buttons;
};

/// A picked file the page did not hand over because it is larger than it can (in bytes).
struct PickedFileTooLarge {
    std::uint64_t byteCount = 0;
    std::uint64_t limit = 0;
};

struct PickedFile {
    std::string name;
    std::string mimeType;
    Data contents;
    /// Set for a file the page withheld for its size; `contents` is then empty.
    std::optional<PickedFileTooLarge> tooLarge = std::nullopt;
};

/// What the file picker gave: a file, or why there is none ("cancelled", "too-large", or
/// "unreadable" when the page sent something that is no file).
struct FilePickResult {
    std::optional<PickedFile> file;
    std::string reason;
};

/// What a file pick offers: the `accept` of a file input, one file or several, and where the
/// files come from ("files", "photoLibrary" or "camera").
struct FilePickOptions {
    std::string accept;
    bool multiple = false;
    std::string source = "files";
};

/// The files picked (in the user's order; empty when there are none), or why there are none.
struct FilesPickResult {
    std::vector<PickedFile> files;
    std::string reason;
};

struct CameraFrame {
    std::string mimeType;
    Data image;
};

/// The simulated biometry of the device panel.
struct BiometrySettings {
    std::string biometryType; // "none", "touchID" or "faceID"
    bool enrolled = false;
    /// Too many failed attempts: biometry refuses until the passcode is entered (absent: false).
    bool lockedOut = false;
};

class BrowserHost {
public:
    /// `mainQueue` runs the handlers and renders; its `schedule` must be callable from any
    /// thread (the main queue's is).
    BrowserHost(AnyView root, SchedulerPtr mainQueue, BrowserHostOptions options);
    ~BrowserHost();
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    /// Starts the server; throws `std::runtime_error` when it cannot.
    void start();
    /// Stops the server and closes the pages. Safe to call twice.
    void stop();

    std::uint16_t port() const;
    const std::string& token() const;
    /// The address to open, with the token.
    std::string address() const;
    std::size_t connectionCount() const;
    /// Page events dropped because too many were waiting for the main queue (any thread).
    std::size_t droppedEventCount() const;

    ViewHost& viewHost();

    // The device's surfaces. A prompt, a file pick or the camera outlives a page that goes
    // away: a page that connects later is shown it again.

    /// Shows `prompt` on the open pages; `completion` gets the chosen button's index, once. At most
    /// eight prompts wait for an answer; beyond that a new one is not shown and gets its last
    /// button (the one that cancels) on the next turn of the main queue.
    void presentPrompt(SystemPrompt prompt, std::function<void(std::size_t button)> completion);
    void openURL(const std::string& url);
    /// The share sheet with one file.
    void share(const std::string& fileName, const std::string& mimeType, const Data& contents);
    /// The share sheet with `items` (files offered as downloads); `completion` runs once, when
    /// the user has shared or cancelled. Returns the sheet's id.
    std::string presentShareSheet(std::vector<ActivityItem> items, ActivityCompletion completion,
                                  std::vector<std::string> applicationActivities = {});
    /// Closes a waiting sheet without running its completion.
    void withdrawShareSheet(const std::string& sid);
    /// Shows the app's share sheets on this host (for `setActivitySheetPresenter`).
    std::shared_ptr<ActivitySheetPresenter> activitySheetPresenter();
    /// `accept` as in an HTML file input ("image/*,application/pdf"). One pick waits at a time: a
    /// new one replaces it, and the replaced one completes as "cancelled" on the next turn.
    void pickFile(const std::string& accept, std::function<void(FilePickResult)> completion);
    /// The same with several files at once or the photo library or camera as source. Each file comes
    /// in messages of its own (a large one in parts), so the message limit holds per message; a
    /// file too large even for the parts comes without contents, with its size. Shares the one
    /// waiting pick with `pickFile`.
    void pickFiles(const FilePickOptions& options, std::function<void(FilesPickResult)> completion);
    /// Turns the camera on; `onFrame` gets its frames until `stopCamera()`.
    void startCamera(std::function<void(const CameraFrame&)> onFrame);
    void stopCamera();
    bool isCameraOn() const;
    /// `interruptionLevel`: "passive", "active", "timeSensitive" or "critical"; the panel's list
    /// shows the levels above "active".
    void postNotification(const std::string& id, const std::string& title, const std::string& body,
                          const std::string& interruptionLevel = "active");
    /// Puts a copied text on the browser's clipboard (the app's pasteboard).
    void copyToClipboard(const std::string& text);
    void setBadge(int count);
    /// The app's notification permission as the device's settings show it: "notDetermined",
    /// "denied", "authorized", "provisional" or "ephemeral". The panel shows it, also on pages that
    /// connect later.
    void setNotificationPermission(const std::string& status);

    // Events of the device panel, delivered on the main queue. One callback per kind; setting
    // another replaces it.
    void onLifecycle(std::function<void(LifecycleState)> callback);
    void onNetwork(std::function<void(bool online)> callback);
    /// The push message's payload, always a JSON object.
    void onPush(std::function<void(const JSONValue& payload)> callback);
    void onBiometry(std::function<void(const BiometrySettings&)> callback);
    /// The panel's "change enrolment": a finger or face added or removed.
    void onBiometryEnrolmentChange(std::function<void()> callback);
    void onNotificationTap(std::function<void(const std::string& id)> callback);
    /// The panel changed the notification permission (one of the names above).
    void onNotificationPermission(std::function<void(const std::string& status)> callback);
    /// The camera as the device's settings show it: the app's permission ("notDetermined",
    /// "restricted", "denied" or "authorized"), whether the device has a camera, and the torch.
    /// The panel shows them, also on pages that connect later.
    void setCameraPermission(const std::string& status);
    void setTorch(bool on);
    /// The panel changed the camera permission (one of the names above).
    void onCameraPermission(std::function<void(const std::string& status)> callback);
    /// The panel took the camera away or gave it back.
    void onCameraAvailable(std::function<void(bool available)> callback);
    /// "Open in the app": a URL the system hands to the app, as text (the app parses it).
    void onOpenURL(std::function<void(const std::string& url)> callback);
    /// A file chosen in the panel to open in the app.
    void onOpenFile(std::function<void(const PickedFile& file)> callback);
    /// Messages of `type` from a section of the panel that the host does not know itself (a simulated
    /// service's controls, say); the types the host handles are never passed on.
    void onPanelMessage(const std::string& type, std::function<void(const JSONValue& message)> callback);
    /// Sends one message (a JSON object with its "t") to the open pages.
    void postPanelMessage(std::string message);
    /// Sends the newest state of a panel section, and sends it again to every page after its hello.
    void setPanelState(const std::string& type, std::string message);
    /// A page asked for its document (which shows the screen) or connected; `languages` are its
    /// browser's, most preferred first (at most eight short tags). Called before the page gets its
    /// first frame, on the document only when its request names languages.
    void onHello(std::function<void(const std::vector<std::string>& languages)> callback);

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace hvk
