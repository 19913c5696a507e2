/*
 * Reads the content-security-policy header of the served page, first with the fixture's default
 * server and then after a restart with one frame origin configured.
 */
#include "ShellServerFixture.h"

#include <gtest/gtest.h>

namespace hvk::test {
namespace {

TEST_F(ShellServerTest, ThePageFramesOnlyItselfAndTheOriginsItIsGiven) {
    auto csp = get(port, withToken("/"))->header("content-security-policy");
    // The closing semicolon is part of the match, so a further origin after 'self' would fail it.
    EXPECT_NE(csp.find("frame-src 'self';"), std::string::npos) << csp;

    server->stop();
    ShellServerOptions options;
    options.frameOrigins = {"http://127.0.0.1:4711"};
    startServer(options);
    auto reply = get(port, withToken("/"));
    ASSERT_TRUE(reply);
    csp = reply->header("content-security-policy");
    EXPECT_NE(csp.find("frame-src 'self' http://127.0.0.1:4711;"), std::string::npos) << csp;
    EXPECT_NE(csp.find("frame-ancestors 'none'"), std::string::npos) << "nobody frames the device page";
}

} // namespace
} // namespace hvk::test
