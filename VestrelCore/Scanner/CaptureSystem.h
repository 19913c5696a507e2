#pragma once
// What the code scanner needs of the device's camera: a capture session with a device input and a
// video data output of 32-bit BGRA frames, the preview layer in a host view, the camera
// authorization, the torch and the interface orientation of the key window. The camera layer of
// the device implements `CaptureSystem`; tests use a fake.
#include "qrbill/PixelBuffer.h"
#include "ui/GeometryTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hvk {

class DispatchQueue;

/// The camera authorization status; a value the scanner does not know counts as "any other".
enum class AVAuthorizationStatus : int { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };

enum class AVCaptureVideoOrientation { portrait = 1, portraitUpsideDown = 2, landscapeRight = 3, landscapeLeft = 4 };
enum class UIInterfaceOrientation {
    unknown = 0,
    portrait = 1,
    portraitUpsideDown = 2,
    landscapeLeft = 4,
    landscapeRight = 3,
};

enum class AVCaptureTorchMode { off, on };
inline constexpr float AVCaptureMaxAvailableTorchLevel = 1.0f;

/// 'BGRA'
inline constexpr std::uint32_t kCVPixelFormatType_32BGRA = 0x42475241u;

/// One camera frame; the frame's owner keeps the pixels alive as long as the buffer lives.
struct CMSampleBuffer {
    PixelBufferView pixels;
    std::shared_ptr<const void> owner;
};

class AVCaptureDevice {
public:
    virtual ~AVCaptureDevice() = default;
    virtual bool hasTorch() const = 0;
    /// False when the device cannot be configured now.
    virtual bool lockForConfiguration() = 0;
    virtual void unlockForConfiguration() = 0;
    virtual void setTorchMode(AVCaptureTorchMode mode) = 0;
    /// False when the torch cannot be switched on.
    virtual bool setTorchModeOnWithLevel(float level) = 0;
};

/// A camera input of a session, made from a device.
class AVCaptureDeviceInput {
public:
    virtual ~AVCaptureDeviceInput() = default;
};

class AVCaptureVideoDataOutputSampleBufferDelegate {
public:
    virtual ~AVCaptureVideoDataOutputSampleBufferDelegate() = default;
    /// Called on the output's delegate queue, one frame at a time.
    virtual void captureOutput(const CMSampleBuffer& sampleBuffer) = 0;
};

/// The frames of a session. The session hands each frame to `deliver`, which passes it to the
/// delegate on its queue and drops it when late frames are discarded and a frame is still being
/// analysed.
class AVCaptureVideoDataOutput : public std::enable_shared_from_this<AVCaptureVideoDataOutput> {
public:
    /// `kCVPixelBufferPixelFormatTypeKey`; none until set.
    std::optional<std::uint32_t> pixelFormatType;

    void setAlwaysDiscardsLateVideoFrames(bool discards) { alwaysDiscardsLateVideoFrames_ = discards; }
    bool alwaysDiscardsLateVideoFrames() const { return alwaysDiscardsLateVideoFrames_; }

    /// The delegate is held weakly.
    void setSampleBufferDelegate(std::weak_ptr<AVCaptureVideoDataOutputSampleBufferDelegate> delegate,
                                 std::shared_ptr<DispatchQueue> queue);
    const std::shared_ptr<DispatchQueue>& sampleBufferCallbackQueue() const { return queue_; }

    /// From any thread. False when the frame was dropped (no delegate or queue, or late).
    bool deliver(CMSampleBuffer sampleBuffer);

private:
    bool alwaysDiscardsLateVideoFrames_ = false;
    std::weak_ptr<AVCaptureVideoDataOutputSampleBufferDelegate> delegate_;
    std::shared_ptr<DispatchQueue> queue_;
    std::atomic<bool> busy_{false};
};

/// A connection of a session: the camera layer reads the orientation in which frames are wanted.
struct AVCaptureConnection {
    std::atomic<AVCaptureVideoOrientation> videoOrientation{AVCaptureVideoOrientation::portrait};
};

