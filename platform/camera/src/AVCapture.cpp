/*
 * Carries encoded camera frames from a simulated camera to a delegate, by way of a session with
 * one input and one output. Both must be added before startRunning, which otherwise registers
 * nothing with the camera. Once registered, the session takes each frame in frameArrived and
 * passes it to the output, which decodes it and calls the delegate on the delegate's queue.
 * Devices are light handles: torch and permission state live in the camera they share. Session and
 * output each have their own mutex and let go of it before they call each other, the camera or the
 * delegate.
 */
#include "camera/AVCapture.h"

#include "camera/SimulatedCamera.h"

#include <algorithm>

namespace hvk {

// ---- Device and authorization

std::shared_ptr<AVCaptureDevice> AVCaptureDevice::defaultVideoDevice() {
    return defaultVideoDevice(SimulatedCamera::shared());
}

// Each call makes a new handle on the same camera, so two callers see one torch but keep their own
// record of holding the configuration lock.
std::shared_ptr<AVCaptureDevice> AVCaptureDevice::defaultVideoDevice(const std::shared_ptr<SimulatedCamera>& camera) {
    if (!camera || !camera->hasCamera())
        return nullptr;
    return std::make_shared<AVCaptureDevice>(camera);
}

AVAuthorizationStatus AVCaptureDevice::authorizationStatus() {
    return SimulatedCamera::shared()->authorizationStatus();
}

void AVCaptureDevice::requestAccess(std::function<void(bool granted)> granted) {
    SimulatedCamera::shared()->requestAccess(std::move(granted));
}

// The camera must not be null: the torch and lock methods dereference it unchecked.
AVCaptureDevice::AVCaptureDevice(std::shared_ptr<SimulatedCamera> camera)
    : camera_(std::move(camera)) {}

bool AVCaptureDevice::hasTorch() const {
    return camera_->hasCamera() && camera_->hasTorch();
}

// The lock does not nest. A second call on a handle that holds it returns true without asking the
// camera again, so lock, lock, unlock leaves it released.
bool AVCaptureDevice::lockForConfiguration() {
    if (locked_)
        return true;
    locked_ = camera_->lockForConfiguration();
    return locked_;
}

// A handle that does not hold the lock returns early, so it cannot release a lock taken through
// another handle.
void AVCaptureDevice::unlockForConfiguration() {
    if (!locked_)
        return;
    locked_ = false;
    camera_->unlockForConfiguration();
}

bool AVCaptureDevice::setTorchMode(AVCaptureTorchMode mode) {
    if (!locked_ || !hasTorch())
        return false;
    camera_->setTorch(mode, mode == AVCaptureTorchMode::on ? AVCaptureMaxAvailableTorchLevel : 0.0f);
    return true;
}

bool AVCaptureDevice::setTorchModeOnWithLevel(float level) {
    // The range test is written as a negation so that NaN fails it too. A level of 0.5 passes; 0
    // and 1.5 are refused, so switching off goes through setTorchMode.
    if (!locked_ || !hasTorch() || !(level > 0.0f && level <= AVCaptureMaxAvailableTorchLevel))
        return false;
    camera_->setTorch(AVCaptureTorchMode::on, level);
    return true;
}

AVCaptureTorchMode AVCaptureDevice::torchMode() const {
    return camera_->torchMode();
}

// Success leaves the error string untouched, so callers must test the returned pointer and not the
// string.
std::shared_ptr<AVCaptureDeviceInput> AVCaptureDeviceInput::make(const std::shared_ptr<AVCaptureDevice>& device,
                                                                std::string* error) {
    if (!device || !device->camera()->hasCamera() || device->camera()->inputFails()) {
        if (error)
            *error = "the camera cannot be opened";
        return nullptr;
    }
    return std::make_shared<AVCaptureDeviceInput>(device);
}

// ---- Video data output

void AVCaptureVideoDataOutput::setSampleBufferDelegate(
    std::weak_ptr<AVCaptureVideoDataOutputSampleBufferDelegate> delegate, std::shared_ptr<DispatchQueue> queue) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
    queue_ = std::move(queue);
}

