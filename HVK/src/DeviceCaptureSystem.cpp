#include "DeviceCaptureSystem.h"

#include "camera/SimulatedCamera.h"
#include "dispatch/DispatchQueue.h"

#include <algorithm>
#include <mutex>

namespace hvk {

namespace {

class DeviceCamera final : public AVCaptureDevice {
public:
    explicit DeviceCamera(std::shared_ptr<CameraDevice> device)
        : device(std::move(device)) {}
    bool hasTorch() const override { return device->hasTorch(); }
    bool lockForConfiguration() override { return device->lockForConfiguration(); }
    void unlockForConfiguration() override { device->unlockForConfiguration(); }
    void setTorchMode(AVCaptureTorchMode mode) override {
        device->setTorchMode(mode == AVCaptureTorchMode::on ? TorchMode::on : TorchMode::off);
    }
    bool setTorchModeOnWithLevel(float level) override { return device->setTorchModeOnWithLevel(level); }

    const std::shared_ptr<CameraDevice> device;
};

class DeviceInput final : public AVCaptureDeviceInput {
public:
    explicit DeviceInput(std::shared_ptr<CameraInput> input)
        : input(std::move(input)) {}
    const std::shared_ptr<CameraInput> input;
};

/// Hands the decoded frames of the camera's output to the scanner's output, which drops them
/// while its delegate is still at the previous one.
class FrameForwarder final : public VideoFrameDelegate {
public:
    explicit FrameForwarder(std::weak_ptr<AVCaptureVideoDataOutput> output)
        : output_(std::move(output)) {}
    void captureOutput(CaptureOutput&, const VideoFrame& frame) override {
        auto output = output_.lock();
        if (!output)
            return;
        output->deliver({PixelBufferView{frame.pixels->data(), frame.width, frame.height, frame.bytesPerRow,
                                         PixelFormat::bgra32},
                         frame.pixels});
    }

private:
    std::weak_ptr<AVCaptureVideoDataOutput> output_;
};

class DeviceSession final : public AVCaptureSession {
public:
    DeviceSession()
        : session_(CaptureSession::make()) {}

    void setSessionPreset(AVCaptureSessionPreset preset) override {
        std::lock_guard lock(mutex_);
        preset_ = preset;
        // The camera gives 1280 x 720 for both presets the scanner knows.
        session_->setSessionPreset(preset1280x720);
    }
    AVCaptureSessionPreset sessionPreset() const override {
        std::lock_guard lock(mutex_);
        return preset_;
    }
    void beginConfiguration() override { session_->beginConfiguration(); }
    void commitConfiguration() override { session_->commitConfiguration(); }

    bool canAddInput(const std::shared_ptr<AVCaptureDeviceInput>& input) const override {
        auto* device = dynamic_cast<DeviceInput*>(input.get());
        return device && session_->canAddInput(device->input);
    }
    void addInput(std::shared_ptr<AVCaptureDeviceInput> input) override {
        if (!canAddInput(input))
            return;
        session_->addInput(static_cast<DeviceInput&>(*input).input);
        std::lock_guard lock(mutex_);
        inputs_.push_back(std::move(input));
        syncConnections();
    }
    void removeInput(const std::shared_ptr<AVCaptureDeviceInput>& input) override {
        auto* device = dynamic_cast<DeviceInput*>(input.get());
        if (!device)
            return;
        session_->removeInput(device->input);
        std::lock_guard lock(mutex_);
        std::erase(inputs_, input);
        syncConnections();
    }
    std::vector<std::shared_ptr<AVCaptureDeviceInput>> inputs() const override {
        std::lock_guard lock(mutex_);
        return inputs_;
    }

