// The device panel's events as a page sends them over the socket: push messages, opened links and
// files, picked files (also in parts), camera frames, answers to prompts, the device's settings.
// Input: one message a line. Each input starts a file pick, the camera and a prompt; "$F", "$C"
// and "$P" in a line stand for their session ids, so that the fuzzer reaches the handlers behind
// the id checks. The messages go through a real connection to a host on loopback.
// No message crashes the host or closes the page, and every message the page gets is a JSON
// object with a type. The callbacks get only what their kind promises: a push payload that is an
// object, a non-empty link, known permission and biometry names, camera frames only for the
// running camera, a pick's result once (files, or a known reason without files), a prompt's
// answer once and with one of its buttons.
#include "../tests/TempWebRoot.h"
#include "FuzzRequire.h"
#include "PageMessages.h"
#include "dispatch/MainQueue.h"
#include "shell/BrowserHost.h"
#include "ui/Views.h"
#include "json/JSONValue.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;
using namespace std::chrono_literals;

void require(bool condition, const char* what, std::string_view text = {}) {
    hvk::fuzzing::require(condition, "device_events", what, text);
}

struct Screen {
    hvk::AnyView body(hvk::ViewContext&) const { return hvk::Text("Device"); }
};

/// A page: one socket, reading every message as it comes, writing in order.
struct Page {
    boost::asio::io_context ioc;
    websocket::stream<tcp::socket> ws{ioc};
    beast::flat_buffer buffer;
    std::deque<std::string> outbox;
    bool writing = false;
    bool broken = false;
    std::string cameraSid, pickSid, promptSid;

    Page(std::uint16_t port, const std::string& token) {
        ws.next_layer().connect({boost::asio::ip::address_v4::loopback(), port});
        // Small messages each way: without this every round waits for a delayed acknowledgement.
        ws.next_layer().set_option(tcp::no_delay(true));
        ws.handshake("127.0.0.1:" + std::to_string(port), "/ws?token=" + token);
        ws.text(true);
        read();
    }
    void read() {
        ws.async_read(buffer, [this](beast::error_code error, std::size_t) {
            if (error) {
                broken = true;
                return;
            }
            received(beast::buffers_to_string(buffer.data()));
            buffer.consume(buffer.size());
            read();
        });
    }
    void received(const std::string& text) {
        const auto message = hvk::page_messages::require(text, "device_events");
        const auto* type = message["t"];
        const auto* sid = message["sid"];
        if (!sid || !sid->stringValue())
            return;
        if (*type->stringValue() == "camera")
            cameraSid = *sid->stringValue();
        else if (*type->stringValue() == "pick-file")
            pickSid = *sid->stringValue();
        else if (*type->stringValue() == "surface")
            promptSid = *sid->stringValue();
    }
    void send(std::string text) {
        outbox.push_back(std::move(text));
        if (!writing)
            write();
    }
    void write() {
        if (outbox.empty()) {
            writing = false;
            return;
        }
        writing = true;
        ws.async_write(boost::asio::buffer(outbox.front()), [this](beast::error_code error, std::size_t) {
            outbox.pop_front();
            if (error) {
                broken = true;
                return;
            }
            write();
        });
    }
};

struct Device {
    hvk::test::TempWebRoot web;
    std::unique_ptr<hvk::BrowserHost> host;
    std::unique_ptr<Page> page;
    std::uint64_t round = 0;
    std::uint64_t ended = 0;

    Device() {
        hvk::BrowserHostOptions options;
        options.webRoot = web.root();
        host =
            std::make_unique<hvk::BrowserHost>(hvk::AnyView(Screen{}), hvk::MainQueue::scheduler(), options);
        host->start();
        const std::set<std::string> notificationStates{"notDetermined", "denied", "authorized", "provisional",
                                                       "ephemeral"};
        const std::set<std::string> cameraStates{"notDetermined", "restricted", "denied", "authorized"};
        host->onPush([](const hvk::JSONValue& payload) {
            require(payload.objectValue(), "a push payload is no object");
        });
        host->onOpenURL([](const std::string& url) { require(!url.empty(), "an empty link was opened"); });
        host->onOpenFile([](const hvk::PickedFile&) {});
        host->onNotificationPermission([notificationStates](const std::string& status) {
            require(notificationStates.count(status) > 0, "an unknown notification permission:", status);
        });
        host->onCameraPermission([cameraStates](const std::string& status) {
            require(cameraStates.count(status) > 0, "an unknown camera permission:", status);
        });
        host->onBiometry([](const hvk::BiometrySettings& settings) {
            require(settings.biometryType == "none" || settings.biometryType == "touchID" ||
                        settings.biometryType == "faceID",
                    "an unknown biometry:", settings.biometryType);
        });
        host->onLifecycle([](hvk::LifecycleState) {});
        host->onNetwork([](bool) {});
        host->onNotificationTap([](const std::string&) {});
        host->onCameraAvailable([](bool) {});
        host->onBiometryEnrolmentChange([] {});
        // Handled in order on the main queue: once the end of a round is handled, so is the round.
        host->onPanelMessage("fuzz-end", [this](const hvk::JSONValue& message) {
            const auto* n = message["n"];
            if (n && n->numberText() && *n->numberText() == std::to_string(round))
                ended = round;
        });
        connect();
    }

