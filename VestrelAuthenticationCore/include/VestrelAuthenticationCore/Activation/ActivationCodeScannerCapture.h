#pragma once
// The machine-readable codes of a capture session: the output recognises codes in the camera's
// frames (the frames never reach the app) and hands the codes of each frame to its delegate on the
// delegate's queue. It rides on the session as a video data output of its own.
#include "VestrelCore/Scanner/CaptureSystem.h"
#include "dispatch/Scheduler.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

enum class AVMetadataObjectType { qr };

/// One code found in a frame; `stringValue` is none when the code carries no text.
struct AVMetadataMachineReadableCodeObject {
    AVMetadataObjectType type = AVMetadataObjectType::qr;
    std::optional<std::string> stringValue;
};

/// What the output reports: the codes of one frame, first found first. An entry that is none
/// stands for an object that is no machine-readable code.
using AVMetadataObjects = std::vector<std::optional<AVMetadataMachineReadableCodeObject>>;

class AVCaptureMetadataOutputObjectsDelegate {
public:
    virtual ~AVCaptureMetadataOutputObjectsDelegate() = default;
    virtual void metadataOutput(const AVMetadataObjects& objects) = 0;
};

class AVCaptureMetadataOutput : public AVCaptureVideoDataOutputSampleBufferDelegate,
                                public std::enable_shared_from_this<AVCaptureMetadataOutput> {
public:
    AVCaptureMetadataOutput();

    /// The frames the session hands over; add this to the session.
    const std::shared_ptr<AVCaptureVideoDataOutput>& videoOutput() const { return videoOutput_; }

    /// The delegate is held weakly and called on `queue`.
    void setMetadataObjectsDelegate(std::weak_ptr<AVCaptureMetadataOutputObjectsDelegate> delegate, SchedulerPtr queue);
    void setMetadataObjectTypes(std::vector<AVMetadataObjectType> types);
    std::vector<AVMetadataObjectType> metadataObjectTypes() const;

    /// Reports the codes of a frame's picture (frame queue).
    void captureOutput(const CMSampleBuffer& sampleBuffer) override;
    /// Reports found codes as if a frame had shown them (any thread); nothing for an empty list or
    /// while no code type is asked for.
    void report(AVMetadataObjects objects);

private:
    mutable std::mutex mutex_;
    std::shared_ptr<AVCaptureVideoDataOutput> videoOutput_ = std::make_shared<AVCaptureVideoDataOutput>();
    std::weak_ptr<AVCaptureMetadataOutputObjectsDelegate> delegate_;
    SchedulerPtr queue_;
    std::vector<AVMetadataObjectType> types_;
};

} // namespace hvk
