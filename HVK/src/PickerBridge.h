#pragma once
// Connects the system pickers to the page: the document picker, the photo library and the camera
// are the device page's picker sheet; what the user chooses there comes back as the picked files.
// The camera source is offered while the device has a camera.
#include <memory>

namespace hvk {

class BrowserHost;
class SimulatedCamera;

/// The host and the camera must live as long as the host delivers events.
void connectPickers(BrowserHost& host, const std::shared_ptr<SimulatedCamera>& camera);

} // namespace hvk
