#pragma once
// The device list screen with its parts: a row per device with a trailing control, the delete
// control with its confirmation, and the full-screen result after deleting this device.
#include "VestrelAuthenticationCore/Contracts/DeviceManagementService.h"
#include "VestrelDeviceManagement/DeviceServices.h"
#include "ui/View.h"

#include <functional>
#include <string>

namespace hvk {

struct DeviceRow {
    Device device;
    std::function<AnyView()> trailingView;
    AnyView body(ViewContext& cx) const;
};

struct DeleteDeviceButton {
    std::string deviceName;
    std::string confirmationButtonTitle;
    std::function<void()> action;
    /// The button's accessibility identifier.
    std::string identifier;
    AnyView body(ViewContext& cx) const;
};

struct CurrentDeviceDeletionResultView {
    enum class Kind { success, error };
    struct State {
        Kind kind = Kind::success;
        std::string deviceName;
        std::function<void()> onDismiss;
    };
    State state;

    static constexpr const char* identifier = "device_management_deletion_result";
    AnyView body(ViewContext& cx) const;
};

struct DeviceListView {
    DeviceServices services;

    static constexpr const char* identifier = "device_management_overview";
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
