#pragma once
// Connects the device panel and the page to the running app: the life cycle, URLs and files
// opened from outside, push messages, notification banners and taps, the badge, the simulated
// biometry, and the URLs the app opens outside itself.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class Application;
class BrowserHost;
class NotificationApplication;
class SimulatedDevice;
class UNUserNotificationCenter;

/// `inbox` is the folder files opened from the panel are written to; `permissionFile` keeps the
/// notification permission for the next start (empty: not kept). All of these must live as long
/// as the host delivers events.
void connectDevice(BrowserHost& host, Application& app, NotificationApplication& notifications,
                   UNUserNotificationCenter& center, SimulatedDevice& device,
                   const std::filesystem::path& inbox, const std::filesystem::path& permissionFile = {});

/// What became of a file named on the command line: the file URL of its copy, or why there is none.
struct OpenedFile {
    std::optional<std::string> url;
    std::string problem; ///< "larger than 64 MiB", "no such file" ...
};

/// A file given on the command line (a path, see `isFilePath`, or a file URL) is handed over as
/// another app hands one over: a copy in `inbox`. A readable local file of at most
/// `maximumOpenedFileBytes` is copied; none when `text` names no file (a route, a web address).
inline constexpr std::size_t maximumOpenedFileBytes = 64 * 1024 * 1024;
std::optional<OpenedFile> openedFileCopiedToInbox(const std::string& text,
                                                  const std::filesystem::path& inbox);

// Other apps on the device (the TWINT app among them).

class URL;

/// The apps installed on the simulated device, by the URL schemes they open: what the system
/// answers when the app asks whether it can open a URL. The panel shows the list and changes it.
class InstalledApps {
public:
    /// Phone, mail, settings, the browser and the TWINT app: what the app's features open.
    static const std::vector<std::string>& defaultSchemes();
    static InstalledApps& shared();

    InstalledApps();
    /// True when the URL's scheme (letter case aside) is one of the installed ones.
    bool canOpen(const URL& url) const;
    std::vector<std::string> schemes() const;
    /// Schemes are kept in lower case; empty texts and texts that are no scheme are dropped.
    void setSchemes(const std::vector<std::string>& schemes);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> schemes_;
};

/// The panel's list of installed apps: its state ("installed-apps") and its changes.
void connectInstalledApps(BrowserHost& host, InstalledApps& apps);

} // namespace hvk