std::shared_ptr<DispatchQueue> AVCaptureVideoDataOutput::sampleBufferCallbackQueue() const {
    std::lock_guard lock(mutex_);
    return queue_;
}

bool AVCaptureVideoDataOutput::deliver(std::shared_ptr<const std::vector<std::uint8_t>> encoded, int width,
                                       int height) {
    std::shared_ptr<DispatchQueue> queue;
    {
        std::lock_guard lock(mutex_);
        // These refusals are not counted in dropped_, which records only frames that came too
        // early for a busy delegate.
        if (!queue_ || delegate_.expired() || !encoded)
            return false;
        // A frame counts as in flight from the moment it is queued, not from when the delegate
        // starts on it. With discarding on, frame 1 raises the count to 1, and frame 2 arriving
        // before it finishes is dropped. With discarding off both wait on the queue and the count
        // reaches 2.
        if (discardsLate_ && inFlight_ > 0) {
            ++dropped_;
            return false;
        }
        ++inFlight_;
        queue = queue_;
    }
    // Decoding happens on the delegate's queue too: the main thread never touches the pixels.
    queue->async([weak = weak_from_this(), encoded = std::move(encoded), width, height] {
        // The block holds the output weakly, so queued frames do not keep it alive. If the output
        // is gone there is no count left to lower.
        auto self = weak.lock();
        if (!self)
            return;
        std::shared_ptr<AVCaptureVideoDataOutputSampleBufferDelegate> delegate;
        {
            std::lock_guard lock(self->mutex_);
            // Looked up again because the delegate may have been replaced or destroyed while the
            // frame waited. The strong reference keeps it alive through the call below.
            delegate = self->delegate_.lock();
        }
        if (delegate) {
            if (auto buffer = sampleBufferFromImage(*encoded, width, height))
                delegate->captureOutput(*self, *buffer);
        }
        // Reached also when the delegate is gone or the bytes cannot be decoded. Skipping it there
        // would leave the count above zero and, with discarding on, every later frame would be
        // dropped.
        std::lock_guard lock(self->mutex_);
        --self->inFlight_;
    });
    return true;
}

std::size_t AVCaptureVideoDataOutput::droppedFrameCount() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

// ---- Session

std::shared_ptr<AVCaptureSession> AVCaptureSession::make() {
    return std::shared_ptr<AVCaptureSession>(new AVCaptureSession());
}

// The camera gets the raw address because no shared_ptr to this session can be obtained any more
// during destruction.
AVCaptureSession::~AVCaptureSession() {
    if (runningOn_)
        runningOn_->sessionStopped(this);
}

void AVCaptureSession::setSessionPreset(AVCaptureSessionPreset preset) {
    std::lock_guard lock(mutex_);
    preset_ = preset;
}

AVCaptureSessionPreset AVCaptureSession::sessionPreset() const {
    std::lock_guard lock(mutex_);
    return preset_;
}

void AVCaptureSession::beginConfiguration() {
    std::lock_guard lock(mutex_);
    ++configurationDepth_;
}

void AVCaptureSession::commitConfiguration() {
    std::lock_guard lock(mutex_);
    if (configurationDepth_ > 0)
        --configurationDepth_;
}

bool AVCaptureSession::canAddInput(const std::shared_ptr<AVCaptureInput>& input) const {
    std::lock_guard lock(mutex_);
    // One camera at a time, and the same input only once.
    return input && inputs_.empty();
}

void AVCaptureSession::addInput(std::shared_ptr<AVCaptureInput> input) {
    if (!canAddInput(input))
        return;
    std::lock_guard lock(mutex_);
    inputs_.push_back(std::move(input));
    // Outputs added before the input have no connection yet, so they get theirs now: one output
    // and no connections gives one connection.
    if (!outputs_.empty() && connections_.empty())
        for (std::size_t i = 0; i < outputs_.size(); ++i)
            connections_.push_back(std::make_shared<AVCaptureConnection>());
}

