/*
 * Stands in for the capture hardware, so that scanner code can be driven without a camera and with
 * the test's own timing. The system hands out sessions, one device and inputs, and keeps a pointer
 * to each session it made, so a test can inspect what was done to it. A start can be held: the
 * calling thread then sits in `startRunning` until the test releases it. One mutex and one
 * condition variable cover that handshake; the input and output lists and the configuration depth
 * have no lock, so calls touching them must not overlap.
 */
#pragma once
// A camera for scanner tests: a session that records what is added and whether it runs, a
// device with a torch, and the authorization and orientation the test sets.
#include "VestrelCore/Scanner/CaptureSystem.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace hvk::fixtures {

class FakeCaptureSession final : public AVCaptureSession {
public:
    // Adding does not consult these two switches, so a refusal takes effect through a caller that
    // asks `canAddInput` or `canAddOutput` first.
    bool acceptsInput = true;
    bool acceptsOutput = true;
    /// While true, `startRunning` waits for `releaseStart`.
    bool holdStart = false;

    void setSessionPreset(AVCaptureSessionPreset preset) override { preset_ = preset; }
    AVCaptureSessionPreset sessionPreset() const override { return preset_; }
    // Tracks nesting depth: begin, begin, commit leaves 1, and a balanced sequence ends at 0.
    void beginConfiguration() override { ++configurations_; }
    void commitConfiguration() override { --configurations_; }
    bool canAddInput(const std::shared_ptr<AVCaptureDeviceInput>&) const override { return acceptsInput; }
    void addInput(std::shared_ptr<AVCaptureDeviceInput> input) override { inputs_.push_back(std::move(input)); }
    // Matches by pointer identity; an input that is not in the list changes nothing.
    void removeInput(const std::shared_ptr<AVCaptureDeviceInput>& input) override {
        inputs_.erase(std::remove(inputs_.begin(), inputs_.end(), input), inputs_.end());
    }
    std::vector<std::shared_ptr<AVCaptureDeviceInput>> inputs() const override { return inputs_; }
    bool canAddOutput(const std::shared_ptr<AVCaptureVideoDataOutput>&) const override { return acceptsOutput; }
    void addOutput(std::shared_ptr<AVCaptureVideoDataOutput> output) override { outputs_.push_back(std::move(output)); }
    void removeOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output) override {
        outputs_.erase(std::remove(outputs_.begin(), outputs_.end(), output), outputs_.end());
    }
    std::vector<std::shared_ptr<AVCaptureVideoDataOutput>> outputs() const override { return outputs_; }
    std::vector<std::shared_ptr<AVCaptureConnection>> connections() const override { return connections_; }
    void startRunning() override {
        {
            // The call is counted and announced before the wait, so `waitForStartCalls(1)`
            // succeeds while the start is still held. Waiting gives up the mutex, which lets
            // `releaseStart` take it.
            std::unique_lock lock(mutex_);
            startCalls_++;
            changed_.notify_all();
            changed_.wait(lock, [this] { return !holdStart; });
        }
        running_ = true;
        // A waiter that saw the flag false under the mutex is asleep by the time this lock is
        // granted, so the notification reaches it. Without the lock it could fall between the
        // waiter's check and its sleep.
        std::lock_guard lock(mutex_);
        changed_.notify_all();
    }
    // Does not end a held start: stopping during the hold leaves the flag false, and the later
    // release still turns it true.
    void stopRunning() override {
        running_ = false;
        ++stopCalls_;
    }
    bool isRunning() const override { return running_; }

    void releaseStart() {
        std::lock_guard lock(mutex_);
        holdStart = false;
        changed_.notify_all();
    }
    /// Waits until `startRunning` was called `count` times (false after two seconds).
    bool waitForStartCalls(int count) {
        // `count` is a total since the session was made, not a number of new calls: after two
        // starts, waiting for 1 returns at once.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(2), [&] { return startCalls_ >= count; });
    }
    /// True when `startRunning` has returned; false after two seconds.
    bool waitUntilRunning() {
        // The condition is the running flag itself, so a session that was started and stopped
        // again makes this wait out its time.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(2), [&] { return running_.load(); });
    }
    int startCalls() const {
        std::lock_guard lock(mutex_);
        return startCalls_;
    }
    int stopCalls() const { return stopCalls_; }
    int openConfigurations() const { return configurations_; }

    // Public, so a test can inspect or replace them; both exist from the start, whatever outputs
    // are added.
    std::vector<std::shared_ptr<AVCaptureConnection>> connections_{std::make_shared<AVCaptureConnection>(),
                                                                    std::make_shared<AVCaptureConnection>()};

