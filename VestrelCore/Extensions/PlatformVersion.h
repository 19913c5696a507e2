#pragma once
// The running platform's version, for views that use an interface only newer versions have.
// The device shell sets it at launch; tests set it to exercise both branches.

namespace hvk {

struct OperatingSystemVersion {
    int majorVersion = 16;
    int minorVersion = 0;
    int patchVersion = 0;
};

OperatingSystemVersion operatingSystemVersion() noexcept;
void setOperatingSystemVersion(OperatingSystemVersion version) noexcept;
bool isOperatingSystemAtLeast(int majorVersion, int minorVersion = 0) noexcept;

} // namespace hvk
