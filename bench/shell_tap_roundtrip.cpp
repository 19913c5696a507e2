// The echo half of the tap round-trip benchmark: the device's own server, answering every
// WebSocket message with itself, so the page can time a bare round trip of the same size
// through the same server; a message `{"reply":N,...}` is answered with N bytes instead, so the
// round trip moves as much each way as a tap does. e2e/bench/tap_roundtrip.mjs (run by scripts/bench.sh)
// drives both.
//   bench_shell_tap_roundtrip --serve --web-root DIR
#include "shell/ShellServer.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <pthread.h>
#include <string>
#include <string_view>

namespace {

// The answer to `text`: itself, or the N bytes that `{"reply":N,...}` asks for.
std::string answer(std::string text) {
    constexpr std::string_view asks = R"({"reply":)";
    if (!text.starts_with(asks))
        return text;
    std::size_t bytes = 0;
    for (std::size_t i = asks.size(); i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        bytes = std::min<std::size_t>(bytes * 10 + static_cast<std::size_t>(text[i] - '0'), 64u << 20);
    constexpr std::string_view head = R"({"t":"echo","pad":")";
    std::string reply(head);
    reply.append(bytes > head.size() + 2 ? bytes - head.size() - 2 : 0, 'x');
    reply += "\"}";
    return reply;
}

} // namespace

int main(int argc, char** argv) {
    bool serve = false;
    std::string webRoot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--serve") == 0)
            serve = true;
        else if (std::strcmp(argv[i], "--web-root") == 0 && i + 1 < argc)
            webRoot = argv[++i];
    }
    if (!serve || webRoot.empty()) {
        // Run as one of the benchmark programs: the measurement needs a browser, so say where it is.
        std::puts("bench_shell_tap_roundtrip: the tap round trip is measured in Chromium by "
                  "e2e/bench/tap_roundtrip.mjs (scripts/bench.sh runs it)");
        return 0;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        hvk::ShellServer server(hvk::ShellServerOptions{.webRoot = webRoot});
        server.setMessageHandler([&server](hvk::ConnectionId from, std::string text) {
            server.send(from, answer(std::move(text)));
        });
        server.start();
        std::printf("Echo server: open %s in a browser\n", server.address().c_str());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&signals, &signal);
        server.stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_shell_tap_roundtrip: %s\n", error.what());
        return 1;
    }
    return 0;
}
