/*
 * Holds the platform version in process-wide atomics, 16.0.0 until a caller sets another, and
 * compares it with a required one.
 */
#include "VestrelCore/Extensions/PlatformVersion.h"

#include <atomic>

namespace hvk {

namespace {
std::atomic<int> majorVersion{16}, minorVersion{0}, patchVersion{0};
}

OperatingSystemVersion operatingSystemVersion() noexcept {
    return {majorVersion.load(), minorVersion.load(), patchVersion.load()};
}

void setOperatingSystemVersion(OperatingSystemVersion version) noexcept {
    majorVersion = version.majorVersion;
    minorVersion = version.minorVersion;
    patchVersion = version.patchVersion;
}

bool isOperatingSystemAtLeast(int major, int minor) noexcept {
    auto current = operatingSystemVersion();
    // The minor number counts only between equal majors: 17.0 satisfies 16.4, 16.3 does not.
    return current.majorVersion != major ? current.majorVersion > major : current.minorVersion >= minor;
}

} // namespace hvk
