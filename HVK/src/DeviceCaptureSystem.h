#pragma once
// The code scanner's camera on this device: its capture sessions, camera, access and torch are
// those of the device's simulated camera, whose frames the page sends. Installed at start-up.
#include "VestrelCore/Scanner/CaptureSystem.h"

#include <memory>

namespace hvk {

class SimulatedCamera;

std::shared_ptr<CaptureSystem> makeDeviceCaptureSystem(std::shared_ptr<SimulatedCamera> camera);

} // namespace hvk
