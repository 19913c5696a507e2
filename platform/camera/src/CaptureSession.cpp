/*
 * Runs the capture path from camera to delegate and guards access to the camera's torch and input.
 * Making an input may prompt the user for permission; the session then joins that input to an
 * output and signs on with the camera in startRunning. From there the camera pushes encoded frames
 * into frameArrived, and the output turns them into pictures of the preset's size on the
 * delegate's queue. A count of frames in flight, kept by the output, decides whether a new one is
 * queued or dropped. stopRunning or the session's destruction signs off again.
 */
#include "camera/CaptureSession.h"

#include "camera/SimulatedCamera.h"

#include <algorithm>

namespace hvk {

// ---- Device and authorization

std::shared_ptr<CameraDevice> CameraDevice::defaultVideoDevice() {
    return defaultVideoDevice(SimulatedCamera::shared());
}

std::shared_ptr<CameraDevice> CameraDevice::defaultVideoDevice(const std::shared_ptr<SimulatedCamera>& camera) {
    if (!camera || !camera->hasCamera())
        return nullptr;
    return std::make_shared<CameraDevice>(camera);
}

// Asks the shared camera, as requestAccess does, even if the caller's own device was built on
// another one.
CameraAuthorizationStatus CameraDevice::authorizationStatus() {
    return SimulatedCamera::shared()->authorizationStatus();
}

void CameraDevice::requestAccess(std::function<void(bool granted)> granted) {
    SimulatedCamera::shared()->requestAccess(std::move(granted));
}

CameraDevice::CameraDevice(std::shared_ptr<SimulatedCamera> camera)
    : camera_(std::move(camera)) {}

// Asked anew on each torch change, so taking the camera or its torch away makes later changes fail
// even under a lock already held.
bool CameraDevice::hasTorch() const {
    return camera_->hasCamera() && camera_->hasTorch();
}

bool CameraDevice::lockForConfiguration() {
    if (locked_)
        return true;
    // The camera has the last word: if it refuses, locked_ stays false and the torch setters keep
    // returning false.
    locked_ = camera_->lockForConfiguration();
    return locked_;
}

void CameraDevice::unlockForConfiguration() {
    if (!locked_)
        return;
    // Cleared first, so a repeated unlock does nothing and the camera is told once per lock.
    locked_ = false;
    camera_->unlockForConfiguration();
}

bool CameraDevice::setTorchMode(TorchMode mode) {
    if (!locked_ || !hasTorch())
        return false;
    // Plain on means full level, 1.0; off passes 0.0, so no earlier level lingers in the call.
    camera_->setTorch(mode, mode == TorchMode::on ? maxTorchLevel : 0.0f);
    return true;
}

bool CameraDevice::setTorchModeOnWithLevel(float level) {
    if (!locked_ || !hasTorch() || !(level > 0.0f && level <= maxTorchLevel))
        return false;
    camera_->setTorch(TorchMode::on, level);
    return true;
}

TorchMode CameraDevice::torchMode() const {
    return camera_->torchMode();
}

// A non-null result means the input could be opened, not that the user has agreed. When the status
// is not determined this starts the request with no callback, so whoever needs the outcome must
// read the authorization status later. The availability checks come first, so a missing or failing
// camera causes no prompt.
std::shared_ptr<CameraInput> CameraInput::make(const std::shared_ptr<CameraDevice>& device,
                                                                std::string* error) {
    if (!device || !device->camera()->hasCamera() || device->camera()->inputFails()) {
        if (error)
            *error = "the camera cannot be opened";
        return nullptr;
    }
    // As on the phone: the first use of the camera asks the user, who has not been asked yet. The
    // input is made all the same; it gives pictures once the user allows it.
    if (device->camera()->authorizationStatus() == CameraAuthorizationStatus::notDetermined)
        device->camera()->requestAccess(nullptr);
    return std::make_shared<CameraInput>(device);
}

// ---- Video data output

void VideoFrameOutput::setDelegate(
    std::weak_ptr<VideoFrameDelegate> delegate, std::shared_ptr<DispatchQueue> queue) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
    queue_ = std::move(queue);
}

