// The store review requests reach the device page: each as the prompt to show, and all of them as
// the panel's log, which a page that connects later gets too. Driven through a real page connection.
#include "StoreReviewBridge.h"

#include "PageMessageField.h"
#include "ShellTestClient.h"
#include "TempWebRoot.h"

#include "app/Scene.h"
#include "dispatch/MainQueue.h"
#include "shell/BrowserHost.h"
#include "storekit/StoreReview.h"
#include "ui/Views.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using test::page_message::field;

class StoreReviewBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        StoreReviewController::reset();
        BrowserHostOptions options;
        options.webRoot = web.root();
        host = std::make_unique<BrowserHost>(Text("the app"), MainQueue::scheduler(), std::move(options));
        connectStoreReview(*host, "HVK");
        host->start();
    }
    void TearDown() override {
        StoreReviewController::reset();
        host->stop();
        MainQueue::shared().runUntilIdle();
    }
    std::unique_ptr<test::WsClient> connectPage() {
        auto page = std::make_unique<test::WsClient>();
        EXPECT_EQ(page->connect(host->port(), "/ws?token=" + host->token()), 101);
        EXPECT_TRUE(page->write(R"({"t":"hello","width":390,"height":844})"));
        return page;
    }
    /// The next message of `type` on `page`, pumping the main queue meanwhile.
    static JSONValue readType(test::WsClient& page, const std::string& type) {
        for (int i = 0; i < 50; ++i) {
            auto next = std::async(std::launch::async, [&page] { return page.read(5s); });
            while (next.wait_for(0s) != std::future_status::ready)
                MainQueue::shared().runFor(1ms);
            auto text = next.get();
            if (!text) {
                ADD_FAILURE() << "no " << type << " message";
                return {};
            }
            auto message = JSONDecoder().decode<JSONValue>(*text);
            if (field(message, "t") == type)
                return message;
        }
        ADD_FAILURE() << "no " << type << " message among 50";
        return {};
    }
    static std::size_t loggedRequests(const JSONValue& log) {
        const auto* requests = log["requests"];
        return requests && requests->arrayValue() ? requests->arrayValue()->size() : 999;
    }

    test::TempWebRoot web;
    std::unique_ptr<BrowserHost> host;
};

TEST_F(StoreReviewBridgeTest, EachRequestShowsThePromptAndTheLogReachesLaterPagesToo) {
    auto page = connectPage();
    EXPECT_EQ(loggedRequests(readType(*page, "store-review-log")), 0u);

    Scene scene;
    StoreReviewController::requestReview(scene);
    const auto prompt = readType(*page, "store-review");
    EXPECT_EQ(field(prompt, "number"), "1");
    EXPECT_EQ(field(prompt, "appName"), "HVK");
    EXPECT_TRUE(field(prompt, "requestedAt").ends_with("Z")) << field(prompt, "requestedAt");
    EXPECT_EQ(loggedRequests(readType(*page, "store-review-log")), 1u);

    StoreReviewController::requestReview(scene);
    EXPECT_EQ(field(readType(*page, "store-review"), "number"), "2");
    const auto log = readType(*page, "store-review-log");
    ASSERT_EQ(loggedRequests(log), 2u);
    EXPECT_EQ(field(log["requests"]->arrayValue()->at(0), "number"), "1") << "oldest first";

    auto later = connectPage();
    EXPECT_EQ(loggedRequests(readType(*later, "store-review-log")), 2u) << "the log, not the prompts";
}

} // namespace
} // namespace hvk
