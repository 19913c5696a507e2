// The scanner's camera on this device: sessions, camera, access and torch of the simulated camera,
// and its frames reaching the scanner's output as 1280 x 720 BGRA on the scanner's queue.
#include "DeviceCaptureSystem.h"

#include "CameraFrames.h"

#include "camera/SimulatedCamera.h"
#include "dispatch/DispatchQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace hvk {
namespace {

using namespace std::chrono_literals;

// The receiving end of the camera. Frames come in on its dispatch queue while the test waits on
// its own thread, so the mutex guards the count, the last frame and the flag.
struct ScannerSide final : AVCaptureVideoDataOutputSampleBufferDelegate {
    std::shared_ptr<DispatchQueue> queue = DispatchQueue::make("com.scanning.queue");
    std::mutex mutex;
    std::condition_variable arrived;
    int frames = 0;
    PixelBufferView last;
    bool onQueue = false;
    void captureOutput(const CMSampleBuffer& buffer) override {
        std::lock_guard lock(mutex);
        ++frames;
        last = buffer.pixels;
        // Has to be asked inside the callback, as only there does it tell which queue delivered
        // the frame.
        onQueue = queue->isCurrent();
        arrived.notify_all();
    }
    // Waits for a total, not for the next signal, so a frame that came before the call counts too.
    // Gives up with false after five seconds.
    bool waitFor(int count) {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, 5s, [&] { return frames >= count; });
    }
};

TEST(DeviceCaptureSystem, TheScannersSessionGetsTheCamerasFrames) {
    auto camera = SimulatedCamera::make();
    camera->setAuthorizationStatus(CameraAuthorizationStatus::authorized);
    auto system = makeDeviceCaptureSystem(camera);
    auto session = system->makeSession();
    // The preset sets the size the scanner gets, whatever the size of the camera's picture.
    session->setSessionPreset(AVCaptureSessionPreset::hd1280x720);
    auto input = system->makeDeviceInput(system->defaultVideoDevice());
    ASSERT_TRUE(input);
    // Asked before adding, as AVFoundation requires of its callers; the same goes for the output
    // below.
    ASSERT_TRUE(session->canAddInput(input));
    session->addInput(input);
    auto output = std::make_shared<AVCaptureVideoDataOutput>();
    output->pixelFormatType = kCVPixelFormatType_32BGRA;
    output->setAlwaysDiscardsLateVideoFrames(true);
    auto scanner = std::make_shared<ScannerSide>();
    output->setSampleBufferDelegate(scanner, scanner->queue);
    ASSERT_TRUE(session->canAddOutput(output));
    session->addOutput(output);
    // Nobody connects the two by hand: adding an input and a fitting output makes the one
    // connection.
    EXPECT_EQ(session->connections().size(), 1u);

    session->startRunning();
    EXPECT_TRUE(session->isRunning());
    EXPECT_TRUE(camera->isCapturing());
    // The picture goes in as a 640 x 480 JPEG and must come out as 1280 x 720 BGRA. At four bytes
    // a pixel, a row is 1280 * 4 = 5120 bytes long.
    camera->deliverFrame(std::make_shared<const std::vector<std::uint8_t>>(fixtures::twoColourJPEG(640, 480, 0, 0xFFFFFF)));
    ASSERT_TRUE(scanner->waitFor(1));
    {
        // The queue may still be inside the callback, so the fields are read under the same lock
        // that guards their writing.
        std::lock_guard lock(scanner->mutex);
        EXPECT_EQ(scanner->last.width, 1280);
        EXPECT_EQ(scanner->last.height, 720);
        EXPECT_EQ(scanner->last.bytesPerRow, 1280 * 4);
        EXPECT_EQ(scanner->last.format, PixelFormat::bgra32);
        EXPECT_TRUE(scanner->onQueue);
    }

    // Stopped first, then taken apart. Afterwards the camera must be idle, and the connection must
    // have gone along with its two ends.
    session->stopRunning();
    session->removeInput(session->inputs().front());
    session->removeOutput(session->outputs().front());
    EXPECT_FALSE(camera->isCapturing());
    EXPECT_TRUE(session->inputs().empty());
    EXPECT_TRUE(session->outputs().empty());
    EXPECT_TRUE(session->connections().empty());
}

TEST(DeviceCaptureSystem, AccessCameraAndTorchAreTheSimulatedCamerasOwn) {
    auto camera = SimulatedCamera::make();
    auto system = makeDeviceCaptureSystem(camera);
    const std::pair<CameraAuthorizationStatus, AVAuthorizationStatus> statuses[] = {
        {CameraAuthorizationStatus::notDetermined, AVAuthorizationStatus::notDetermined},
        {CameraAuthorizationStatus::restricted, AVAuthorizationStatus::restricted},
        {CameraAuthorizationStatus::denied, AVAuthorizationStatus::denied},
        {CameraAuthorizationStatus::authorized, AVAuthorizationStatus::authorized},
    };
    // The system is made once and the status changed under it, so each value must be read from the
    // camera and not remembered. The last one, `authorized`, stays in force for the access
    // request.
    for (auto [device, scanner] : statuses) {
        camera->setAuthorizationStatus(device);
        EXPECT_EQ(system->authorizationStatus(), scanner);
    }
    std::optional<bool> granted;
    system->requestAccess([&](bool g) { granted = g; });
    // Checked without waiting: with access already granted, the answer comes before
    // `requestAccess` returns.
    EXPECT_EQ(granted, true);

    auto device = system->defaultVideoDevice();
    ASSERT_TRUE(device);
    // The device has to be locked before its torch is changed, and is unlocked again once the
    // torch is off.
    ASSERT_TRUE(device->lockForConfiguration());
    EXPECT_TRUE(device->setTorchModeOnWithLevel(AVCaptureMaxAvailableTorchLevel));
    EXPECT_EQ(camera->torchMode(), TorchMode::on);
    device->setTorchMode(AVCaptureTorchMode::off);
    EXPECT_EQ(camera->torchMode(), TorchMode::off);
    device->unlockForConfiguration();

    // The camera is still there but cannot be opened, which is a different failure from having no
    // camera, tested next.
    camera->setInputFails(true);
    EXPECT_FALSE(system->makeDeviceInput(device));
    camera->setHasCamera(false);
    EXPECT_FALSE(system->defaultVideoDevice());
    // A caller may pass on the missing device as it is: a null device gives a null input.
    EXPECT_FALSE(system->makeDeviceInput(nullptr));
    EXPECT_EQ(system->keyWindowInterfaceOrientation(), UIInterfaceOrientation::portrait);
}

} // namespace
} // namespace hvk
