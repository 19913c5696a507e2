/*
 * Drives capture sessions, access requests and the torch against simulated cameras made afresh for
 * each test or table row, so no state carries over. A delivered picture goes through the session
 * to the output, which calls a recording delegate on its queue; the test thread reads what was
 * recorded. Two kinds of waiting keep this free of sleeps: waitForFrames until a frame is
 * recorded, and drain until the queue has run an empty block. The access tests swap the delegate
 * for presenters that answer at once or when told to.
 */
#include "CameraFrames.h"
#include "camera/SimulatedCamera.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;

// What the delegate notes of one frame; onQueue tells whether the callback ran on the queue given
// to the output.
struct Frame {
    int width, height;
    bool onQueue;
};

// Records frames on the queue's thread while the test looks on from its own, so the mutex guards
// frames and open. Shutting the gate makes the delegate look busy: the callback stays inside
// captureOutput until setOpen(true).
class RecordingDelegate final : public VideoFrameDelegate {
public:
    std::shared_ptr<DispatchQueue> queue;
    void captureOutput(CaptureOutput&, const VideoFrame& buffer) override {
        std::unique_lock lock(mutex);
        frames.push_back({buffer.width, buffer.height, queue && queue->isCurrent()});
        // Must come before the wait for the gate: waitForFrames then returns while the delegate is
        // still held, which the dropping test builds on.
        changed.notify_all();
        // Holds the queue while the test keeps the gate shut.
        changed.wait(lock, [this] { return open; });
    }
    bool waitForFrames(std::size_t count) {
        std::unique_lock lock(mutex);
        // Counts all frames since the delegate was made, so a second wait asks for 2. After five
        // seconds it gives false, and a lost frame fails the test instead of hanging it.
        return changed.wait_for(lock, 5s, [&] { return frames.size() >= count; });
    }
    void setOpen(bool value) {
        std::lock_guard lock(mutex);
        open = value;
        changed.notify_all();
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return frames.size();
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Frame> frames;
    // Starts open, so tests that never touch the gate are not held up.
    bool open = true;
};

// A whole chain from camera to delegate, with permission already given. The 320 x 180 picture has
// the preset's shape: 1280 / 320 and 720 / 180 are both 4.
struct Rig {
    std::shared_ptr<SimulatedCamera> camera = SimulatedCamera::make();
    std::shared_ptr<CaptureSession> session = CaptureSession::make();
    std::shared_ptr<VideoFrameOutput> output = std::make_shared<VideoFrameOutput>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<DispatchQueue> queue = DispatchQueue::make("com.scanning.queue");
    std::shared_ptr<const std::vector<std::uint8_t>> picture =
        std::make_shared<std::vector<std::uint8_t>>(fixtures::twoColourJPEG(320, 180, 0x101010, 0xF0F0F0));