    void connect() {
        page = std::make_unique<Page>(host->port(), host->token());
        page->send(R"({"t":"hello","width":390,"height":844,"appearance":"light"})");
    }

    template <class Done> void pumpUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            require(std::chrono::steady_clock::now() < deadline, "the host stopped answering");
            page->ioc.restart();
            page->ioc.poll();
            hvk::MainQueue::shared().runFor(100us);
        }
    }
};

std::string withIds(std::string_view line, const Page& page) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '$' && i + 1 < line.size() &&
            (line[i + 1] == 'F' || line[i + 1] == 'C' || line[i + 1] == 'P')) {
            out += line[i + 1] == 'F' ? page.pickSid : line[i + 1] == 'C' ? page.cameraSid : page.promptSid;
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

/// Well-formed UTF-8 as the socket requires it of text frames: no overlong forms, no surrogates,
/// nothing past U+10FFFF.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c < 0x80)
            length = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Device device;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // A browser sends text frames of UTF-8 only: anything else is no page's message.
    if (!isUtf8(input) || size > 64 * 1024)
        return 0;
    if (device.page->broken)
        device.connect();
    Page& page = *device.page;
    page.pickSid.clear();
    page.cameraSid.clear();
    page.promptSid.clear();

    auto pickCount = std::make_shared<int>(0);
    if (size % 2 == 0) {
        device.host->pickFiles({.accept = "", .multiple = true, .source = "files"},
                               [pickCount](hvk::FilesPickResult result) {
                                   ++*pickCount;
                                   require(result.files.empty() != result.reason.empty(),
                                           "a pick has files and a reason, or neither:", result.reason);
                                   require(result.reason.empty() || result.reason == "cancelled" ||
                                               result.reason == "too-large" || result.reason == "unreadable",
                                           "a pick's reason is unknown:", result.reason);
                                   require(result.files.size() <= 64, "a pick has more files than it may");
                               });
    } else {
        device.host->pickFile("image/*,application/pdf", [pickCount](hvk::FilePickResult result) {
            ++*pickCount;
            require(result.file.has_value() == result.reason.empty(),
                    "a pick has a file and a reason, or neither:", result.reason);
        });
    }
    auto cameraOn = std::make_shared<bool>(true);
    device.host->startCamera([cameraOn](const hvk::CameraFrame&) {
        require(*cameraOn, "a camera frame arrived while the camera is off");
    });
    auto answers = std::make_shared<int>(0);
    device.host->presentPrompt(
        {.kind = "alert", .title = "Allow?", .message = "", .buttons = {"Allow", "Don't allow"}},
        [answers](std::size_t button) {
            ++*answers;
            require(*answers == 1, "a prompt was answered twice");
            require(button < 2, "a prompt's answer is no button of it");
        });
    device.pumpUntil([&] { return (!page.pickSid.empty() && !page.cameraSid.empty()) || page.broken; });

    // Well below the host's queue for the main thread, which drops events beyond it.
    std::size_t start = 0, lines = 0;
    while (start < input.size() && lines < 256) {
        const auto end = std::min(input.find('\n', start), input.size());
        const auto line = withIds(input.substr(start, end - start), page);
        start = end + 1;
        if (!line.empty()) {
            page.send(line);
            ++lines;
        }
    }
    ++device.round;
    page.send(R"({"t":"fuzz-end","n":)" + std::to_string(device.round) + "}");
    device.pumpUntil([&] { return device.ended == device.round || page.broken; });
    require(!page.broken, "the host closed the page");

    *cameraOn = false;
    device.host->stopCamera();
    require(*pickCount <= 1, "a pick completed twice");
    return 0;
}
