#pragma once
// The system's "open URL": where dialled numbers, the settings page and store links go. The device
// shell sets it once; without one nothing opens, as on a device that cannot.
#include "foundation/URL.h"

#include <functional>

namespace hvk {

struct SystemURLOpener {
    SystemURLOpener() = delete;

    using Opener = std::function<void(const URL&)>;
    using CanOpen = std::function<bool(const URL&)>;

    /// `canOpen` none: every URL can be opened while an opener is set.
    static void set(Opener opener, CanOpen canOpen = nullptr);
    static void open(const URL& url);
    static bool canOpen(const URL& url);
};

} // namespace hvk
