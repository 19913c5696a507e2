/*
 * Reads QR codes from camera frames and hands them to a delegate on the scheduler chosen with it.
 * captureOutput() runs the detector over one frame and collects the results in FrameCodes, then
 * report() delivers them. The mutex guards the types, the delegate and the queue, and is released
 * before anything is scheduled.
 */
#include "VestrelAuthenticationCore/Activation/ActivationCodeScannerCapture.h"

#include "qrbill/PLVDetector.h"

#include <algorithm>

namespace hvk {

namespace {

/// Collects the codes of one frame, in the order the reader finds them.
class FrameCodes final : public PLVDetectorDelegate {
public:
    void paymentInformationDetector(PLVDetector&, std::shared_ptr<const PLVScannerObject> found) override {
        if (found)
            objects.push_back(AVMetadataMachineReadableCodeObject{AVMetadataObjectType::qr, found->rawData});
    }
    AVMetadataObjects objects;
};

} // namespace

AVCaptureMetadataOutput::AVCaptureMetadataOutput() {
    videoOutput_->pixelFormatType = kCVPixelFormatType_32BGRA;
    // Frames that arrive while one is still being read are dropped, so slow detection builds no
    // backlog.
    videoOutput_->setAlwaysDiscardsLateVideoFrames(true);
}

void AVCaptureMetadataOutput::setMetadataObjectsDelegate(std::weak_ptr<AVCaptureMetadataOutputObjectsDelegate> delegate,
                                                         SchedulerPtr queue) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
    queue_ = std::move(queue);
}

void AVCaptureMetadataOutput::setMetadataObjectTypes(std::vector<AVMetadataObjectType> types) {
    std::lock_guard lock(mutex_);
    types_ = std::move(types);
}

std::vector<AVMetadataObjectType> AVCaptureMetadataOutput::metadataObjectTypes() const {
    std::lock_guard lock(mutex_);
    return types_;
}

void AVCaptureMetadataOutput::captureOutput(const CMSampleBuffer& sampleBuffer) {
    // Without requested types the costly detection is skipped altogether.
    if (metadataObjectTypes().empty())
        return;
    // Every QR code counts, Swiss QR bills included: what the text means is the caller's concern.
    auto codes = std::make_shared<FrameCodes>();
    PLVDetector detector;
    detector.setDelegate(codes);
    detector.processBuffer(sampleBuffer.pixels, PLVDetectionMode::all);
    report(std::move(codes->objects));
}

void AVCaptureMetadataOutput::report(AVMetadataObjects objects) {
    std::weak_ptr<AVCaptureMetadataOutputObjectsDelegate> delegate;
    SchedulerPtr queue;
    {
        std::lock_guard lock(mutex_);
        // The types are tested again because they may have been cleared while the frame was being
        // read.
        if (objects.empty() || types_.empty())
            return;
        delegate = delegate_;
        queue = queue_;
    }
    if (!queue)
        return;
    // Captures the delegate weakly and locks it only when the task runs, so a delegate destroyed
    // in between is neither kept alive nor called.
    queue->schedule([delegate, objects = std::move(objects)] {
        if (auto receiver = delegate.lock())
            receiver->metadataOutput(objects);
    });
}

} // namespace hvk
