#pragma once
// The panel's "Strong authentication" section: the user of the demo acts as the strong-
// authentication service. It lists the enrolment codes issued here, the enrolled accounts and the
// pending sessions, and takes the panel's commands: a new enrolment code for a demo user, a
// payment or login session, a session's push payload (which the panel sends as a push message), a
// session's or a code's QR code, and an offline challenge. Account secrets never reach the page;
// enrolment codes are shown as the service hands them out, since it keeps only their hashes.
#include "dispatch/Scheduler.h"
#include "strongauth/StrongAuthService.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace hvk {

class BrowserHost;
class JSONValue;

/// The section's state as the page's "strongauth-state" message.
std::string strongAuthStateMessage(const StrongAuthService& service, const std::vector<StrongAuthEnrolment>& issued);

/// A QR code of `text` as a panel message of type `type`: its title, the text, its side in modules
/// and the modules row by row, "1" dark. Throws `std::invalid_argument` for a text that does not
/// fit in one.
std::string panelQRMessage(const std::string& type, const std::string& title, const std::string& text);

/// The "strongauth-qr" message of `text`.
std::string strongAuthQRMessage(const std::string& title, const std::string& text);

class StrongAuthBridge : public std::enable_shared_from_this<StrongAuthBridge> {
public:
    /// The service is read again every `refresh` on `mainQueue`, so that what the app's SDK changes
    /// shows as well; a change reaches the page at the next reading.
    static std::shared_ptr<StrongAuthBridge> connect(BrowserHost& host, std::shared_ptr<StrongAuthService> service,
                                                     SchedulerPtr mainQueue,
                                                     std::chrono::milliseconds refresh = std::chrono::seconds(1));
    ~StrongAuthBridge();

    /// Sends the state when it differs from the last one sent.
    void refresh();

private:
    StrongAuthBridge(BrowserHost& host, std::shared_ptr<StrongAuthService> service, SchedulerPtr mainQueue,
                     std::chrono::milliseconds interval);
    void listen();
    void scheduleRefresh();
    void command(const std::string& type, const JSONValue& message);
    void fail(const std::string& message);

    BrowserHost& host_;
    std::shared_ptr<StrongAuthService> service_;
    SchedulerPtr mainQueue_;
    std::chrono::milliseconds interval_;
    ScheduledTask next_;
    std::vector<StrongAuthEnrolment> issued_;
    std::string lastState_;
};

} // namespace hvk
