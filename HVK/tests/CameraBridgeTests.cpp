// The device's camera and the page: the panel's camera settings reach the camera, the access
// prompt is the page's, a running capture session turns the page's camera on and its frames
// reach the session's output, and the page shows the access and the torch.
#include "CameraBridge.h"

#include "CameraFrames.h"
#include "ShellTestClient.h"
#include "TempWebRoot.h"

#include "camera/SimulatedCamera.h"
#include "dispatch/MainQueue.h"
#include "foundation/Base64.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"
#include "shell/BrowserHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

using namespace std::chrono_literals;

// Flattens a field to text so that the tests can compare it with one EXPECT_EQ: a string comes
// back as it is, a flag as "true" or "false", any other kind as "<other>". A missing key gives an
// empty string, the same as a field that holds empty text.
std::string cameraField(const JSONValue& message, const char* key) {
    const auto* value = message[key];
    if (!value)
        return {};
    if (const auto* text = value->stringValue())
        return *text;
    if (auto flag = value->boolValue())
        return *flag ? "true" : "false";
    return "<other>";
}

// The delegate is called on the queue given to setDelegate while the test's thread polls the
// counters, hence the atomics.
struct FrameCounter final : VideoFrameDelegate {
    std::atomic<int> frames{0};
    std::atomic<int> width{0}, height{0};
    void captureOutput(CaptureOutput&, const VideoFrame& buffer) override {
        width = buffer.width;
        height = buffer.height;
        // Raised last, after the size is stored, so a test that has seen the count reach 1 also
        // reads the width and height of that frame.
        ++frames;
    }
};

// Runs a real host and a WebSocket client that plays the page, both around one simulated camera.
// The tests change the camera or send a message as the page, then read what comes back. The host's
// work is scheduled on the main queue, so it moves on only while a helper here runs that queue.
class CameraBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        BrowserHostOptions options;
        options.webRoot = web.root();
        host = std::make_unique<BrowserHost>(Text("the app"), MainQueue::scheduler(), std::move(options));
        // The camera is connected before the host starts, so it is already in place when the page
        // says hello.
        connectCamera(*host, camera);
        host->start();
        page = std::make_unique<test::WsClient>();
        // 101 is the HTTP answer that switches the connection to WebSocket.
        ASSERT_EQ(page->connect(host->port(), "/ws?token=" + host->token()), 101);
        send(R"({"t":"hello","width":390,"height":844})");
        readType("render");
    }
    void TearDown() override {
        // The page goes first, then the host stops, and the queue is drained last, while the host
        // and the camera are still alive for whatever was already posted.
        page.reset();
        host->stop();
        MainQueue::shared().runUntilIdle();
    }
    void send(const std::string& text) { ASSERT_TRUE(page->write(text)); }
    // Messages of other types read on the way are dropped, so a test must ask for messages in the
    // order they arrive. It gives up after 50 messages or when a read brings nothing within 5
    // seconds.
    JSONValue readType(const std::string& type) {
        for (int i = 0; i < 50; ++i) {
            // The blocking read runs on another thread so that this one can keep the main queue
            // going; otherwise the host could not produce the message waited for.
            auto next = std::async(std::launch::async, [this] { return page->read(5s); });
            while (next.wait_for(0s) != std::future_status::ready)
                MainQueue::shared().runFor(1ms);
            auto text = next.get();
            if (!text) {
                ADD_FAILURE() << "no " << type << " message";
                return {};
            }
            auto message = JSONDecoder().decode<JSONValue>(*text);
            if (cameraField(message, "t") == type)
                return message;
        }
        ADD_FAILURE() << "no " << type << " message among 50";
        return {};
    }
    bool pumpUntil(const std::function<bool()>& done) {
        // Bounded only against a hang: a busy machine answers late, not never.
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            MainQueue::shared().runFor(1ms);
        // Asked once more after the loop, so a condition met just at the deadline still counts.
        return done();
    }

    test::TempWebRoot web;
    std::shared_ptr<SimulatedCamera> camera = SimulatedCamera::make();
    std::unique_ptr<BrowserHost> host;
    std::unique_ptr<test::WsClient> page;
};

