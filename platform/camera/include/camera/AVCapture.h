#pragma once
// The capture stand-in: a session with one video input and one video data output, the
// authorization of the camera, the torch and the preview. Frames come from the device's
// camera (`SimulatedCamera`), are made 32-bit BGRA at the session's preset and reach the
// output's delegate on the output's queue; a frame that arrives while the delegate is still at
// the previous one is dropped when the output discards late frames.
#include "dispatch/DispatchQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

enum class AVAuthorizationStatus { notDetermined, restricted, denied, authorized };
enum class AVCaptureTorchMode { off, on };
enum class AVCaptureVideoOrientation { portrait, portraitUpsideDown, landscapeRight, landscapeLeft };

/// The 'BGRA' four-character code.
inline constexpr std::uint32_t kCVPixelFormatType_32BGRA = 0x42475241;
inline constexpr float AVCaptureMaxAvailableTorchLevel = 1.0f;

struct AVCaptureSessionPreset {
    int width = 1280;
    int height = 720;
};
inline constexpr AVCaptureSessionPreset AVCaptureSessionPreset1280x720{1280, 720};

/// One camera frame: `width` x `height` pixels of blue, green, red, alpha, rows of `bytesPerRow`.
struct CMSampleBuffer {
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::uint32_t pixelFormat = kCVPixelFormatType_32BGRA;
};

class SimulatedCamera;

/// The default video device: the device's camera, while it has one.
class AVCaptureDevice {
public:
    /// None when the device has no camera.
    static std::shared_ptr<AVCaptureDevice> defaultVideoDevice();
    static std::shared_ptr<AVCaptureDevice> defaultVideoDevice(const std::shared_ptr<SimulatedCamera>& camera);

    static AVAuthorizationStatus authorizationStatus();
    /// Asks the user when the status is not determined; `granted` runs once, on the thread on
    /// which the prompt is answered (at once, on this thread, when nothing is asked).
    static void requestAccess(std::function<void(bool granted)> granted);

    explicit AVCaptureDevice(std::shared_ptr<SimulatedCamera> camera);

    bool hasTorch() const;
    /// False while another configuration holds the lock, or when the device refuses it.
    bool lockForConfiguration();
    void unlockForConfiguration();
    /// Needs the lock; false without it.
    bool setTorchMode(AVCaptureTorchMode mode);
    /// Needs the lock; level in (0, 1] or `AVCaptureMaxAvailableTorchLevel`. False without the
    /// lock or for another level.
    bool setTorchModeOnWithLevel(float level);
    AVCaptureTorchMode torchMode() const;

    const std::shared_ptr<SimulatedCamera>& camera() const { return camera_; }

private:
    std::shared_ptr<SimulatedCamera> camera_;
    bool locked_ = false;
};

class AVCaptureInput {
public:
    virtual ~AVCaptureInput() = default;
};

class AVCaptureDeviceInput final : public AVCaptureInput {
public:
    /// None (with `error`) when the device's input cannot be made.
    static std::shared_ptr<AVCaptureDeviceInput> make(const std::shared_ptr<AVCaptureDevice>& device,
                                                      std::string* error = nullptr);
    explicit AVCaptureDeviceInput(std::shared_ptr<AVCaptureDevice> device)
        : device_(std::move(device)) {}
    const std::shared_ptr<AVCaptureDevice>& device() const { return device_; }

private:
    std::shared_ptr<AVCaptureDevice> device_;
};

class AVCaptureOutput;

class AVCaptureVideoDataOutputSampleBufferDelegate {
public:
    virtual ~AVCaptureVideoDataOutputSampleBufferDelegate() = default;
    virtual void captureOutput(AVCaptureOutput& output, const CMSampleBuffer& sampleBuffer) = 0;
};

class AVCaptureOutput {
public:
    virtual ~AVCaptureOutput() = default;
};

