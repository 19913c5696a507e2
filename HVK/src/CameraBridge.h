#pragma once
// Connects the device's camera to the page: while a capture session runs, the page's camera
// frames (or its chosen picture) feed it; the panel sets the app's camera access and whether the
// device has a camera, and shows the access and the torch; the system's access prompt is
// shown on the page.
#include <memory>

namespace hvk {

class BrowserHost;
class SimulatedCamera;

/// The host and the camera must live as long as the host delivers events.
void connectCamera(BrowserHost& host, const std::shared_ptr<SimulatedCamera>& camera);

} // namespace hvk
