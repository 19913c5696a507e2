#pragma once
// The activation QR code for a further device, drawn only inside a container that the device
// leaves out of its screenshots and recordings, with a description and a warning box. An
// expired code is replaced by a note and a button for a new one.
#include "VestrelDeviceManagement/DeviceServices.h"
#include "ui/GeometryTypes.h"
#include "ui/View.h"

namespace hvk {

/// `content` inside the capture-protected container, in a fixed frame of `width` by `height`,
/// centred; nothing is drawn where the device cannot protect it.
AnyView screenshotProtected(std::function<AnyView()> content, double width, double height);

struct AddDeviceView {
    DeviceServices services;
    double imageHorizontalPadding = 88;

    /// The side of the code for a list `listWidth` wide: the width less both paddings, never
    /// below zero.
    double imageSide(double listWidth) const;

    static constexpr const char* identifier = "device_management_add_device";
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