class AVCaptureVideoDataOutput final : public AVCaptureOutput,
                                       public std::enable_shared_from_this<AVCaptureVideoDataOutput> {
public:
    /// The pixel format of `kCVPixelBufferPixelFormatTypeKey`; only BGRA is made.
    void setPixelFormatType(std::uint32_t format) { pixelFormat_ = format; }
    std::uint32_t pixelFormatType() const { return pixelFormat_; }
    void setAlwaysDiscardsLateVideoFrames(bool discard) { discardsLate_ = discard; }
    bool alwaysDiscardsLateVideoFrames() const { return discardsLate_; }
    /// The delegate is held weakly and called on `queue`, one frame at a time.
    void setSampleBufferDelegate(std::weak_ptr<AVCaptureVideoDataOutputSampleBufferDelegate> delegate,
                                 std::shared_ptr<DispatchQueue> queue);
    std::shared_ptr<DispatchQueue> sampleBufferCallbackQueue() const;

    /// A camera frame (JPEG bytes as the device sends them) for the delegate, made
    /// `width` x `height` on the delegate's queue. Dropped when no delegate is set, or when the
    /// previous frame is still with the delegate and late frames are discarded. True when it
    /// was queued.
    bool deliver(std::shared_ptr<const std::vector<std::uint8_t>> encoded, int width, int height);
    /// Frames dropped because the delegate was still busy (any thread).
    std::size_t droppedFrameCount() const;

private:
    mutable std::mutex mutex_;
    std::uint32_t pixelFormat_ = kCVPixelFormatType_32BGRA;
    bool discardsLate_ = true;
    std::weak_ptr<AVCaptureVideoDataOutputSampleBufferDelegate> delegate_;
    std::shared_ptr<DispatchQueue> queue_;
    std::size_t inFlight_ = 0;
    std::size_t dropped_ = 0;
};

struct AVCaptureConnection {
    AVCaptureVideoOrientation videoOrientation = AVCaptureVideoOrientation::portrait;
};

/// One session; configuration on the main thread, `startRunning` anywhere (it may block).
class AVCaptureSession final : public std::enable_shared_from_this<AVCaptureSession> {
public:
    static std::shared_ptr<AVCaptureSession> make();
    ~AVCaptureSession();

    void setSessionPreset(AVCaptureSessionPreset preset);
    AVCaptureSessionPreset sessionPreset() const;

    void beginConfiguration();
    void commitConfiguration();
    bool canAddInput(const std::shared_ptr<AVCaptureInput>& input) const;
    void addInput(std::shared_ptr<AVCaptureInput> input);
    void removeInput(const std::shared_ptr<AVCaptureInput>& input);
    std::vector<std::shared_ptr<AVCaptureInput>> inputs() const;
    bool canAddOutput(const std::shared_ptr<AVCaptureOutput>& output) const;
    void addOutput(std::shared_ptr<AVCaptureOutput> output);
    void removeOutput(const std::shared_ptr<AVCaptureOutput>& output);
    std::vector<std::shared_ptr<AVCaptureOutput>> outputs() const;
    /// One connection per output that has a device input to feed it.
    std::vector<std::shared_ptr<AVCaptureConnection>> connections() const;

    /// Turns the camera on when the session has its input and an output.
    void startRunning();
    void stopRunning();
    bool isRunning() const;

    /// From the camera: hands the frame to every video data output.
    void frameArrived(const std::shared_ptr<const std::vector<std::uint8_t>>& encoded);

private:
    AVCaptureSession() = default;
    std::shared_ptr<SimulatedCamera> cameraOfInputs() const;

    mutable std::mutex mutex_;
    AVCaptureSessionPreset preset_{};
    std::vector<std::shared_ptr<AVCaptureInput>> inputs_;
    std::vector<std::shared_ptr<AVCaptureOutput>> outputs_;
    std::vector<std::shared_ptr<AVCaptureConnection>> connections_;
    std::shared_ptr<SimulatedCamera> runningOn_;
    int configurationDepth_ = 0;
};

/// Where the camera picture is shown: the preview of a running session, framed in its view.
struct AVCaptureVideoPreviewLayer {
    enum class VideoGravity { resizeAspect, resizeAspectFill, resize };
    std::weak_ptr<AVCaptureSession> session;
    double width = 0, height = 0;     // bounds
    double positionX = 0, positionY = 0;
    VideoGravity videoGravity = VideoGravity::resizeAspect;
};

/// The BGRA picture of JPEG bytes, scaled to fit `width` x `height` (centred, black
/// around it). None for bytes that are no picture or hold more than `maxPixels`.
std::optional<CMSampleBuffer> sampleBufferFromImage(const std::vector<std::uint8_t>& encoded, int width, int height,
                                                    std::size_t maxPixels = 8192u * 8192u);

} // namespace hvk
