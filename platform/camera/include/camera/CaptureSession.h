#pragma once
// Capture sessions on the device's camera: a session with one camera input and one video frame
// output, the camera's authorization and its torch (the page shows the picture itself). Frames come from the device's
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

enum class CameraAuthorizationStatus { notDetermined, restricted, denied, authorized };
enum class TorchMode { off, on };
enum class VideoOrientation { portrait, portraitUpsideDown, landscapeRight, landscapeLeft };

/// The 'BGRA' four-character code.
inline constexpr std::uint32_t pixelFormatBGRA32 = 0x42475241;
inline constexpr float maxTorchLevel = 1.0f;

struct SessionPreset {
    int width = 1280;
    int height = 720;
};
inline constexpr SessionPreset preset1280x720{1280, 720};

/// One camera frame: `width` x `height` pixels of blue, green, red, alpha, rows of `bytesPerRow`.
struct VideoFrame {
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::uint32_t pixelFormat = pixelFormatBGRA32;
};

class SimulatedCamera;

/// The default video device: the device's camera, while it has one.
class CameraDevice {
public:
    /// None when the device has no camera.
    static std::shared_ptr<CameraDevice> defaultVideoDevice();
    static std::shared_ptr<CameraDevice> defaultVideoDevice(const std::shared_ptr<SimulatedCamera>& camera);

    static CameraAuthorizationStatus authorizationStatus();
    /// Asks the user when the status is not determined; `granted` runs once, on the thread on
    /// which the prompt is answered (at once, on this thread, when nothing is asked).
    static void requestAccess(std::function<void(bool granted)> granted);

    explicit CameraDevice(std::shared_ptr<SimulatedCamera> camera);

    bool hasTorch() const;
    /// False while another configuration holds the lock, or when the device refuses it.
    bool lockForConfiguration();
    void unlockForConfiguration();
    /// Needs the lock; false without it.
    bool setTorchMode(TorchMode mode);
    /// Needs the lock; level in (0, 1] or `maxTorchLevel`. False without the
    /// lock or for another level.
    bool setTorchModeOnWithLevel(float level);
    TorchMode torchMode() const;

    const std::shared_ptr<SimulatedCamera>& camera() const { return camera_; }

private:
    std::shared_ptr<SimulatedCamera> camera_;
    bool locked_ = false;
};

class CaptureInput {
public:
    virtual ~CaptureInput() = default;
};

class CameraInput final : public CaptureInput {
public:
    /// None (with `error`) when the device's input cannot be made.
    static std::shared_ptr<CameraInput> make(const std::shared_ptr<CameraDevice>& device,
                                                      std::string* error = nullptr);
    explicit CameraInput(std::shared_ptr<CameraDevice> device)
        : device_(std::move(device)) {}
    const std::shared_ptr<CameraDevice>& device() const { return device_; }

private:
    std::shared_ptr<CameraDevice> device_;
};

class CaptureOutput;

class VideoFrameDelegate {
public:
    virtual ~VideoFrameDelegate() = default;
    virtual void captureOutput(CaptureOutput& output, const VideoFrame& frame) = 0;
};

class CaptureOutput {
public:
    virtual ~CaptureOutput() = default;
};

class VideoFrameOutput final : public CaptureOutput,
                                       public std::enable_shared_from_this<VideoFrameOutput> {
public:
    /// The pixel format of `kCVPixelBufferPixelFormatTypeKey`; only BGRA is made.
    void setPixelFormatType(std::uint32_t format) { pixelFormat_ = format; }
    std::uint32_t pixelFormatType() const { return pixelFormat_; }
    void setAlwaysDiscardsLateVideoFrames(bool discard) { discardsLate_ = discard; }
    bool alwaysDiscardsLateVideoFrames() const { return discardsLate_; }
    /// The delegate is held weakly and called on `queue`, one frame at a time.
    void setDelegate(std::weak_ptr<VideoFrameDelegate> delegate,
                                 std::shared_ptr<DispatchQueue> queue);
    std::shared_ptr<DispatchQueue> delegateQueue() const;

    /// A camera frame (JPEG bytes as the device sends them) for the delegate, made
    /// `width` x `height` on the delegate's queue. Dropped when no delegate is set, or when the
    /// previous frame is still with the delegate and late frames are discarded. True when it
    /// was queued.
    bool deliver(std::shared_ptr<const std::vector<std::uint8_t>> encoded, int width, int height);
    /// Frames dropped because the delegate was still busy (any thread).
    std::size_t droppedFrameCount() const;

private:
    mutable std::mutex mutex_;
    std::uint32_t pixelFormat_ = pixelFormatBGRA32;
    bool discardsLate_ = true;
    std::weak_ptr<VideoFrameDelegate> delegate_;
    std::shared_ptr<DispatchQueue> queue_;
    std::size_t inFlight_ = 0;
    std::size_t dropped_ = 0;
};

struct CaptureConnection {
    VideoOrientation videoOrientation = VideoOrientation::portrait;
};

/// One session; configuration on the main thread, `startRunning` anywhere (it may block).
class CaptureSession final : public std::enable_shared_from_this<CaptureSession> {
public:
    static std::shared_ptr<CaptureSession> make();
    ~CaptureSession();

    void setSessionPreset(SessionPreset preset);
    SessionPreset sessionPreset() const;

    void beginConfiguration();
    void commitConfiguration();
    bool canAddInput(const std::shared_ptr<CaptureInput>& input) const;
    void addInput(std::shared_ptr<CaptureInput> input);
    void removeInput(const std::shared_ptr<CaptureInput>& input);
    std::vector<std::shared_ptr<CaptureInput>> inputs() const;
    bool canAddOutput(const std::shared_ptr<CaptureOutput>& output) const;
    void addOutput(std::shared_ptr<CaptureOutput> output);
    void removeOutput(const std::shared_ptr<CaptureOutput>& output);
    std::vector<std::shared_ptr<CaptureOutput>> outputs() const;
    /// One connection per output that has a device input to feed it.
    std::vector<std::shared_ptr<CaptureConnection>> connections() const;

    /// Turns the camera on when the session has its input and an output.
    void startRunning();
    void stopRunning();
    bool isRunning() const;

    /// From the camera: hands the frame to every video data output.
    void frameArrived(const std::shared_ptr<const std::vector<std::uint8_t>>& encoded);

private:
    CaptureSession() = default;
    std::shared_ptr<SimulatedCamera> cameraOfInputs() const;

    mutable std::mutex mutex_;
    SessionPreset preset_{};
    std::vector<std::shared_ptr<CaptureInput>> inputs_;
    std::vector<std::shared_ptr<CaptureOutput>> outputs_;
    std::vector<std::shared_ptr<CaptureConnection>> connections_;
    std::shared_ptr<SimulatedCamera> runningOn_;
    int configurationDepth_ = 0;
};

/// The BGRA picture of JPEG bytes, scaled to fit `width` x `height` (centred, black
/// around it). None for bytes that are no picture or hold more than `maxPixels`.
std::optional<VideoFrame> videoFrameFromImage(const std::vector<std::uint8_t>& encoded, int width, int height,
                                                    std::size_t maxPixels = 8192u * 8192u);

} // namespace hvk