private:
    AVCaptureSessionPreset preset_ = AVCaptureSessionPreset::high;
    std::vector<std::shared_ptr<AVCaptureDeviceInput>> inputs_;
    std::vector<std::shared_ptr<AVCaptureVideoDataOutput>> outputs_;
    int configurations_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int startCalls_ = 0;
    // Atomic because `startRunning` writes it outside the mutex and `isRunning` reads it without
    // one.
    std::atomic<bool> running_{false};
    std::atomic<int> stopCalls_{0};
};

class FakeCaptureDevice final : public AVCaptureDevice {
public:
    bool torch = true;
    bool lockable = true;
    bool torchCanBeSwitchedOn = true;
    /// What happened, in order: "lock", "off", "on", "level 1.000000", "unlock".
    std::vector<std::string> log;

    bool hasTorch() const override { return torch; }
    // A refused lock leaves no entry in the log.
    bool lockForConfiguration() override {
        if (!lockable)
            return false;
        log.push_back("lock");
        return true;
    }
    void unlockForConfiguration() override { log.push_back("unlock"); }
    void setTorchMode(AVCaptureTorchMode mode) override { log.push_back(mode == AVCaptureTorchMode::on ? "on" : "off"); }
    // A refused attempt is logged too. `std::to_string` writes six decimals, so 0.5 becomes "level
    // 0.500000".
    bool setTorchModeOnWithLevel(float level) override {
        log.push_back("level " + std::to_string(level));
        return torchCanBeSwitchedOn;
    }
};

class FakeCaptureSystem final : public CaptureSystem {
public:
    std::shared_ptr<FakeCaptureDevice> device = std::make_shared<FakeCaptureDevice>();
    bool inputCanBeMade = true;
    AVAuthorizationStatus status = AVAuthorizationStatus::authorized;
    /// The answer to an access request, given at once on the calling thread.
    bool grantsAccess = true;
    int accessRequests = 0;
    std::optional<UIInterfaceOrientation> orientation = UIInterfaceOrientation::portrait;
    std::vector<std::shared_ptr<FakeCaptureSession>> sessions;
    /// Applied to every new session.
    bool sessionsAcceptInput = true;
    bool sessionsAcceptOutput = true;

    std::shared_ptr<AVCaptureSession> makeSession() override {
        auto session = std::make_shared<FakeCaptureSession>();
        // The switches are copied at creation: changing them later affects the next session, not
        // those already made.
        session->acceptsInput = sessionsAcceptInput;
        session->acceptsOutput = sessionsAcceptOutput;
        sessions.push_back(session);
        return session;
    }
    std::shared_ptr<AVCaptureDevice> defaultVideoDevice() override { return device; }
    std::shared_ptr<AVCaptureDeviceInput> makeDeviceInput(const std::shared_ptr<AVCaptureDevice>&) override {
        return inputCanBeMade ? std::make_shared<AVCaptureDeviceInput>() : nullptr;
    }
    AVAuthorizationStatus authorizationStatus() override { return status; }
    void requestAccess(std::function<void(bool)> completion) override {
        // Counted first, so the completion already sees the new total. It runs before this
        // function returns, and `status` stays as the test set it whatever the answer.
        ++accessRequests;
        completion(grantsAccess);
    }
    std::optional<UIInterfaceOrientation> keyWindowInterfaceOrientation() override { return orientation; }
};

} // namespace hvk::fixtures