enum class AVCaptureSessionPreset { high, hd1280x720 };

class AVCaptureSession {
public:
    virtual ~AVCaptureSession() = default;
    virtual void setSessionPreset(AVCaptureSessionPreset preset) = 0;
    virtual AVCaptureSessionPreset sessionPreset() const = 0;
    virtual void beginConfiguration() = 0;
    virtual void commitConfiguration() = 0;
    virtual bool canAddInput(const std::shared_ptr<AVCaptureDeviceInput>& input) const = 0;
    virtual void addInput(std::shared_ptr<AVCaptureDeviceInput> input) = 0;
    virtual void removeInput(const std::shared_ptr<AVCaptureDeviceInput>& input) = 0;
    virtual std::vector<std::shared_ptr<AVCaptureDeviceInput>> inputs() const = 0;
    virtual bool canAddOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output) const = 0;
    virtual void addOutput(std::shared_ptr<AVCaptureVideoDataOutput> output) = 0;
    virtual void removeOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output) = 0;
    virtual std::vector<std::shared_ptr<AVCaptureVideoDataOutput>> outputs() const = 0;
    virtual std::vector<std::shared_ptr<AVCaptureConnection>> connections() const = 0;
    /// Blocks until frames flow (or fails quietly); called off the main thread.
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;
    virtual bool isRunning() const = 0;
};

class CALayer;

/// The host of the camera preview: its bounds and its layer's sublayers, bottom first.
class UIView : public std::enable_shared_from_this<UIView> {
public:
    Rect bounds;

    const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return sublayers_; }
    /// Index clamped to the number of sublayers; a layer in another host moves here.
    void insertSublayer(const std::shared_ptr<CALayer>& layer, std::size_t index);

private:
    friend class CALayer;
    std::vector<std::shared_ptr<CALayer>> sublayers_;
};

class CALayer : public std::enable_shared_from_this<CALayer> {
public:
    virtual ~CALayer() = default;
    Rect bounds;
    Point position;
    Rect frame;

    /// The view whose layer holds this one; none when it was taken out.
    std::shared_ptr<UIView> superlayer() const { return superlayer_.lock(); }
    void removeFromSuperlayer();

private:
    friend class UIView;
    std::weak_ptr<UIView> superlayer_;
};

enum class AVLayerVideoGravity { resize, resizeAspect, resizeAspectFill };

class AVCaptureVideoPreviewLayer final : public CALayer {
public:
    explicit AVCaptureVideoPreviewLayer(std::shared_ptr<AVCaptureSession> session) : session(std::move(session)) {}
    const std::shared_ptr<AVCaptureSession> session;
    AVLayerVideoGravity videoGravity = AVLayerVideoGravity::resizeAspect;
};

/// The device's camera, authorization and windows as the scanner and the torch use them.
class CaptureSystem {
public:
    virtual ~CaptureSystem() = default;
    virtual std::shared_ptr<AVCaptureSession> makeSession() = 0;
    /// None when the device has no camera.
    virtual std::shared_ptr<AVCaptureDevice> defaultVideoDevice() = 0;
    /// None when no input can be made from `device`.
    virtual std::shared_ptr<AVCaptureDeviceInput> makeDeviceInput(const std::shared_ptr<AVCaptureDevice>& device) = 0;
    virtual AVAuthorizationStatus authorizationStatus() = 0;
    /// Answers once, on a queue of the system's choice.
    virtual void requestAccess(std::function<void(bool granted)> completion) = 0;
    /// The interface orientation of the first key window's scene; none without key window or scene.
    virtual std::optional<UIInterfaceOrientation> keyWindowInterfaceOrientation() = 0;

    /// The device's camera, as the camera layer installed it; without one, a device with no camera
    /// whose access was never asked for.
    static std::shared_ptr<CaptureSystem> current();
    /// Installs `system` for scanners and torches made from now on; none restores the default.
    static void setCurrent(std::shared_ptr<CaptureSystem> system);
};

} // namespace hvk