std::shared_ptr<DispatchQueue> VideoFrameOutput::delegateQueue() const {
    std::lock_guard lock(mutex_);
    return queue_;
}

bool VideoFrameOutput::deliver(std::shared_ptr<const std::vector<std::uint8_t>> encoded, int width,
                                       int height) {
    std::shared_ptr<DispatchQueue> queue;
    {
        std::lock_guard lock(mutex_);
        if (!queue_ || delegate_.expired() || !encoded)
            return false;
        // Frames still waiting on the queue count as well as the one being handled. If a frame is
        // queued and two more arrive before it finishes, dropped_ grows by 2 and one picture is
        // delivered.
        if (discardsLate_ && inFlight_ > 0) {
            ++dropped_;
            return false;
        }
        ++inFlight_;
        // The local copy keeps the queue alive for the call below, which is made after the mutex
        // is released, even if setDelegate swaps it in between.
        queue = queue_;
    }
    // Decoding happens on the delegate's queue too: the main thread never touches the pixels.
    queue->async([weak = weak_from_this(), encoded = std::move(encoded), width, height] {
        auto self = weak.lock();
        if (!self)
            return;
        std::shared_ptr<VideoFrameDelegate> delegate;
        {
            // Held just for the lookup. Keeping the mutex through captureOutput would deadlock a
            // delegate that calls droppedFrameCount or setDelegate, since std::mutex is not
            // recursive.
            std::lock_guard lock(self->mutex_);
            delegate = self->delegate_.lock();
        }
        if (delegate) {
            if (auto buffer = videoFrameFromImage(*encoded, width, height))
                delegate->captureOutput(*self, *buffer);
        }
        std::lock_guard lock(self->mutex_);
        // Lowered after the delegate returns, which is what makes a slow delegate cause drops. A
        // picture that fails to decode lowers it too.
        --self->inFlight_;
    });
    return true;
}

std::size_t VideoFrameOutput::droppedFrameCount() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

// ---- Session

std::shared_ptr<CaptureSession> CaptureSession::make() {
    // The constructor is private, which rules out make_shared here. Sessions must be owned by a
    // shared_ptr because startRunning calls shared_from_this.
    return std::shared_ptr<CaptureSession>(new CaptureSession());
}

CaptureSession::~CaptureSession() {
    if (runningOn_)
        runningOn_->sessionStopped(this);
}

// Takes effect with the next frame to arrive, also while running. Frames already queued keep the
// size they were delivered with.
void CaptureSession::setSessionPreset(SessionPreset preset) {
    std::lock_guard lock(mutex_);
    preset_ = preset;
}

SessionPreset CaptureSession::sessionPreset() const {
    std::lock_guard lock(mutex_);
    return preset_;
}

void CaptureSession::beginConfiguration() {
    std::lock_guard lock(mutex_);
    ++configurationDepth_;
}

void CaptureSession::commitConfiguration() {
    std::lock_guard lock(mutex_);
    // A commit without a matching begin leaves the depth at 0 instead of going negative; begin,
    // begin, commit leaves 1.
    if (configurationDepth_ > 0)
        --configurationDepth_;
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureInput>& input) const {
    std::lock_guard lock(mutex_);
    // One camera at a time, and the same input only once.
    return input && inputs_.empty();
}

void CaptureSession::addInput(std::shared_ptr<CaptureInput> input) {
    // Must come before the lock below, because canAddInput takes the same mutex. A null or second
    // input is ignored without notice, so callers that need to know ask canAddInput first.
    if (!canAddInput(input))
        return;
    std::lock_guard lock(mutex_);
    inputs_.push_back(std::move(input));
    if (!outputs_.empty() && connections_.empty())
        for (std::size_t i = 0; i < outputs_.size(); ++i)
            connections_.push_back(std::make_shared<CaptureConnection>());
}

