/*
 * Sends diagnostic lines to stderr, but only when HVK_DEBUG is set, non-empty and not exactly "0".
 */
#include "shell/DebugLog.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace hvk {

bool debugLogEnabled() {
    static const bool enabled = [] {
        const char* value = std::getenv("HVK_DEBUG");
        return value != nullptr && *value != '\0' && std::string_view(value) != "0";
    }();
    return enabled;
}

void debugLog(std::string_view message) {
    if (!debugLogEnabled())
        return;
    static std::mutex mutex;
    std::string line = "[hvk] ";
    line.append(message);
    line.push_back('\n');
    // Built before the lock, the line goes out in one write, so threads cannot interleave theirs.
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace hvk
