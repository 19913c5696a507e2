#pragma once
// The panel's "Demo back-end" section: a fresh activation code (with the QR code of a QR
// activation), the last SMS code sent, a switch per problem type (the next call it belongs to
// answers it, once) and the activated devices.
#include "DemoBackend/DemoBackend.h"
#include "dispatch/Scheduler.h"

#include <chrono>
#include <memory>
#include <string>

namespace hvk {

class BrowserHost;
class JSONValue;

/// The section's state as the page's "demobackend-state" message.
std::string demoBackendStateMessage(const DemoBackend& backend);

class DemoBackendBridge : public std::enable_shared_from_this<DemoBackendBridge> {
public:
    /// Listens to the panel and sends the state when the back-end changes (on `mainQueue`) and
    /// every `refresh`, so that a code that runs out shows as well.
    static std::shared_ptr<DemoBackendBridge> connect(BrowserHost& host, std::shared_ptr<DemoBackend> backend,
                                                      SchedulerPtr mainQueue,
                                                      std::chrono::milliseconds refresh = std::chrono::seconds(1));
    ~DemoBackendBridge();

    /// Sends the state when it differs from the last one sent.
    void refresh();

private:
    DemoBackendBridge(BrowserHost& host, std::shared_ptr<DemoBackend> backend, SchedulerPtr mainQueue,
                      std::chrono::milliseconds interval);
    void listen();
    void scheduleRefresh();
    void command(const std::string& type, const JSONValue& message);
    void fail(const std::string& message);

    BrowserHost& host_;
    std::shared_ptr<DemoBackend> backend_;
    SchedulerPtr mainQueue_;
    std::chrono::milliseconds interval_;
    ScheduledTask next_;
    std::string lastState_;
};

} // namespace hvk
