/*
 * Passes camera frames to a delegate, keeps preview layers linked to their host view and picks the
 * camera system in use. A session hands a frame to `deliver`, which queues it and holds a busy
 * flag until the queued block has run. A host owns its sublayers while a layer points back weakly,
 * so inserting and removing must change both sides together. `current` returns the installed
 * system or else one shared system without a camera.
 */
#include "VestrelCore/Scanner/CaptureSystem.h"

#include "dispatch/DispatchQueue.h"

#include <algorithm>
#include <atomic>

namespace hvk {

void AVCaptureVideoDataOutput::setSampleBufferDelegate(
    std::weak_ptr<AVCaptureVideoDataOutputSampleBufferDelegate> delegate, std::shared_ptr<DispatchQueue> queue) {
    delegate_ = std::move(delegate);
    queue_ = std::move(queue);
}

bool AVCaptureVideoDataOutput::deliver(CMSampleBuffer sampleBuffer) {
    // Checked before the busy flag is touched: a frame refused here queues no block that could
    // clear the flag again.
    if (!queue_ || delegate_.expired())
        return false;
    // With discarding on, the first frame turns the flag from false to true and goes on; a second
    // one finds true and is dropped until the first block ends. With discarding off, frames simply
    // queue up.
    if (alwaysDiscardsLateVideoFrames_ && busy_.exchange(true))
        return false;
    // The setting is copied with the frame, so turning discarding off before the block runs still
    // clears the flag that this frame set.
    queue_->async([weakSelf = weak_from_this(), delegate = delegate_, sampleBuffer = std::move(sampleBuffer),
                   discards = alwaysDiscardsLateVideoFrames_] {
        if (auto receiver = delegate.lock())
            receiver->captureOutput(sampleBuffer);
        if (auto self = weakSelf.lock(); self && discards)
            self->busy_ = false;
    });
    return true;
}

void UIView::insertSublayer(const std::shared_ptr<CALayer>& layer, std::size_t index) {
    if (!layer)
        return;
    // Keep it alive while it leaves its old host.
    const auto keep = layer;
    // Taken out before the index is clamped: moving one of three layers to index 3 within its own
    // host leaves two, so the index becomes 2, the end.
    layer->removeFromSuperlayer();
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->superlayer_ = weak_from_this();
}

void CALayer::removeFromSuperlayer() {
    auto host = superlayer_.lock();
    superlayer_.reset();
    if (!host)
        return;
    // If the host holds the last reference, the erase destroys this layer, so nothing of it may be
    // used afterwards.
    auto& layers = host->sublayers_;
    layers.erase(std::remove_if(layers.begin(), layers.end(), [this](const auto& layer) { return layer.get() == this; }),
                 layers.end());
}

namespace {

// A device without camera whose access was never asked for: every request is refused.
class NoCameraSystem final : public CaptureSystem {
public:
    class Session final : public AVCaptureSession {
    public:
        void setSessionPreset(AVCaptureSessionPreset preset) override { preset_ = preset; }
        AVCaptureSessionPreset sessionPreset() const override { return preset_; }
        void beginConfiguration() override {}
        void commitConfiguration() override {}
        bool canAddInput(const std::shared_ptr<AVCaptureDeviceInput>&) const override { return false; }
        void addInput(std::shared_ptr<AVCaptureDeviceInput>) override {}
        void removeInput(const std::shared_ptr<AVCaptureDeviceInput>&) override {}
        std::vector<std::shared_ptr<AVCaptureDeviceInput>> inputs() const override { return {}; }
        bool canAddOutput(const std::shared_ptr<AVCaptureVideoDataOutput>&) const override { return false; }
        void addOutput(std::shared_ptr<AVCaptureVideoDataOutput>) override {}
        void removeOutput(const std::shared_ptr<AVCaptureVideoDataOutput>&) override {}
        std::vector<std::shared_ptr<AVCaptureVideoDataOutput>> outputs() const override { return {}; }
        std::vector<std::shared_ptr<AVCaptureConnection>> connections() const override { return {}; }
        void startRunning() override {}
        void stopRunning() override {}
        bool isRunning() const override { return false; }

    private:
        AVCaptureSessionPreset preset_ = AVCaptureSessionPreset::high;
    };

    std::shared_ptr<AVCaptureSession> makeSession() override { return std::make_shared<Session>(); }
    std::shared_ptr<AVCaptureDevice> defaultVideoDevice() override { return nullptr; }
    std::shared_ptr<AVCaptureDeviceInput> makeDeviceInput(const std::shared_ptr<AVCaptureDevice>&) override {
        return nullptr;
    }
    AVAuthorizationStatus authorizationStatus() override { return AVAuthorizationStatus::notDetermined; }
    // Answers on the caller's thread, before this call returns.
    void requestAccess(std::function<void(bool)> completion) override {
        if (completion)
            completion(false);
    }
    std::optional<UIInterfaceOrientation> keyWindowInterfaceOrientation() override { return std::nullopt; }
};

std::shared_ptr<CaptureSystem>& installedSystem() {
    static std::shared_ptr<CaptureSystem> system;
    return system;
}

} // namespace

std::shared_ptr<CaptureSystem> CaptureSystem::current() {
    // Loaded atomically, as `setCurrent` may replace the pointer from another thread.
    auto system = std::atomic_load(&installedSystem());
    if (system)
        return system;
    static const auto noCamera = std::make_shared<NoCameraSystem>();
    return noCamera;
}

void CaptureSystem::setCurrent(std::shared_ptr<CaptureSystem> system) {
    std::atomic_store(&installedSystem(), std::move(system));
}

} // namespace hvk
