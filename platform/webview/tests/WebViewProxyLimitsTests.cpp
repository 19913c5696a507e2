#include "testmain/ListenerProbes.h"
#include "webview/WebViewProxy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace hvk {
namespace {

using namespace std::chrono_literals;

TEST(WebViewProxyLimits, ClosesConnectionsOverItsCapAndThoseThatSendNothing) {
    WebViewProxy proxy({.maxConnections = 1, .requestTimeout = 300ms});
    proxy.start();
    const int first = testing::silentLoopbackConnection(proxy.port());
    ASSERT_GE(first, 0);
    char byte = 0;
    const auto started = std::chrono::steady_clock::now();
    const int second = testing::silentLoopbackConnection(proxy.port());
    ASSERT_GE(second, 0);
    EXPECT_EQ(::recv(second, &byte, 1, 0), 0) << "over the cap";
    EXPECT_LT(std::chrono::steady_clock::now() - started, 250ms);
    EXPECT_EQ(::recv(first, &byte, 1, 0), 0) << "the silent one, after the request time";
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 3s);
    ::close(first);
    ::close(second);
    proxy.stop();
}

} // namespace
} // namespace hvk
