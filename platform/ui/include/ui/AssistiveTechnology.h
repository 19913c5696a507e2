#pragma once
// Whether a screen reader or switch access is running on the device. Read when a view is built;
// the device sets it (a setting of the simulated device, or a test). Process-wide.
namespace hvk {

struct AssistiveTechnology {
    static bool isVoiceOverRunning() noexcept;
    static bool isSwitchControlRunning() noexcept;
    static void setVoiceOverRunning(bool running) noexcept;
    static void setSwitchControlRunning(bool running) noexcept;
};

} // namespace hvk
