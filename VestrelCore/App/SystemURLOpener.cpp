#include "VestrelCore/App/SystemURLOpener.h"

#include <mutex>
#include <utility>

namespace hvk {

namespace {
struct SystemOpeners {
    std::mutex mutex;
    SystemURLOpener::Opener open;
    SystemURLOpener::CanOpen canOpen;
};
SystemOpeners& systemOpeners() {
    static SystemOpeners openers;
    return openers;
}
} // namespace

void SystemURLOpener::set(Opener opener, CanOpen canOpen) {
    auto& openers = systemOpeners();
    std::lock_guard lock(openers.mutex);
    openers.open = std::move(opener);
    openers.canOpen = std::move(canOpen);
}

void SystemURLOpener::open(const URL& url) {
    Opener open;
    {
        auto& openers = systemOpeners();
        std::lock_guard lock(openers.mutex);
        open = openers.open;
    }
    if (open)
        open(url);
}

bool SystemURLOpener::canOpen(const URL& url) {
    Opener open;
    CanOpen canOpen;
    {
        auto& openers = systemOpeners();
        std::lock_guard lock(openers.mutex);
        open = openers.open;
        canOpen = openers.canOpen;
    }
    if (!open)
        return false;
    return !canOpen || canOpen(url);
}

} // namespace hvk