TEST_F(CameraBridgeTest, ThePanelSetsAccessAndCameraAndSeesWhatThePromptDecided) {
    EXPECT_EQ(cameraField(readType("camera-permission"), "status"), "notDetermined");
    send(R"({"t":"camera-permission","status":"denied"})");
    ASSERT_TRUE(pumpUntil([&] { return camera->authorizationStatus() == CameraAuthorizationStatus::denied; }));
    EXPECT_EQ(cameraField(readType("camera-permission"), "status"), "denied") << "the panel shows what it set";
    send(R"({"t":"camera-available","available":false})");
    ASSERT_TRUE(pumpUntil([&] { return !camera->hasCamera(); }));
    EXPECT_FALSE(CameraDevice::defaultVideoDevice(camera));
    send(R"({"t":"camera-available","available":true})");
    ASSERT_TRUE(pumpUntil([&] { return camera->hasCamera(); }));

    struct Case {
        const char* button;
        bool granted;
        const char* status;
    };
    // The button is the answer's index and is sent as a bare JSON number: 0 grants the access and
    // 1 denies it.
    for (const Case& c : {Case{"0", true, "authorized"}, Case{"1", false, "denied"}}) {
        SCOPED_TRACE(c.status);
        camera->setAuthorizationStatus(CameraAuthorizationStatus::notDetermined);
        // This message has to be read here, or the check after the answer would find it instead of
        // the decided status.
        EXPECT_EQ(cameraField(readType("camera-permission"), "status"), "notDetermined");
        std::optional<bool> granted;
        camera->requestAccess([&](bool g) { granted = g; });
        auto prompt = readType("surface");
        EXPECT_NE(cameraField(prompt, "title").find("Would Like to Access the Camera"), std::string::npos);
        EXPECT_FALSE(granted) << "waits for the user";
        send(R"({"t":"surface-answer","sid":")" + cameraField(prompt, "sid") + R"(","button":)" + c.button + "}");
        ASSERT_TRUE(pumpUntil([&] { return granted.has_value(); }));
        EXPECT_EQ(*granted, c.granted);
        EXPECT_EQ(cameraField(readType("camera-permission"), "status"), c.status);
    }
}

TEST_F(CameraBridgeTest, ARunningSessionGetsThePagesFramesAndTheTorchShows) {
    camera->setAuthorizationStatus(CameraAuthorizationStatus::authorized);
    auto session = CaptureSession::make();
    session->setSessionPreset(preset1280x720);
    auto output = std::make_shared<VideoFrameOutput>();
    auto counter = std::make_shared<FrameCounter>();
    auto queue = DispatchQueue::make("com.scanning.queue");
    output->setDelegate(counter, queue);
    session->addInput(CameraInput::make(CameraDevice::defaultVideoDevice(camera)));
    session->addOutput(output);
    session->startRunning();

    auto on = readType("camera");
    EXPECT_EQ(cameraField(on, "on"), "true");
    const auto sid = cameraField(on, "sid");
    // The page's picture is 640x360, half the session's preset in both directions, and the
    // delegate is expected to get it as 1280x720.
    const auto jpeg = fixtures::twoColourJPEG(640, 360, 0xFFFFFF, 0x000000);
    send(R"({"t":"camera-frame","sid":")" + sid + R"(","mime":"image/jpeg","base64":")" + base64Encoded(jpeg) +
         "\"}");
    ASSERT_TRUE(pumpUntil([&] { return counter->frames.load() == 1; }));
    EXPECT_EQ(counter->width.load(), 1280);
    EXPECT_EQ(counter->height.load(), 720);

    auto device = CameraDevice::defaultVideoDevice(camera);
    ASSERT_TRUE(device->lockForConfiguration());
    device->setTorchModeOnWithLevel(maxTorchLevel);
    device->unlockForConfiguration();
    EXPECT_EQ(cameraField(readType("torch"), "on"), "true");

    session->stopRunning();
    EXPECT_EQ(cameraField(readType("camera"), "on"), "false");
    // The empty block waits its turn behind blocks queued earlier, so a frame still under way
    // would be counted before the last check.
    queue->sync([] {});
    EXPECT_EQ(counter->frames.load(), 1);
}

} // namespace
} // namespace hvk
