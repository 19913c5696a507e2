#pragma once
// The camera permission as the activation screens read and request it.
#include "VestrelCore/Scanner/CaptureSystem.h"
#include "reactive/AnyPublisher.h"

#include <functional>

namespace hvk {

enum class AVMediaType { video, audio };

struct AVCaptureDeviceClient {
    std::function<AVAuthorizationStatus()> authorizationStatus;
    /// One Boolean, true when access was granted, then finished; never fails.
    std::function<AnyPublisher<bool, Never>(AVMediaType)> requestAccess;

    /// The device's camera: the status for video, and its permission request started at once.
    static AVCaptureDeviceClient live();
};

} // namespace hvk