// Removing the last input does not stop the session. It stays registered with the camera, and
// frameArrived ignores frames until an input is added again.
void AVCaptureSession::removeInput(const std::shared_ptr<AVCaptureInput>& input) {
    std::lock_guard lock(mutex_);
    std::erase(inputs_, input);
    if (inputs_.empty())
        connections_.clear();
}

std::vector<std::shared_ptr<AVCaptureInput>> AVCaptureSession::inputs() const {
    std::lock_guard lock(mutex_);
    return inputs_;
}

bool AVCaptureSession::canAddOutput(const std::shared_ptr<AVCaptureOutput>& output) const {
    std::lock_guard lock(mutex_);
    return output && outputs_.empty();
}

void AVCaptureSession::addOutput(std::shared_ptr<AVCaptureOutput> output) {
    if (!canAddOutput(output))
        return;
    std::lock_guard lock(mutex_);
    outputs_.push_back(std::move(output));
    if (!inputs_.empty())
        connections_.push_back(std::make_shared<AVCaptureConnection>());
}

void AVCaptureSession::removeOutput(const std::shared_ptr<AVCaptureOutput>& output) {
    std::lock_guard lock(mutex_);
    auto it = std::find(outputs_.begin(), outputs_.end(), output);
    if (it == outputs_.end())
        return;
    auto index = static_cast<std::size_t>(it - outputs_.begin());
    outputs_.erase(it);
    // Connections match outputs by position, but there are none while the session has no input.
    // Removing output 0 then finds 0 < 0 false and erases nothing.
    if (index < connections_.size())
        connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<std::shared_ptr<AVCaptureOutput>> AVCaptureSession::outputs() const {
    std::lock_guard lock(mutex_);
    return outputs_;
}

std::vector<std::shared_ptr<AVCaptureConnection>> AVCaptureSession::connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

std::shared_ptr<SimulatedCamera> AVCaptureSession::cameraOfInputs() const {
    for (auto& input : inputs_)
        if (auto* device = dynamic_cast<AVCaptureDeviceInput*>(input.get()))
            return device->device()->camera();
    return nullptr;
}

void AVCaptureSession::startRunning() {
    std::shared_ptr<SimulatedCamera> camera;
    {
        std::lock_guard lock(mutex_);
        if (runningOn_)
            return;
        camera = cameraOfInputs();
        // A session without camera or without output runs, but there is nothing to capture.
        if (!camera || outputs_.empty())
            return;
        // Set before the mutex is released, so a second startRunning returns early and the session
        // is registered once.
        runningOn_ = camera;
    }
    camera->sessionStarted(shared_from_this());
}

void AVCaptureSession::stopRunning() {
    std::shared_ptr<SimulatedCamera> camera;
    {
        std::lock_guard lock(mutex_);
        camera = std::move(runningOn_);
        runningOn_.reset();
    }
    if (camera)
        camera->sessionStopped(this);
}

bool AVCaptureSession::isRunning() const {
    std::lock_guard lock(mutex_);
    return runningOn_ != nullptr;
}

void AVCaptureSession::frameArrived(const std::shared_ptr<const std::vector<std::uint8_t>>& encoded) {
    std::vector<std::shared_ptr<AVCaptureOutput>> outputs;
    AVCaptureSessionPreset preset;
    {
        std::lock_guard lock(mutex_);
        if (!runningOn_ || inputs_.empty())
            return;
        // Copied so that delivery runs without the session's mutex. A frame already past this
        // point still reaches the output if stopRunning is called meanwhile.
        outputs = outputs_;
        preset = preset_;
    }
    for (auto& output : outputs)
        if (auto* video = dynamic_cast<AVCaptureVideoDataOutput*>(output.get()))
            video->deliver(encoded, preset.width, preset.height);
}

} // namespace hvk
