#pragma once
// Connects the device panel and the page to the running app: the life cycle, URLs and files
// opened from outside, push messages, notification banners and taps, the badge, the simulated
// biometry, and the URLs the app opens outside itself.
#include <filesystem>
#include <optional>
#include <string>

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

/// A file given on the command line (a file URL or a path) is handed over as another app hands
/// one over: a copy in `inbox`, whose file URL is returned. None for anything but a readable local
/// file of at most
/// `maximumOpenedFileBytes`, and when the copy cannot be written.
inline constexpr std::size_t maximumOpenedFileBytes = 64 * 1024 * 1024;
std::optional<std::string> openedFileCopiedToInbox(const std::string& urlText,
                                                   const std::filesystem::path& inbox);

} // namespace hvk