    bool canAddOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output) const override {
        std::lock_guard lock(mutex_);
        return output && outputs_.empty();
    }
    void addOutput(std::shared_ptr<AVCaptureVideoDataOutput> output) override {
        if (!canAddOutput(output))
            return;
        auto frames = std::make_shared<VideoFrameOutput>();
        frames->setPixelFormatType(pixelFormatBGRA32);
        frames->setAlwaysDiscardsLateVideoFrames(true);
        auto forwarder = std::make_shared<FrameForwarder>(output);
        // Pictures are decoded on a queue of their own, so the scanner's queue only reads them.
        frames->setDelegate(forwarder, DispatchQueue::make("camera.frames"));
        session_->addOutput(frames);
        std::lock_guard lock(mutex_);
        outputs_.push_back(std::move(output));
        frames_ = std::move(frames);
        forwarder_ = std::move(forwarder);
        syncConnections();
    }
    void removeOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output) override {
        std::lock_guard lock(mutex_);
        if (std::find(outputs_.begin(), outputs_.end(), output) == outputs_.end())
            return;
        session_->removeOutput(frames_);
        outputs_.clear();
        frames_.reset();
        forwarder_.reset();
        syncConnections();
    }
    std::vector<std::shared_ptr<AVCaptureVideoDataOutput>> outputs() const override {
        std::lock_guard lock(mutex_);
        return outputs_;
    }
    std::vector<std::shared_ptr<AVCaptureConnection>> connections() const override {
        std::lock_guard lock(mutex_);
        return connections_;
    }

    void startRunning() override { session_->startRunning(); }
    void stopRunning() override { session_->stopRunning(); }
    bool isRunning() const override { return session_->isRunning(); }

private:
    // One connection while an input feeds the output.
    void syncConnections() {
        const bool connected = !inputs_.empty() && !outputs_.empty();
        if (connected && connections_.empty())
            connections_.push_back(std::make_shared<AVCaptureConnection>());
        else if (!connected)
            connections_.clear();
    }

    std::shared_ptr<CaptureSession> session_;
    mutable std::mutex mutex_;
    AVCaptureSessionPreset preset_ = AVCaptureSessionPreset::high;
    std::vector<std::shared_ptr<AVCaptureDeviceInput>> inputs_;
    std::vector<std::shared_ptr<AVCaptureVideoDataOutput>> outputs_;
    std::shared_ptr<VideoFrameOutput> frames_;
    std::shared_ptr<FrameForwarder> forwarder_;
    std::vector<std::shared_ptr<AVCaptureConnection>> connections_;
};

class DeviceCaptureSystem final : public CaptureSystem {
public:
    explicit DeviceCaptureSystem(std::shared_ptr<SimulatedCamera> camera)
        : camera_(std::move(camera)) {}

    std::shared_ptr<AVCaptureSession> makeSession() override { return std::make_shared<DeviceSession>(); }
    std::shared_ptr<AVCaptureDevice> defaultVideoDevice() override {
        auto device = CameraDevice::defaultVideoDevice(camera_);
        if (!device)
            return nullptr;
        return std::make_shared<DeviceCamera>(std::move(device));
    }
    std::shared_ptr<AVCaptureDeviceInput> makeDeviceInput(const std::shared_ptr<AVCaptureDevice>& device) override {
        auto* camera = dynamic_cast<DeviceCamera*>(device.get());
        auto input = camera ? CameraInput::make(camera->device) : nullptr;
        if (!input)
            return nullptr;
        return std::make_shared<DeviceInput>(std::move(input));
    }
    AVAuthorizationStatus authorizationStatus() override {
        switch (camera_->authorizationStatus()) {
        case CameraAuthorizationStatus::notDetermined:
            return AVAuthorizationStatus::notDetermined;
        case CameraAuthorizationStatus::restricted:
            return AVAuthorizationStatus::restricted;
        case CameraAuthorizationStatus::denied:
            return AVAuthorizationStatus::denied;
        case CameraAuthorizationStatus::authorized:
            break;
        }
        return AVAuthorizationStatus::authorized;
    }
    void requestAccess(std::function<void(bool granted)> completion) override {
        camera_->requestAccess(std::move(completion));
    }
    // The device page is a phone held upright.
    std::optional<UIInterfaceOrientation> keyWindowInterfaceOrientation() override {
        return UIInterfaceOrientation::portrait;
    }

private:
    std::shared_ptr<SimulatedCamera> camera_;
};

} // namespace

std::shared_ptr<CaptureSystem> makeDeviceCaptureSystem(std::shared_ptr<SimulatedCamera> camera) {
    return std::make_shared<DeviceCaptureSystem>(std::move(camera));
}

} // namespace hvk