void CaptureSession::removeInput(const std::shared_ptr<CaptureInput>& input) {
    std::lock_guard lock(mutex_);
    std::erase(inputs_, input);
    if (inputs_.empty())
        connections_.clear();
}

std::vector<std::shared_ptr<CaptureInput>> CaptureSession::inputs() const {
    std::lock_guard lock(mutex_);
    return inputs_;
}

bool CaptureSession::canAddOutput(const std::shared_ptr<CaptureOutput>& output) const {
    std::lock_guard lock(mutex_);
    return output && outputs_.empty();
}

void CaptureSession::addOutput(std::shared_ptr<CaptureOutput> output) {
    if (!canAddOutput(output))
        return;
    std::lock_guard lock(mutex_);
    outputs_.push_back(std::move(output));
    // Without an input the output stays unconnected until addInput makes its connection.
    if (!inputs_.empty())
        connections_.push_back(std::make_shared<CaptureConnection>());
}

void CaptureSession::removeOutput(const std::shared_ptr<CaptureOutput>& output) {
    std::lock_guard lock(mutex_);
    auto it = std::find(outputs_.begin(), outputs_.end(), output);
    if (it == outputs_.end())
        return;
    auto index = static_cast<std::size_t>(it - outputs_.begin());
    outputs_.erase(it);
    if (index < connections_.size())
        connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<std::shared_ptr<CaptureOutput>> CaptureSession::outputs() const {
    std::lock_guard lock(mutex_);
    return outputs_;
}

std::vector<std::shared_ptr<CaptureConnection>> CaptureSession::connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

// Takes no lock itself: the caller must hold mutex_, as startRunning does. Inputs of other kinds
// are passed over, and null means that none leads to a camera.
std::shared_ptr<SimulatedCamera> CaptureSession::cameraOfInputs() const {
    for (auto& input : inputs_)
        if (auto* device = dynamic_cast<CameraInput*>(input.get()))
            return device->device()->camera();
    return nullptr;
}

void CaptureSession::startRunning() {
    std::shared_ptr<SimulatedCamera> camera;
    {
        std::lock_guard lock(mutex_);
        if (runningOn_)
            return;
        camera = cameraOfInputs();
        // A session without camera or without output runs, but there is nothing to capture.
        if (!camera || outputs_.empty())
            return;
        runningOn_ = camera;
    }
    // Called with the mutex released, since a camera that called back into frameArrived from here
    // would otherwise block on it.
    camera->sessionStarted(shared_from_this());
}

void CaptureSession::stopRunning() {
    std::shared_ptr<SimulatedCamera> camera;
    {
        std::lock_guard lock(mutex_);
        // Taking the pointer out under the mutex means that of two concurrent stops just one
        // reports to the camera. Later frames are then turned away in frameArrived.
        camera = std::move(runningOn_);
        runningOn_.reset();
    }
    if (camera)
        camera->sessionStopped(this);
}

bool CaptureSession::isRunning() const {
    std::lock_guard lock(mutex_);
    return runningOn_ != nullptr;
}

void CaptureSession::frameArrived(const std::shared_ptr<const std::vector<std::uint8_t>>& encoded) {
    std::vector<std::shared_ptr<CaptureOutput>> outputs;
    SessionPreset preset;
    {
        std::lock_guard lock(mutex_);
        // Covers a frame the camera was already sending when the session stopped, and a running
        // session whose input was removed.
        if (!runningOn_ || inputs_.empty())
            return;
        outputs = outputs_;
        preset = preset_;
    }
    for (auto& output : outputs)
        if (auto* video = dynamic_cast<VideoFrameOutput*>(output.get()))
            video->deliver(encoded, preset.width, preset.height);
}

} // namespace hvk
