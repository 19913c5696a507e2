// Served resources: registered bytes are answered under the token while their registration
// lives, as attachments when they carry a download name, and nothing else is reachable.
#include "ShellTestClient.h"
#include "TempWebRoot.h"
#include "shell/ServedResources.h"
#include "shell/ShellServer.h"

#include <gtest/gtest.h>

namespace hvk::test {
namespace {

// Runs a real server over a temporary web root and a registry that the tests fill directly, so
// each test sees both sides: what the registry holds and what HTTP answers.
class ServedResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShellServerOptions options;
        options.webRoot = web.root();
        // The server gets only a pointer, so the registry has to outlive it.
        options.servedResources = &registry;
        server = std::make_unique<ShellServer>(options);
        server->start();
    }
    // Sends the token as a query parameter, or leaves it out to test the refusal.
    std::optional<HttpReply> fetch(const std::string& path, bool withToken = true) {
        return get(server->port(), withToken ? path + "?token=" + server->token() : path);
    }

    TempWebRoot web;
    ServedResources registry{1024};
    // Declared last and so destroyed first, before the registry and the web root it was given.
    std::unique_ptr<ShellServer> server;
};

TEST_F(ServedResourcesTest, ARegisteredResourceIsServedWithItsTypeWhileTheRegistrationLives) {
    auto registration = registry.add({dataFromString("\x89PNG-bytes"), "image/png"});
    ASSERT_TRUE(registration);
    // rfind from position 0 can only match at the start, which makes this a prefix check.
    EXPECT_EQ(registration.path().rfind("/served/", 0), 0u);
    EXPECT_EQ(registration.url(), "http://127.0.0.1:" + std::to_string(server->port()) + registration.path());

    auto reply = fetch(registration.path());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->header("content-type"), "image/png");
    EXPECT_EQ(reply->body, "\x89PNG-bytes");
    EXPECT_EQ(reply->header("content-disposition"), "");

    registration.reset();
    reply = fetch(registration.path().empty() ? "/served/gone" : registration.path());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 404);
    EXPECT_EQ(registry.count(), 0u);
    EXPECT_EQ(registry.totalBytes(), 0u);
}

TEST_F(ServedResourcesTest, AnEndedRegistrationIsNoLongerServed) {
    std::string path;
    {
        auto registration = registry.add({dataFromString("%PDF-1.4"), "application/pdf"});
        // The path is copied out because the registration ends with this block.
        path = registration.path();
        ASSERT_EQ(fetch(path)->status, 200);
    }
    EXPECT_EQ(fetch(path)->status, 404);
}

TEST_F(ServedResourcesTest, WithoutTheTokenNothingIsServed) {
    auto registration = registry.add({dataFromString("secret"), "text/plain"});
    auto reply = fetch(registration.path(), false);
    ASSERT_TRUE(reply);
    // The refusal is 403 even though the resource exists, and the body must not leak its contents.
    EXPECT_EQ(reply->status, 403);
    EXPECT_EQ(reply->body.find("secret"), std::string::npos);
}

TEST_F(ServedResourcesTest, ADownloadNameMakesAnAttachmentWithAHarmlessName) {
    struct Case {
        std::string name;
        std::string disposition;
    };
    // The plain filename replaces each unsafe or non-ASCII byte with "_", so the two bytes of "ü"
    // give "Z__rich.pdf". The filename* form keeps the real name percent-encoded.
    const std::vector<Case> cases = {
        {"statement.pdf", R"(attachment; filename="statement.pdf"; filename*=UTF-8''statement.pdf)"},
        {"a\"b\\c\r\nSet-Cookie: x.pdf",
         R"(attachment; filename="a_b_c__Set-Cookie: x.pdf"; filename*=UTF-8''a%22b%5Cc%0D%0ASet-Cookie%3A%20x.pdf)"},
        {"Zürich.pdf", R"(attachment; filename="Z__rich.pdf"; filename*=UTF-8''Z%C3%BCrich.pdf)"},
    };
    for (const auto& c : cases) {
        auto registration = registry.add({dataFromString("x"), "application/pdf", c.name});
        auto reply = fetch(registration.path());
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, 200) << c.name;
        EXPECT_EQ(reply->header("content-disposition"), c.disposition) << c.name;
        // A raw CR LF in the name would end the header line and turn the rest into a Set-Cookie
        // header of its own.
        EXPECT_EQ(reply->header("set-cookie").find("x.pdf"), std::string::npos) << c.name;
    }
}

TEST_F(ServedResourcesTest, TheByteLimitRefusesWhatWouldExceedIt) {
    auto first = registry.add({Data(1000, 'a'), "text/plain"});
    ASSERT_TRUE(first);
    // 1000 + 25 is 1025, one byte over the limit of 1024. The refused registration is empty and
    // leaves the total unchanged.
    auto second = registry.add({Data(25, 'b'), "text/plain"});
    EXPECT_FALSE(second);
    EXPECT_TRUE(second.path().empty());
    EXPECT_EQ(registry.totalBytes(), 1000u);
    first.reset();
    // Exactly 1024 bytes fit, but only because the reset gave back the first 1000.
    EXPECT_TRUE(registry.add({Data(1024, 'c'), "text/plain"}));
}

TEST_F(ServedResourcesTest, PathsAreUnguessableAndOtherPathsBelowThePrefixAreNotFound) {
    auto a = registry.add({dataFromString("a"), "text/plain"});
    auto b = registry.add({dataFromString("b"), "text/plain"});
    EXPECT_NE(a.path(), b.path());
    // The part after the prefix is 32 characters long.
    EXPECT_EQ(a.path().size(), std::string("/served/").size() + 32);
    for (const auto* path : {"/served/", "/served/../index.html", "/served/0"}) {
        auto reply = fetch(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
    }
}

TEST_F(ServedResourcesTest, AMovedRegistrationKeepsServingAndTheServerForgetsItsAddressWhenItStops) {
    auto registration = registry.add({dataFromString("kept"), "text/plain"});
    ServedResources::Registration moved = std::move(registration);
    // Moving hands over the registration and leaves the source empty, so the resource has one
    // owner and stays served.
    EXPECT_FALSE(registration);
    EXPECT_EQ(fetch(moved.path())->body, "kept");
    server->stop();
    EXPECT_EQ(registry.baseAddress(), "");
    // Once the server has stopped there is no base address to put in front, so url() is the bare
    // path while the registration itself lives on.
    EXPECT_EQ(moved.url(), moved.path());
}

} // namespace
} // namespace hvk::test
