#pragma once
// The phone's camera as the device shell simulates it: whether there is one, whether its input
// can be opened, the app's permission to use it, and its torch. While a capture session runs on
// it the camera is on: the shell sends the browser's camera frames (or a chosen picture) here and
// they go to the running sessions. Thread-safe. Observers run on the thread of the change.
#include "camera/CaptureSession.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace hvk {

/// The system's "allow the camera?" prompt; answers once, on any thread.
class CameraAccessPresenter {
public:
    virtual ~CameraAccessPresenter() = default;
    virtual void present(std::function<void(bool granted)> answer) = 0;
};

class SimulatedCamera : public std::enable_shared_from_this<SimulatedCamera> {
public:
    /// The device's camera (what `CameraDevice` uses by default).
    static const std::shared_ptr<SimulatedCamera>& shared();
    static std::shared_ptr<SimulatedCamera> make() { return std::shared_ptr<SimulatedCamera>(new SimulatedCamera()); }

    // Settings of the device panel.
    CameraAuthorizationStatus authorizationStatus() const;
    void setAuthorizationStatus(CameraAuthorizationStatus status);
    bool hasCamera() const;
    void setHasCamera(bool has);
    /// The camera is there but its input cannot be opened (another app holds it).
    bool inputFails() const;
    void setInputFails(bool fails);
    bool hasTorch() const;
    void setHasTorch(bool has);

    /// Without a presenter a request is refused (there is no one to ask).
    void setAccessPresenter(std::shared_ptr<CameraAccessPresenter> presenter);
    /// As `CameraDevice::requestAccess`: a not-determined status asks, and the answer becomes
    /// the status (authorized or denied); any other status answers at once. Requests made while
    /// the prompt is open get its answer: the user is asked once.
    void requestAccess(std::function<void(bool granted)> granted);

    // The torch.
    bool lockForConfiguration();
    void unlockForConfiguration();
    bool isLockedForConfiguration() const;
    void setTorch(TorchMode mode, float level);
    TorchMode torchMode() const;
    float torchLevel() const;

    // Running sessions.
    void sessionStarted(const std::shared_ptr<CaptureSession>& session);
    void sessionStopped(const CaptureSession* session);
    /// True while a session runs and the app may use the camera: only then is the camera on.
    bool isCapturing() const;
    /// A frame of the device's camera: JPEG bytes. Goes to every running session.
    void deliverFrame(std::shared_ptr<const std::vector<std::uint8_t>> encoded);

    // What the shell shows. Setting one replaces it.
    void onCapturing(std::function<void(bool capturing)> observer);
    void onTorch(std::function<void(bool on)> observer);
    void onAuthorizationStatus(std::function<void(CameraAuthorizationStatus)> observer);

private:
    SimulatedCamera() = default;
    void notifyCapturing(bool before);
    bool capturingLocked() const;

    mutable std::mutex mutex_;
    CameraAuthorizationStatus status_ = CameraAuthorizationStatus::notDetermined;
    bool hasCamera_ = true;
    bool inputFails_ = false;
    bool hasTorch_ = true;
    bool locked_ = false;
    TorchMode torch_ = TorchMode::off;
    float torchLevel_ = 0;
    std::shared_ptr<CameraAccessPresenter> presenter_;
    bool asking_ = false;
    std::vector<std::function<void(bool)>> waiting_; // for the open prompt's answer
    struct RunningSession {
        const CaptureSession* address;
        std::weak_ptr<CaptureSession> session;
    };
    std::vector<RunningSession> sessions_;
    std::shared_ptr<std::function<void(bool)>> onCapturing_;
    std::shared_ptr<std::function<void(bool)>> onTorch_;
    std::shared_ptr<std::function<void(CameraAuthorizationStatus)>> onStatus_;
};

/// "notDetermined", "restricted", "denied", "authorized"; none for other names.
std::optional<CameraAuthorizationStatus> authorizationStatusNamed(const std::string& name);
const char* authorizationStatusName(CameraAuthorizationStatus status);

} // namespace hvk