    Rig() {
        camera->setAuthorizationStatus(CameraAuthorizationStatus::authorized);
        session->setSessionPreset(preset1280x720);
        delegate->queue = queue;
        output->setAlwaysDiscardsLateVideoFrames(true);
        output->setDelegate(delegate, queue);
    }
    // The ASSERT macros return from the function they stand in, which is why this returns void. A
    // failure here marks the test as failed but does not end the test's own body.
    void configure() {
        session->beginConfiguration();
        auto input = CameraInput::make(CameraDevice::defaultVideoDevice(camera));
        ASSERT_TRUE(input);
        ASSERT_TRUE(session->canAddInput(input));
        session->addInput(input);
        ASSERT_TRUE(session->canAddOutput(output));
        session->addOutput(output);
        session->commitConfiguration();
    }
    // Needed after waitForFrames too, which can return while the delegate is still inside its
    // callback; a frame delivered at that moment could count as late.
    void drain() { queue->sync([] {}); }
};

TEST(CaptureSession, TheCameraIsOnOnlyWhileARunningSessionHasTheUsersPermission) {
    Rig rig;
    // Undoes the permission that Rig gives, before the observer is set, so the list starts with
    // the first real change.
    rig.camera->setAuthorizationStatus(CameraAuthorizationStatus::notDetermined);
    std::vector<bool> capturing;
    rig.camera->onCapturing([&](bool on) { capturing.push_back(on); });
    rig.configure();
    rig.session->startRunning();
    EXPECT_TRUE(rig.session->isRunning()) << "the session runs while the user is asked";
    EXPECT_FALSE(rig.camera->isCapturing());
    rig.camera->setAuthorizationStatus(CameraAuthorizationStatus::authorized);
    EXPECT_TRUE(rig.camera->isCapturing());
    rig.camera->setAuthorizationStatus(CameraAuthorizationStatus::denied);
    EXPECT_FALSE(rig.camera->isCapturing()) << "access taken away turns the camera off";
    rig.camera->setAuthorizationStatus(CameraAuthorizationStatus::restricted);
    rig.session->stopRunning();
    // Two entries only: going from denied to restricted and then stopping leave the camera off, so
    // neither is announced.
    EXPECT_EQ(capturing, (std::vector<bool>{true, false}));
}

TEST(CaptureSession, RunningSessionGetsPresetFramesOnTheOutputsQueue) {
    Rig rig;
    std::vector<bool> capturing;
    rig.camera->onCapturing([&](bool on) { capturing.push_back(on); });
    rig.configure();
    // One input and one output make one connection; with the output alone there is none, as a
    // later test checks.
    EXPECT_EQ(rig.session->connections().size(), 1u);

    rig.camera->deliverFrame(rig.picture); // not running yet
    rig.drain();
    EXPECT_EQ(rig.delegate->count(), 0u);

    rig.session->startRunning();
    EXPECT_TRUE(rig.session->isRunning());
    EXPECT_TRUE(rig.camera->isCapturing());
    rig.camera->deliverFrame(rig.picture);
    ASSERT_TRUE(rig.delegate->waitForFrames(1));
    // Lets the first callback end, or the second frame might be dropped as late.
    rig.drain();
    rig.camera->deliverFrame(rig.picture);
    ASSERT_TRUE(rig.delegate->waitForFrames(2));
    // Both frames have been recorded and no other is on its way, so the list can be read here
    // without the mutex.
    for (const auto& frame : rig.delegate->frames) {
        EXPECT_EQ(frame.width, 1280);
        EXPECT_EQ(frame.height, 720);
        EXPECT_TRUE(frame.onQueue);
    }

    rig.session->stopRunning();
    EXPECT_FALSE(rig.camera->isCapturing());
    rig.camera->deliverFrame(rig.picture);
    rig.drain();
    EXPECT_EQ(rig.delegate->count(), 2u);
    EXPECT_EQ(capturing, (std::vector<bool>{true, false}));
}

TEST(CaptureSession, FramesArrivingWhileTheDelegateIsBusyAreDropped) {
    Rig rig;
    rig.configure();
    rig.session->startRunning();
    // With the gate shut, the first frame occupies the queue and the next three find the delegate
    // busy.
    rig.delegate->setOpen(false);
    rig.camera->deliverFrame(rig.picture);
    ASSERT_TRUE(rig.delegate->waitForFrames(1));
    for (int i = 0; i < 3; ++i)
        rig.camera->deliverFrame(rig.picture);
    // Read straight after delivery, so a drop has to be counted before deliverFrame returns.
    EXPECT_EQ(rig.output->droppedFrameCount(), 3u);
    rig.delegate->setOpen(true);
    rig.drain();
    // Still 1 after draining: the dropped frames do not turn up late.
    EXPECT_EQ(rig.delegate->count(), 1u);

    // An output that keeps late frames queues them all.
    rig.output->setAlwaysDiscardsLateVideoFrames(false);
    rig.delegate->setOpen(false);
    rig.camera->deliverFrame(rig.picture);
    // The second frame recorded in all, now holding the queue; the one delivered next has to wait
    // behind it and becomes the third.
    ASSERT_TRUE(rig.delegate->waitForFrames(2));
    rig.camera->deliverFrame(rig.picture);
    rig.delegate->setOpen(true);
    ASSERT_TRUE(rig.delegate->waitForFrames(3));
    // Unchanged from the first part, so nothing was dropped after the setting changed.
    EXPECT_EQ(rig.output->droppedFrameCount(), 3u);
    rig.session->stopRunning();
}

TEST(CaptureSession, NoPictureWithoutPermissionOrWithoutCamera) {
    for (auto status : {CameraAuthorizationStatus::notDetermined, CameraAuthorizationStatus::denied,
                        CameraAuthorizationStatus::restricted}) {
        SCOPED_TRACE(authorizationStatusName(status));
        Rig rig;
        rig.configure();
        // Set after configure(), so the input was made with permission and the status alone keeps
        // the picture away.
        rig.camera->setAuthorizationStatus(status);
        rig.session->startRunning();
        rig.camera->deliverFrame(rig.picture);
        rig.drain();
        EXPECT_EQ(rig.delegate->count(), 0u);
    }

    Rig broken;
    // A failing input and a missing camera show at different steps: the first still gives a device
    // but no input, the second not even a device.
    broken.camera->setInputFails(true);
    EXPECT_TRUE(CameraDevice::defaultVideoDevice(broken.camera));
    EXPECT_FALSE(CameraInput::make(CameraDevice::defaultVideoDevice(broken.camera)));
    broken.camera->setHasCamera(false);
    EXPECT_FALSE(CameraDevice::defaultVideoDevice(broken.camera));

    // A session with an output but no input runs without capturing anything.
    Rig noInput;
    noInput.session->addOutput(noInput.output);
    noInput.session->startRunning();
    EXPECT_FALSE(noInput.camera->isCapturing());
    EXPECT_TRUE(noInput.session->connections().empty());
}

TEST(CaptureSession, RemovingInputAndOutputLetsTheNextStartBuildItAgain) {
    Rig rig;
    rig.configure();
    // The session takes one input and one output; even newly made ones are refused while those
    // places are filled.
    EXPECT_FALSE(rig.session->canAddInput(CameraInput::make(CameraDevice::defaultVideoDevice(rig.camera))));
    EXPECT_FALSE(rig.session->canAddOutput(std::make_shared<VideoFrameOutput>()));
    rig.session->startRunning();
    rig.session->stopRunning();
    rig.session->removeInput(rig.session->inputs().front());
    rig.session->removeOutput(rig.session->outputs().front());
    EXPECT_TRUE(rig.session->inputs().empty());
    EXPECT_TRUE(rig.session->outputs().empty());
    // Reuses the same output with a new input, and its assertions check again that both can be
    // added.
    rig.configure();
    rig.session->startRunning();
    rig.camera->deliverFrame(rig.picture);
    EXPECT_TRUE(rig.delegate->waitForFrames(1));
    // Lets the callback finish before the rig is destroyed.
    rig.drain();
}

TEST(CaptureSession, ReleasingARunningSessionTurnsTheCameraOff) {
    Rig rig;
    std::vector<bool> capturing;
    rig.camera->onCapturing([&](bool on) { capturing.push_back(on); });
    rig.configure();
    rig.session->startRunning();
    ASSERT_TRUE(rig.camera->isCapturing());
    // Works only if nothing else owns the session: the camera lists it weakly, and its destructor
    // reports the stop by address.
    rig.session.reset();
    EXPECT_FALSE(rig.camera->isCapturing());
    EXPECT_EQ(capturing, (std::vector<bool>{true, false})) << "the page's camera goes off too";
}

// Answers from another thread and waits there until the answer has been handled, so requestAccess
// returns with the result in place. The answer locks the camera's mutex, so this would deadlock if
// the camera held it while calling present.
class AnsweringPresenter final : public CameraAccessPresenter {
public:
    explicit AnsweringPresenter(bool allow)
        : allow_(allow) {}
    void present(std::function<void(bool)> answer) override {
        ++asked;
        // The system answers on a queue of its own.
        std::async(std::launch::async, [answer, allow = allow_] { answer(allow); }).wait();
    }
    int asked = 0;

private:
    bool allow_;
};

TEST(CameraAccess, RequestAsksOnlyWhileUndecided) {
    struct Case {
        const char* name;
        CameraAuthorizationStatus before;
        std::optional<bool> userAllows; // none: no one to ask
        bool granted;
        int asked;
        CameraAuthorizationStatus after;
    };
    using S = CameraAuthorizationStatus;
    // In the decided rows the user would answer against the status, such as true for denied and
    // false for authorized, so a prompt shown by mistake would change the result.
    const Case cases[] = {
        {"undecided, allowed", S::notDetermined, true, true, 1, S::authorized},
        {"undecided, refused", S::notDetermined, false, false, 1, S::denied},
        {"undecided, no prompt", S::notDetermined, std::nullopt, false, 0, S::notDetermined},
        {"denied earlier", S::denied, true, false, 0, S::denied},
        {"restricted", S::restricted, true, false, 0, S::restricted},
        {"allowed earlier", S::authorized, false, true, 0, S::authorized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto camera = SimulatedCamera::make();
        camera->setAuthorizationStatus(c.before);
        std::shared_ptr<AnsweringPresenter> presenter;
        if (c.userAllows) {
            presenter = std::make_shared<AnsweringPresenter>(*c.userAllows);
            camera->setAccessPresenter(presenter);
        }
        std::vector<CameraAuthorizationStatus> announced;
        // Registered after the starting status is set, so only changes made by the request are
        // counted.
        camera->onAuthorizationStatus([&](CameraAuthorizationStatus s) { announced.push_back(s); });
        std::optional<bool> granted;
        camera->requestAccess([&](bool g) { granted = g; });
        // Tests that the callback ran, not what it said: an optional holding false passes here,
        // and the next line checks the value.
        ASSERT_TRUE(granted);
        EXPECT_EQ(*granted, c.granted);
        EXPECT_EQ(presenter ? presenter->asked : 0, c.asked);
        EXPECT_EQ(camera->authorizationStatus(), c.after);
        EXPECT_EQ(announced.size(), c.after != c.before ? 1u : 0u);
    }
}

/// A prompt that stays open until the test answers it.
class OpenPresenter final : public CameraAccessPresenter {
public:
    // Only stores the answer, so the number of stored answers is the number of prompts shown.
    void present(std::function<void(bool)> answer) override { answers.push_back(std::move(answer)); }
    std::vector<std::function<void(bool)>> answers;
};

TEST(CameraAccess, OpeningTheCameraBeforeTheUserWasAskedAsksOnceForEveryone) {
    using S = CameraAuthorizationStatus;
    const struct Case {
        S before;
        bool asks;
    } cases[] = {{S::notDetermined, true}, {S::authorized, false}, {S::denied, false}, {S::restricted, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(authorizationStatusName(c.before));
        auto camera = SimulatedCamera::make();
        camera->setAuthorizationStatus(c.before);
        auto presenter = std::make_shared<OpenPresenter>();
        camera->setAccessPresenter(presenter);
        // Making the input is what asks for access when undecided, and it does not wait for the
        // answer.
        EXPECT_TRUE(CameraInput::make(CameraDevice::defaultVideoDevice(camera))) << "the input is made all the same";
        ASSERT_EQ(presenter->answers.size(), c.asks ? 1u : 0u);
        if (!c.asks)
            continue;
        // The app asks too while the prompt is open: one prompt answers both.
        std::optional<bool> granted;
        camera->requestAccess([&](bool g) { granted = g; });
        EXPECT_TRUE(CameraInput::make(CameraDevice::defaultVideoDevice(camera)));
        ASSERT_EQ(presenter->answers.size(), 1u);
        // Empty, not false: the callback is waiting in the camera's list for the open prompt.
        EXPECT_FALSE(granted);
        // Runs on the test's thread and calls the waiting callbacks before returning, so granted
        // can be checked at once.
        presenter->answers.front()(true);
        EXPECT_EQ(granted, true);
        EXPECT_EQ(camera->authorizationStatus(), S::authorized);
        EXPECT_TRUE(CameraInput::make(CameraDevice::defaultVideoDevice(camera)));
        EXPECT_EQ(presenter->answers.size(), 1u) << "an answered question is not asked again";
    }
}

TEST(CameraAccess, StatusNamesRoundTrip) {
    for (auto status : {CameraAuthorizationStatus::notDetermined, CameraAuthorizationStatus::restricted,
                        CameraAuthorizationStatus::denied, CameraAuthorizationStatus::authorized})
        EXPECT_EQ(authorizationStatusNamed(authorizationStatusName(status)), status);
    // Names are matched exactly, so a capital first letter is no match.
    EXPECT_FALSE(authorizationStatusNamed("Authorized"));
    EXPECT_FALSE(authorizationStatusNamed(""));
}

TEST(Torch, SwitchesOnlyUnderTheConfigurationLock) {
    auto camera = SimulatedCamera::make();
    std::vector<bool> shown;
    camera->onTorch([&](bool on) { shown.push_back(on); });
    auto device = CameraDevice::defaultVideoDevice(camera);
    // A second device on the same camera: the configuration lock belongs to the camera, so the two
    // compete for it.
    auto other = CameraDevice::defaultVideoDevice(camera);
    ASSERT_TRUE(device && other);
    EXPECT_TRUE(device->hasTorch());

    EXPECT_FALSE(device->setTorchMode(TorchMode::on)) << "not locked";
    ASSERT_TRUE(device->lockForConfiguration());
    EXPECT_FALSE(other->lockForConfiguration()) << "held by the first";
    EXPECT_TRUE(device->setTorchMode(TorchMode::on));
    EXPECT_TRUE(device->setTorchModeOnWithLevel(maxTorchLevel));
    // Levels 0 and 1.5 are both refused and leave the torch as it was, on at 1.0, which the checks
    // below confirm.
    EXPECT_FALSE(device->setTorchModeOnWithLevel(0.0f));
    EXPECT_FALSE(device->setTorchModeOnWithLevel(1.5f));
    EXPECT_EQ(camera->torchMode(), TorchMode::on);
    EXPECT_FLOAT_EQ(camera->torchLevel(), 1.0f);
    EXPECT_TRUE(device->setTorchMode(TorchMode::off));
    device->unlockForConfiguration();
    EXPECT_FALSE(camera->isLockedForConfiguration());
    EXPECT_TRUE(other->lockForConfiguration());
    other->unlockForConfiguration();
    // One entry for each accepted switch: on, on with a level, off. The refused calls report
    // nothing.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));

    camera->setHasTorch(false);
    EXPECT_FALSE(device->hasTorch());
    // The lock is held again, so the refusal that follows comes from the missing torch.
    ASSERT_TRUE(device->lockForConfiguration());
    EXPECT_FALSE(device->setTorchMode(TorchMode::on));
    device->unlockForConfiguration();
}

} // namespace
} // namespace hvk
