/*
 * Wires a camera and the browser host together with callbacks in both directions. Capture, torch
 * and permission changes from the camera are queued on the main queue before they touch the host,
 * while permission and availability reported by the host go straight to the camera. The callbacks
 * hold the host by reference and the camera weakly. At the end, the camera's current permission
 * and torch state are pushed to the host.
 */
#include "CameraBridge.h"

#include "camera/SimulatedCamera.h"
#include "dispatch/MainQueue.h"
#include "shell/BrowserHost.h"
#include "shell/DebugLog.h"

namespace hvk {

namespace {

class PageCameraAccessPresenter final : public CameraAccessPresenter {
public:
    explicit PageCameraAccessPresenter(BrowserHost& host)
        : host_(host) {}

    void present(std::function<void(bool granted)> answer) override {
        // Captures the host itself, not `this`, so the queued task does not need the presenter to
        // be alive still.
        MainQueue::scheduler()->schedule([&host = host_, answer = std::move(answer)] {
            // The last button cancels: a prompt that is not answered does not allow.
            host.presentPrompt({.kind = "alert",
                                .title = "\u201CHVK\u201D Would Like to Access the Camera",
                                .message = "The camera is used to scan QR bills and QR codes.",
                                .buttons = {"Allow", "Don\u2019t Allow"}},
                               [answer](std::size_t button) { answer(button == 0); });
        });
    }

private:
    BrowserHost& host_;
};

} // namespace

void connectCamera(BrowserHost& host, const std::shared_ptr<SimulatedCamera>& camera) {
    // The camera is handed callbacks that refer back to it; a shared pointer in them would let it
    // keep itself alive.
    std::weak_ptr<SimulatedCamera> weak = camera;
    camera->setAccessPresenter(std::make_shared<PageCameraAccessPresenter>(host));
    // Sessions start on other threads; the host is used on the main queue only.
    camera->onCapturing([&host, weak](bool capturing) {
        MainQueue::scheduler()->schedule([&host, weak, capturing] {
            auto held = weak.lock();
            if (!held)
                return;
            // The flag may be out of date when this task runs: if capture started and ended before
            // the main queue got here, `capturing` is true but `isCapturing()` is false, and the
            // page's camera stays off.
            if (!capturing || !held->isCapturing()) {
                host.stopCamera();
                return;
            }
            host.startCamera([weak](const CameraFrame& frame) {
                if (auto camera = weak.lock())
                    camera->deliverFrame(std::make_shared<const std::vector<std::uint8_t>>(frame.image));
            });
        });
    });
    camera->onTorch([&host](bool on) { MainQueue::scheduler()->schedule([&host, on] { host.setTorch(on); }); });
    camera->onAuthorizationStatus([&host](CameraAuthorizationStatus status) {
        MainQueue::scheduler()->schedule([&host, status] { host.setCameraPermission(authorizationStatusName(status)); });
    });
    host.onCameraPermission([weak](const std::string& name) {
        auto held = weak.lock();
        auto status = authorizationStatusNamed(name);
        // A name without a matching status leaves the camera's authorization as it was.
        if (held && status)
            held->setAuthorizationStatus(*status);
    });
    host.onCameraAvailable([weak](bool available) {
        if (auto held = weak.lock())
            held->setHasCamera(available);
    });
    host.setCameraPermission(authorizationStatusName(camera->authorizationStatus()));
    host.setTorch(camera->torchMode() == TorchMode::on);
}

} // namespace hvk
